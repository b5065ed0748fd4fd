/*
 * Taps the gear button of a small meter scene and checks that the shift component, the meter and
 * the label agree on the gear. ShiftWorld builds the scene and starts the meter, so the first tap
 * gives gear 2. Taps pass through the button and its dead time; direct calls to OnShiftClicked go
 * round the button.
 */
#include <gtest/gtest.h>

#include "meter_rig.h"
#include "platform/input/scripted_input.h"
#include "support/harness.h"

namespace zr::test {
namespace {

using test::BuildMeterRig;
using test::MeterRig;

struct ShiftWorld {
  test::Harness h{1, false};
  MeterRig r;

  ShiftWorld() {
    h.engine().RegisterScene("ShiftRig", [this](Scene& s) { r = BuildMeterRig(s); });
    h.Load("ShiftRig");
    // Load runs the builder that fills r, so the meter can be reached only after it.
    h.RunFrames(1);
    r.meter->StarterLaunched();
  }
  ScriptedInput& input() { return h.engine().Get<ScriptedInput>(); }
  ::testing::AssertionResult Tap() { return h.Click("GearButton"); }
};

TEST(ZR_ShiftGear, TapShiftsOneGearThenTheButtonIsDeadForItsDelay) {
  ShiftWorld w;
  ASSERT_TRUE(w.Tap());
  EXPECT_EQ(w.r.shift->currentGear, 2);
  EXPECT_EQ(w.r.meter->currentGear, 2);
  EXPECT_EQ(w.r.gearLabel->text(), "2");
  EXPECT_FALSE(w.r.button->touchEnabled);

  // Neither a finger nor the shift key gets through while it is dead.
  w.h.RunFor(0.4);
  EXPECT_FALSE(w.Tap());
  w.input().ClickNow("Shift");
  EXPECT_EQ(w.r.shift->currentGear, 2);

  // 0.4 + 0.12 = 0.52 s after the tap: still dead at 0.4, live again by now.
  w.h.RunFor(0.12);
  EXPECT_TRUE(w.r.button->touchEnabled);
  ASSERT_TRUE(w.Tap());
  EXPECT_EQ(w.r.shift->currentGear, 3);
  EXPECT_EQ(w.r.meter->currentGear, 3);
}

TEST(ZR_ShiftGear, TopGearHidesTheButtonAndASixthTapIsIgnored) {
  ShiftWorld w;
  for (int gear = 2; gear <= 5; ++gear) {
    ASSERT_TRUE(w.Tap()) << gear;
    w.h.RunFor(0.6);
  }
  EXPECT_EQ(w.r.meter->currentGear, 5);
  EXPECT_FALSE(w.r.gearButton->activeSelf());

  // An unchanged revision shows the label was not even rewritten with the same text.
  const uint64_t labelRevision = w.r.gearLabel->textRevision();
  const float carRate = w.r.CarRate();
  w.r.shift->OnShiftClicked();
  EXPECT_EQ(w.r.shift->currentGear, 5);
  EXPECT_EQ(w.r.meter->currentGear, 5);
  EXPECT_EQ(w.r.gearLabel->textRevision(), labelRevision);
  EXPECT_FALSE(w.r.meter->changingGear);
  EXPECT_FLOAT_EQ(w.r.CarRate(), carRate);
}

TEST(GearEffect, OnlyTheFirstFourShiftsJoltTheCamera) {
  ShiftWorld w;
  AnimationState* jolt = w.r.camTargetAnim->GetState("GearJolt");
  ASSERT_NE(jolt, nullptr);
  ASSERT_TRUE(w.Tap());  // through the button
  EXPECT_TRUE(w.r.camTargetAnim->IsPlaying("GearJolt"));
  EXPECT_EQ(jolt->layer, 1);
  EXPECT_FLOAT_EQ(jolt->speed, 0.8f);
  int jolts = 1;
  // The tap above counts as one; of these five calls three more may jolt, giving 4.
  for (int tap = 2; tap <= 6; ++tap) {
    w.h.RunFor(0.3);
    ASSERT_FALSE(w.r.camTargetAnim->IsPlaying("GearJolt"));
    w.r.effect->OnShiftClicked();
    jolts += w.r.camTargetAnim->IsPlaying("GearJolt") ? 1 : 0;
  }
  EXPECT_EQ(jolts, 4);
}

}  // namespace
}  // namespace zr::test

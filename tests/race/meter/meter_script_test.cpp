/*
 * Runs the rev meter frame by frame and checks how the needle angle drives the dial fill, how the
 * fill selects a zone and its colour, and how that colour decides whether a launch or a shift is
 * early, perfect or late. The first tests check the static zone and colour functions alone; the
 * others build a MeterWorld, set the pedal, advance frames and then launch, shift or end the race.
 * The zones lie higher on the dial after the launch, so the launched flag matters wherever a zone
 * is looked up. Tests of shifts launch first and wait for the launch change to finish, because a
 * change drives the needle and throttle itself.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meter_rig.h"
#include "profile/mission_manager.h"
#include "support/harness.h"

namespace zr::test {
namespace {

using test::BuildMeterRig;
using test::kEarly;
using test::kLate;
using test::kPerfect;
using test::kSceneFill;
using test::MeterRig;

constexpr double kFrame = 1.0 / 60.0;

// One scene with a fresh rig. The builder writes into `r`, and one frame is run so that the
// components have started before a test touches them.
struct MeterWorld {
  test::Harness h{1, false};
  MeterRig r;

  MeterWorld() {
    h.engine().RegisterScene("MeterRig", [this](Scene& s) { r = BuildMeterRig(s); });
    h.Load("MeterRig");
    h.RunFrames(1);
  }
  MeterScript& m() { return *r.meter; }
  // Sets the pedal and the throttle together, because the limiter and gear changes move isAccel on
  // their own.
  void Rev(bool on) { m().padelShift = m().isAccel = on; }
  int Zone() { return MeterScript::ZoneOf(r.Fill(), m().launched); }
  // Returns false if the zone is not reached within ten simulated seconds, so callers should
  // assert the result.
  bool RunUntilZone(int zone) {
    return h.RunUntil([&] { return Zone() == zone; }, 10.0, "zone " + std::to_string(zone));
  }
  // Launches with the needle at rest and lets the launch change run out.
  void LaunchAndSettle() {
    m().StarterLaunched();
    h.RunUntil([&] { return !m().changingGear; }, 2.0, "launch change");
  }
};

bool Same(const glm::vec4& a, const glm::vec4& b) { return MeterScript::SameColor(a, b); }

// The bounds are strict on both sides. Before the start the zones are split at 0.513, 0.535 and
// 0.574, afterwards at 0.662, 0.704 and 0.738, and the late zone runs on upwards from the last
// bound. A fill of 0.55 is therefore perfect before the start but below the zones after it.
TEST(MeterZones, AFillOnABoundIsOutsideEveryZone) {
  struct Case {
    float fill;
    bool afterStart;
    int zone;
  };
  const std::vector<Case> cases = {
      {0.5129f, false, -1}, {0.513f, false, -1}, {0.52f, false, 0},  {0.535f, false, -1},
      {0.55f, false, 1},    {0.574f, false, -1}, {0.5741f, false, 2}, {0.74f, false, 2},
      {0.6619f, true, -1},  {0.662f, true, -1},  {0.68f, true, 0},    {0.704f, true, -1},
      {0.72f, true, 1},     {0.738f, true, -1},  {0.7381f, true, 2},  {0.55f, true, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeterScript::ZoneOf(c.fill, c.afterStart), c.zone) << c.fill << (c.afterStart ? " after" : " before");
}

// The squared differences are compared. An offset of 5e-6 squares to 2.5e-11 and still matches,
// while 2e-5 squares to 4e-10 and does not, so the limit lies between them. Alpha counts like the
// other channels.
TEST(MeterZones, ColoursMatchOnlyWithinTheSquaredDifference) {
  EXPECT_TRUE(MeterScript::SameColor(kEarly, kEarly));
  EXPECT_TRUE(MeterScript::SameColor(kEarly, kEarly + glm::vec4(0.0f, 0.0f, 0.0f, 5e-6f)));
  EXPECT_FALSE(MeterScript::SameColor(kEarly, kEarly + glm::vec4(0.0f, 0.0f, 0.0f, 2e-5f)));
  EXPECT_FALSE(MeterScript::SameColor(kEarly, glm::vec4(kEarly.r, kEarly.g, kEarly.b, 0.5f)));
}

// The dial paints the zone it stands in; on a bound and below the zones it keeps the last colour.
TEST(MeterScript, PaintsTheZoneAndKeepsTheColourOutsideIt) {
  MeterWorld w;
  w.m().launched = true;
  w.m().MeterSpeed = 0.0f;  // the needle holds where the test puts the fill
  struct Case {
    float fill;
    glm::vec4 gasFill;
    bool topGlow;
    glm::vec4 dots;
  };
  // The steps share one world and their order matters, since a fill outside the zones keeps what
  // the step before painted. At 0.738 the fill stays perfect, but the dots do not follow it: they
  // return to the early colour. The top glow is lit only inside the early zone.
  const std::vector<Case> steps = {
      {0.68f, kEarly, true, kEarly},     {0.704f, kEarly, false, kEarly},  {0.72f, kPerfect, false, kPerfect},
      {0.738f, kPerfect, false, kEarly}, {0.75f, kLate, false, kLate},     {0.662f, kLate, false, kEarly},
      {0.70f, kEarly, true, kEarly},     {0.60f, kEarly, false, kEarly},
  };
  for (const Case& c : steps) {
    w.r.fill->SetFillAmount(c.fill);
    w.h.RunFrames(1);
    EXPECT_TRUE(Same(w.r.fill->color, c.gasFill)) << c.fill;
    EXPECT_EQ(w.r.topGlow->gameObject().activeSelf(), c.topGlow) << c.fill;
    for (UISprite* d : w.r.dots) EXPECT_TRUE(Same(d->color, c.dots)) << c.fill;
  }
}

TEST(MeterScript, FillAndNeedleFollowTheAngleAndRestAtTheBottom) {
  MeterWorld w;
  w.Rev(true);
  w.h.RunFor(0.5);
  const float angle = w.m().RPMNeedleRotation;
  EXPECT_NEAR(angle, 130.0f * 0.5f, 130.0f * kFrame);  // the car's MaxSpeed is the pre-start rise speed
  // Half a second at 130 degrees a second is about 65 degrees, which gives a fill of 0.25 +
  // 0.003475 × 65 ≈ 0.476, still below the first zone.
  EXPECT_NEAR(w.r.Fill(), 0.25f + 0.003475f * angle, 1e-6f);
  const glm::vec3 euler = w.r.needle->transform().localEulerAngles();
  EXPECT_NEAR(euler.z, -angle, 1e-3f);
  EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
  EXPECT_NEAR(euler.y, 0.0f, 1e-3f);

  w.Rev(false);
  // The lowest fill is tracked on each frame, because a dip below rest that was corrected later
  // would not show in the final value.
  float lowest = 1.0f;
  for (int i = 0; i < 120; ++i) {
    w.h.RunFrames(1);
    lowest = std::min(lowest, w.r.Fill());
  }
  EXPECT_FLOAT_EQ(lowest, MeterScript::kRestFill);
  EXPECT_FLOAT_EQ(w.m().RPMNeedleRotation, 0.0f);
}

TEST(MeterScript, HeldPedalBouncesOffTheLimiterBelowTheStop) {
  MeterWorld w;
  w.Rev(true);
  ASSERT_TRUE(w.h.RunUntil([&] { return w.r.Fill() > MeterScript::kStartLimiter; }, 5.0));
  float lo = 1.0f, hi = 0.0f;
  bool lampSeen = false;
  for (int i = 0; i < 180; ++i) {
    w.h.RunFrames(1);
    lo = std::min(lo, w.r.Fill());
    hi = std::max(hi, w.r.Fill());
    lampSeen = lampSeen || w.r.lamp->activeSelf();
  }
  // The fill gained in one frame, 130 / 60 × 0.003475 ≈ 0.0075. The needle moves in whole frames,
  // so it may pass the stop by up to one step, and the bounce may reach a few steps below the
  // limiter.
  const float step = 130.0f * static_cast<float>(kFrame) * 0.003475f;
  EXPECT_LT(hi, MeterScript::kStartStop + step);
  EXPECT_GT(lo, MeterScript::kStartLimiter - 3.0f * step);
  EXPECT_TRUE(lampSeen);
  EXPECT_EQ(w.Zone(), 2);
}

// The start is judged on the colour the fill has at the signal.
TEST(MeterScript, LaunchIsJudgedOnTheFillColourAtTheSignal) {
  struct Case {
    const char* name;
    float revTo;          // rev until the fill reaches this; 0: pedal never touched
    bool dropBelowZones;  // then release and let the needle fall under the early zone
    int message;          // -1: no judgement
    float phase;          // first phase of the launch change
  };
  // The long first phase begins somewhere above 0.648, the most the 0.64 case can reach, and
  // applies by 0.66. In the last case the needle falls through the early zone and keeps its
  // colour, so a start that was revved to late is judged early.
  const std::vector<Case> cases = {
      {"untouched", 0.0f, false, -1, 0.1f},
      {"early", 0.515f, false, 0, 0.1f},
      {"perfect", 0.54f, false, 1, 0.1f},
      {"late", 0.58f, false, 2, 0.1f},
      {"late, just under the long phase", 0.64f, false, 2, 0.1f},
      {"late, into the long phase", 0.66f, false, 2, 0.25f},
      {"late then released low", 0.58f, true, 0, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeterWorld w;
    if (c.revTo > 0.0f) {
      w.Rev(true);
      ASSERT_TRUE(w.h.RunUntil([&] { return w.r.Fill() >= c.revTo; }, 5.0));
      // One frame adds about 0.0075, so the fill stops within 0.008 of the target and stays in the
      // intended zone: 0.515 can reach 0.523 at most, below the bound at 0.535.
      ASSERT_LT(w.r.Fill(), c.revTo + 0.008f);
    }
    if (c.dropBelowZones) {
      w.Rev(false);
      ASSERT_TRUE(w.h.RunUntil([&] { return w.r.Fill() < 0.5f; }, 5.0));
    }
    // Copied before the launch, because the launch repaints the fill in the early colour. The
    // glows have to carry the colour that was judged.
    const glm::vec4 atSignal = w.r.fill->color;
    w.m().StarterLaunched();

    EXPECT_EQ(w.m().currentGear, 1);
    EXPECT_EQ(w.r.gearLabel->text(), "1");
    EXPECT_FALSE(w.r.launchZone->activeSelf());
    EXPECT_TRUE(w.r.endZone->activeSelf());
    EXPECT_TRUE(Same(w.r.fill->color, kEarly));
    EXPECT_FLOAT_EQ(w.m().shiftDelay, c.phase);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.r.Shown(i), i == c.message) << i;
    const float rates[] = {w.r.car->Early_multiplier, w.r.car->Perfect_multiplier, w.r.car->late_multiplier};
    EXPECT_FLOAT_EQ(w.r.CarRate(), c.message < 0 ? 0.0f : rates[c.message]);
    // A launch without a judgement never reaches the car, which stays in gear 0 with a rate of 0,
    // although the meter itself already shows gear 1.
    EXPECT_EQ(w.r.car->currentgear, c.message < 0 ? 0 : 1);
    EXPECT_EQ(MissionManager::isPerfectStart, c.message == 1);
    EXPECT_EQ(MissionManager::perfectShifts, 0);
    EXPECT_EQ(w.r.centerGlow->gameObject().activeSelf(), c.message >= 0);
    if (c.message >= 0) {
      EXPECT_TRUE(Same(w.r.centerGlow->color, atSignal));
      EXPECT_TRUE(Same(w.r.glowLine->color, atSignal));
      // A launch message stays for about 1.5 s: it is still up at 1.45 s and gone by 1.55 s.
      w.h.RunFor(1.45);
      EXPECT_TRUE(w.r.Shown(c.message));
      w.h.RunFor(0.1);
      EXPECT_FALSE(w.r.Shown(c.message));
    }
  }
}

TEST(MeterScript, LaunchFromTheStopIsLateWithTheLongFirstPhase) {
  for (bool heldToStop : {false, true}) {
    SCOPED_TRACE(heldToStop ? "held to the stop" : "at rest");
    MeterWorld w;
    if (heldToStop) {
      w.Rev(true);
      w.h.RunFor(3.0);
    }
    w.m().StarterLaunched();
    const float phase = heldToStop ? 0.25f : 0.1f;
    EXPECT_FLOAT_EQ(w.m().shiftDelay, phase);
    EXPECT_EQ(w.r.Shown(2), heldToStop);
    EXPECT_FLOAT_EQ(w.m().MeterSpeed, 180.0f);
    EXPECT_TRUE(w.r.lamp->activeSelf());
    // The launch change lasts its first phase plus 0.2 s, so 0.3 s from rest and 0.45 s from the
    // stop. The check two frames before the end and the one a frame after it leave room for
    // rounding to whole frames.
    w.h.RunFor(phase + 0.2 - 2 * kFrame);
    EXPECT_TRUE(w.m().changingGear);
    w.h.RunFor(3 * kFrame);
    EXPECT_FALSE(w.m().changingGear);
    EXPECT_FLOAT_EQ(w.m().MeterSpeed, 45.0f);
    EXPECT_TRUE(w.m().isAccel);
    EXPECT_FALSE(w.r.lamp->activeSelf());
  }
}

TEST(MeterScript, StartStopsTheRunningLimiterFlickers) {
  MeterWorld w;
  w.Rev(true);
  w.h.RunFor(2.0);
  // Holding the pedal on the limiter starts flickers that overlap, and each can change the
  // throttle later. At least two have to be running, so that stopping just one of them would be
  // noticed.
  ASSERT_GE(w.m().runningFlickers(), 2);
  w.m().StarterLaunched();
  EXPECT_EQ(w.m().runningFlickers(), 0);
  EXPECT_FALSE(w.m().isTriggered);
  // No flicker left to give the throttle back during the launch change's first phase.
  for (int i = 0; i < 12; ++i) {
    w.h.RunFrames(1);
    ASSERT_FALSE(w.m().isAccel) << "frame " << i;
  }
}

// The finish: no flicker may hand the throttle back, and the needle sinks to rest.
TEST(MeterScript, RaceEndStopsEveryFlickerAndTheNeedleSinks) {
  MeterWorld w;
  w.LaunchAndSettle();
  ASSERT_TRUE(w.h.RunUntil([&] { return w.m().runningFlickers() >= 2; }, 10.0));
  // The test sets the flag as well as calling RaceEnd(), and the flag has to be in place first.
  w.m().RaceEnded = true;
  w.m().RaceEnd();
  EXPECT_EQ(w.m().runningFlickers(), 0);
  // Read after RaceEnd(), so the loop checks only that nothing changes the throttle from then on,
  // whichever state the end left it in.
  const bool accel = w.m().isAccel;
  for (int i = 0; i < 5; ++i) {
    w.h.RunFrames(1);
    ASSERT_EQ(w.m().isAccel, accel) << "frame " << i;
  }
  ASSERT_TRUE(w.h.RunUntil([&] { return w.r.Fill() <= MeterScript::kRestFill; }, 10.0));
  EXPECT_EQ(w.m().runningFlickers(), 0);
}

TEST(MeterScript, ShiftIsJudgedByColourAndCountsPerfectShifts) {
  struct Case {
    int zone;
    int perfectShifts;
  };
  // The late case follows the perfect one and still expects 0, so the static shift count has to
  // start over with each new world.
  for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {2, 0}}) {
    SCOPED_TRACE(c.zone);
    MeterWorld w;
    w.LaunchAndSettle();
    ASSERT_TRUE(w.RunUntilZone(c.zone));
    w.m().ShiftNow(2);
    EXPECT_EQ(w.m().currentGear, 2);
    EXPECT_EQ(w.r.gearLabel->text(), "2");
    EXPECT_FALSE(w.m().isAccel);
    EXPECT_TRUE(w.m().changingGear);
    EXPECT_FLOAT_EQ(w.m().MeterSpeed, 150.0f);
    // The length of the first phase varies from shift to shift, so only its range is checked.
    EXPECT_GE(w.m().shiftDelay, 0.22f);
    EXPECT_LE(w.m().shiftDelay, 0.32f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.r.Shown(i), i == c.zone) << i;
    const float rates[] = {w.r.car->Early_multiplier, w.r.car->Perfect_multiplier, w.r.car->late_multiplier};
    EXPECT_FLOAT_EQ(w.r.CarRate(), rates[c.zone]);
    EXPECT_EQ(MissionManager::perfectShifts, c.perfectShifts);
    EXPECT_FALSE(MissionManager::isPerfectStart);
    // A shift message lasts about one second, shorter than the one after a launch.
    w.h.RunFor(1.0 - kFrame);
    EXPECT_TRUE(w.r.Shown(c.zone));
    w.h.RunFor(2 * kFrame);
    EXPECT_FALSE(w.r.Shown(c.zone));
    EXPECT_FALSE(w.m().changingGear);
    EXPECT_FLOAT_EQ(w.m().MeterSpeed, 70.0f);  // the car's MeterUp
  }
}

// After a change the needle sits under the early zone, still painted the early colour it
// passed on the way down: a tap there is an early shift.
TEST(MeterScript, TapBelowTheZonesCarriesTheEarlyColour) {
  MeterWorld w;
  w.LaunchAndSettle();
  ASSERT_TRUE(w.RunUntilZone(1));
  w.m().ShiftNow(2);
  ASSERT_TRUE(w.h.RunUntil([&] { return !w.m().changingGear; }, 2.0));
  ASSERT_LT(w.r.Fill(), MeterScript::kRaceEarly);
  EXPECT_TRUE(Same(w.r.fill->color, kEarly));
  w.m().ShiftNow(3);
  EXPECT_TRUE(w.r.Shown(0));
  EXPECT_FLOAT_EQ(w.r.CarRate(), w.r.car->Early_multiplier);
  // Still 1 from the first shift: the early tap neither adds to the count nor clears it.
  EXPECT_EQ(MissionManager::perfectShifts, 1);
}

TEST(MeterScript, NitrousSpeedsTheClimbUntilTheNextChange) {
  MeterWorld w;
  w.LaunchAndSettle();
  w.m().NosMultiplier = 1.01f;
  for (int i = 0; i < 10; ++i) w.m().NOS_Effect();
  // Each call multiplies the current speed, so ten calls compound to 45 × 1.01^10 ≈ 49.7. The next
  // change sets the speed from the car's MeterUp, which drops the gain.
  EXPECT_NEAR(w.m().MeterSpeed, 45.0f * std::pow(1.01f, 10.0f), 1e-3f);
  w.m().ShiftNow(2);
  ASSERT_TRUE(w.h.RunUntil([&] { return !w.m().changingGear; }, 2.0));
  EXPECT_FLOAT_EQ(w.m().MeterSpeed, 70.0f);
}

}  // namespace
}  // namespace zr::test

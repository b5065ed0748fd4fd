/*
 * Checks the nitrous button with its gauge, and the engine's pitch. A click starts the burst in
 * the button and in the car at once. From then on two things run down side by side: the gauge,
 * which also speeds up the player's meter as it drains, and the car's own factor. An empty gauge
 * ends the car's burst and hides the button, whereas a worn factor ends the burst but leaves the
 * gauge draining.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "race/cars/car_rig.h"

namespace zr::test {
namespace {

// The cast cuts the fraction off instead of rounding, so a fill of 0.849 reads 84 %.
std::string Percent(float fill) { return std::to_string(static_cast<int>(fill * 100.0f)) + " %"; }

// Goes through the button's click event, so the link from the button to its handler is tested too.
void Click(CarRig& r) { r.nos->GetComponent<UIButton>()->onClick.Emit(); }

TEST(NosButtonSetUp, ACarWithNitrousShowsAFullGaugeAndOneWithoutHasNoButton) {
  {
    CarRig r;
    EXPECT_TRUE(r.nos->gameObject().activeSelf());
    EXPECT_EQ(r.nos->Player, r.car);
    EXPECT_EQ(r.nosLabel->text(), "100 %");
    EXPECT_FLOAT_EQ(r.nosGauge->fillAmount(), 0.85f);
  }
  {
    CarRig r(RigOptions{.nitroStage = 0});
    EXPECT_FALSE(r.nos->gameObject().activeSelf());
    r.nos->gameObject().SetActive(true);  // as the start shows the race controls
    EXPECT_FALSE(r.nos->gameObject().activeSelf()) << "it stays gone";
  }
}

TEST(NosButtonSetUp, SetNosLabelByNameTakesAnAmountOrNothing) {
  CarRig r;
  GameObject& button = r.nos->gameObject();
  button.SendMessage("SetNosLabel", 42);
  EXPECT_EQ(r.nosLabel->text(), "42 %");
  button.SendMessage("SetNosLabel", 100);
  EXPECT_EQ(r.nosLabel->text(), "100 %");
  button.SendMessage("SetNosLabel");
  EXPECT_EQ(r.nosLabel->text(), "0 %");
}

TEST(NosButtonFire, TheFirstClickFiresTheBurstAndLaterOnesDoNothing) {
  CarRig r;
  r.Step();
  Click(r);
  EXPECT_TRUE(r.nos->StartNos);
  EXPECT_TRUE(r.car->NosStarted);
  EXPECT_TRUE(r.rays->activeSelf());
  auto* anim = r.nos->GetComponent<Animation>();
  EXPECT_TRUE(anim->IsPlaying("NosClick"));
  EXPECT_FLOAT_EQ(anim->GetState("NosClick")->speed, 1.5f);
  auto* source = r.nos->GetComponent<AudioSource>();
  EXPECT_EQ(source->oneShotCount(), 1);

  // Clears the flag as the end of a burst does, so a second click that fired would show by setting
  // it again.
  r.car->NosStarted = false;
  Click(r);
  EXPECT_FALSE(r.car->NosStarted) << "nitrous fires once per race";
  EXPECT_EQ(source->oneShotCount(), 1);
}

TEST(NosButtonDrain, TheGaugeNeedleAndLabelRunDownWhileTheMeterClimbsFaster) {
  CarRig r;
  r.Step();
  Click(r);
  const float meterSpeed = r.meter->MeterSpeed;
  float expectedMeter = meterSpeed;
  int steps = 0;
  while (r.nos->StartNos) {
    r.Step();
    ++steps;
    // The gain compounds: ten steps multiply the meter's speed by about 1.105, not by 1.1.
    expectedMeter *= 1.01f;
    ASSERT_LE(steps, 100);
    // The last step resets the label and the multiplier, so the running checks no longer fit it,
    // but it still counts as a step.
    if (!r.nos->StartNos) break;
    ASSERT_FLOAT_EQ(r.nos->NeedleRotation, 76.0f - static_cast<float>(steps));
    ASSERT_FLOAT_EQ(r.nosGauge->fillAmount(), 0.01f * r.nos->NeedleRotation + 0.09f);
    ASSERT_EQ(r.nosLabel->text(), Percent(r.nosGauge->fillAmount()));
    const glm::quat expected = glm::angleAxis(glm::radians(-r.nos->NeedleRotation), glm::vec3(0.0f, 0.0f, 1.0f));
    ASSERT_NEAR(std::abs(glm::dot(r.nosNeedle->localRotation, expected)), 1.0f, 1e-5f);
    ASSERT_NEAR(r.meter->MeterSpeed, expectedMeter, expectedMeter * 1e-5f);
    ASSERT_FLOAT_EQ(r.meter->NosMultiplier, 1.01f);
  }
  // The fill is 0.01 times the angle plus 0.09, so 76 degrees give 0.85. After 76 steps the angle
  // is 0 and the fill 0.09; the 77th takes it below.
  EXPECT_EQ(steps, 77) << "from 0.85 to below 0.09 one degree a step";
  EXPECT_EQ(r.nosLabel->text(), "0 %");
  EXPECT_FALSE(r.car->NosStarted);
  EXPECT_TRUE(r.nos->GetComponent<AudioSource>()->mute);
  EXPECT_FLOAT_EQ(r.meter->NosMultiplier, 1.0f);
  EXPECT_NEAR(r.meter->MeterSpeed, expectedMeter, expectedMeter * 1e-5f) << "the last call multiplies by 1";
  EXPECT_FALSE(r.nos->gameObject().activeSelf());
}

TEST(NosButtonDrain, WhicheverRunsOutFirstEndsTheCarsBurst) {
  {
    SCOPED_TRACE("the car's factor first");
    // At about 0.064 a step, 1.2 falls below 1 after four steps, and the fifth ends the car's
    // burst.
    CarRig r(RigOptions{.nosFactors = {1.0f, 1.0f, 1.2f}});
    r.car->gameObject().SendMessage("EnableControls");
    r.Step();
    Click(r);
    r.Step(5);
    EXPECT_FALSE(r.car->NosStarted);
    EXPECT_TRUE(r.nos->StartNos) << "the gauge drains on";
    EXPECT_TRUE(r.nos->gameObject().activeSelf());
  }
  {
    SCOPED_TRACE("the gauge first");
    // Over the gauge's 77 steps the factor loses only about 4.9 of its 50, so the gauge is sure to
    // end first.
    CarRig r(RigOptions{.nosFactors = {1.0f, 1.0f, 50.0f}});
    r.car->gameObject().SendMessage("EnableControls");
    r.Step();
    Click(r);
    r.Step(77);
    EXPECT_FALSE(r.nos->StartNos);
    EXPECT_FALSE(r.car->NosStarted);
    // The car puts its factor back to 1 in its own next step, not at the moment the burst is
    // ended.
    r.Step();
    EXPECT_EQ(r.car->NosValue, 1.0f);
    EXPECT_GT(r.car->Nos_Multiplier[2], 1.0f) << "the unused part of the factor is lost";
  }
}

TEST(CarAudio, EnginePitchFollowsTheMeterFill) {
  Harness h(1, false);
  ZR_CarAudio* audio = nullptr;
  UISprite* fill = nullptr;
  AudioSource* engine = nullptr;
  h.engine().RegisterScene("Audio", [&](Scene& s) {
    fill = &s.CreateObject("GasFill").AddComponent<UISprite>();
    auto& o = s.CreateObject("EngineAudio");
    engine = &o.AddComponent<AudioSource>();
    audio = &o.AddComponent<ZR_CarAudio>();
    audio->EngineSource = engine;
    audio->GasFill = fill;
  });
  // The builder above fills the three pointers, so they may be used only once the scene is loaded.
  h.engine().LoadSceneNow("Audio");
  for (float f : {0.25f, 0.6f, 0.74f, 1.0f}) {
    fill->SetFillAmount(f);
    // Gives the audio time to read the new fill; 0.6, for example, gives a pitch of 0.99.
    h.RunFor(0.05);
    EXPECT_FLOAT_EQ(engine->pitch, f * 1.65f) << "fill " << f;
  }
}

}  // namespace
}  // namespace zr::test

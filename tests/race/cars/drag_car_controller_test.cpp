/*
 * Drives the player's car and checks its start, motion, shifts, progress bar, braking, backdrop
 * and nitrous. Once EnableControls has started it, the car advances by its gear top times its
 * speed over ten. Speed grows at the rate set by the last shift until the gear top is reached,
 * pauses while a change runs, and grows faster during a nitrous burst. StopCar turns growth into
 * braking until the car halts for good. Many tests use Roll to start the car and then fix gear,
 * speed and rate, so that one effect can be measured alone.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "race/cars/car_rig.h"

namespace zr::test {
namespace {

constexpr float kDt = CarRig::kDt;

// Puts the car on the road as the start does, with no growth unless the case asks for it.
void Roll(CarRig& r, int gear, float speed, float rate = 0.0f) {
  // Has to come first: the message puts the car in first gear, so a gear set before it would be
  // lost.
  r.car->gameObject().SendMessage("EnableControls");
  r.car->currentgear = gear;
  r.car->currentSpeed = speed;
  r.car->RMP_Multiplier = rate;
}

TEST(PlayerCarStart, EnableControlsByNamePutsTheCarInFirstGearWithTheWheelsTurning) {
  CarRig r;
  r.car->currentSpeed = 15.0f;
  r.Step(5);
  EXPECT_EQ(r.PlayerZ(), 0.0f) << "a parked car does not move";

  // Set to something other than first to show that the start overrides it.
  r.car->currentgear = 3;
  r.car->gameObject().SendMessage("EnableControls");
  EXPECT_EQ(r.car->currentgear, 1);
  EXPECT_TRUE(r.car->move);
  for (GameObject* wheel : r.playerWheels) {
    EXPECT_TRUE(CarRig::WheelPlays(wheel));
    EXPECT_FLOAT_EQ(CarRig::WheelSpeed(wheel), 4.5f);
  }
}

TEST(PlayerCarMotion, EachFixedStepAdvancesByStepTimesGearTopTimesSpeedOverTen) {
  struct Case {
    int gear;
    float speed;
    float yaw;  // degrees: the car goes where it faces
  };
  // Gear 1 at speed 20 makes 20 * 20 / 10 = 40 units a second, gear 2 at 12 makes 30 * 12 / 10 =
  // 36. The turned car would fail the forward check if it moved along a fixed world axis.
  const Case cases[] = {{1, 20.0f, 0.0f}, {3, 55.0f, 0.0f}, {5, 7.5f, 0.0f}, {2, 12.0f, 90.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gear " << c.gear << ", speed " << c.speed << ", yaw " << c.yaw);
    CarRig r;
    r.car->transform().localRotation = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    Roll(r, c.gear, c.speed);
    const glm::vec3 from = r.car->transform().position();
    r.Step();
    // Gears count from 1 and the table from 0, hence the gear less one.
    const float expected = kDt * static_cast<float>(r.car->GearSpeed[static_cast<size_t>(c.gear - 1)]) * c.speed / 10.0f;
    const glm::vec3 moved = r.car->transform().position() - from;
    EXPECT_NEAR(glm::length(moved), expected, 1e-4f);
    // Length and forward part being equal means that the move has no sideways part.
    EXPECT_NEAR(glm::dot(moved, r.car->transform().forward()), expected, 1e-4f);
  }
}

TEST(PlayerCarMotion, SpeedGrowsAtTheShiftRateUpToTheGearTopAndPausesForEachChange) {
  CarRig r;
  r.Step();
  r.car->PerfectShift();  // the launch judgement comes just before the start
  // The start sets the gear, but the rate of 8 and the change begun by the shift carry on through
  // it.
  r.car->gameObject().SendMessage("EnableControls");
  ASSERT_EQ(r.car->currentgear, 1);
  EXPECT_TRUE(r.car->changingGear);
  r.Seconds(0.78);
  EXPECT_EQ(r.car->currentSpeed, 0.0f) << "no growth during the 0.8 s change";
  r.Seconds(0.06);
  EXPECT_FALSE(r.car->changingGear);
  const float before = r.car->currentSpeed;
  EXPECT_GT(before, 0.0f);
  r.Step();
  EXPECT_NEAR(r.car->currentSpeed - before, 8.0f * kDt, 1e-5f);

  // At 8 a second the car needs 20 / 8 = 2.5 s to reach the top of first gear, so 3 s is enough.
  r.Seconds(3.0);
  const float top = r.car->currentSpeed;
  EXPECT_GE(top, 20.0f);
  EXPECT_LT(top, 20.0f + 8.0f * kDt) << "it stops growing at the top, without being clipped to it";
  r.Step(10);
  EXPECT_EQ(r.car->currentSpeed, top);

  // Second gear raises the top to 30, so growth can resume, but only after this change has run its
  // 0.8 s.
  r.car->PerfectShift();
  EXPECT_EQ(r.car->currentgear, 2);
  r.Seconds(0.78);
  EXPECT_EQ(r.car->currentSpeed, top);
  r.Seconds(0.06);
  EXPECT_GT(r.car->currentSpeed, top);
}

TEST(PlayerCarShift, EachJudgementMovesUpAGearAtItsGrowthRateWithSoundAndFlames) {
  struct Case {
    const char* name;
    void (ZR_DragCarController::*shift)();
    float rate;
  };
  const Case cases[] = {{"early", &ZR_DragCarController::EarlyShift, 1.5f},
                        {"perfect", &ZR_DragCarController::PerfectShift, 8.0f},
                        {"late", &ZR_DragCarController::LateShift, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarRig r;
    // Speed 20 is the top of first gear. The shift to second leaves room up to 30, so the growth
    // measured at the end depends on the rate alone.
    Roll(r, 1, 20.0f, 1.0f);
    r.Step();
    (r.car->*c.shift)();
    EXPECT_EQ(r.car->currentgear, 2);
    EXPECT_EQ(r.car->RMP_Multiplier, c.rate);
    EXPECT_TRUE(r.car->GetComponent<AudioSource>()->isPlaying()) << "the shift sound";
    for (GameObject* flame : r.flames) EXPECT_TRUE(flame->activeSelf()) << "the flame flash";
    r.Step();
    for (GameObject* flame : r.flames) EXPECT_FALSE(flame->activeSelf()) << "no burst: the next step hides them";

    // Outlasts the 0.8 s change, during which the speed is held.
    r.Seconds(0.84);
    const float before = r.car->currentSpeed;
    r.Step();
    EXPECT_NEAR(r.car->currentSpeed - before, c.rate * kDt, 1e-5f);
  }
}

// The first change runs from 0 to 0.8 s and the second from 0.4 to 1.2 s. Both share one flag, so
// it is already clear at 0.84 s, and the end of the second change finds it clear.
TEST(PlayerCarShift, OverlappingChangesEndWhenTheFirstEnds) {
  CarRig r;
  Roll(r, 1, 0.0f, 1.0f);
  r.Step();
  r.car->EarlyShift();
  r.Seconds(0.4);
  r.car->EarlyShift();
  EXPECT_EQ(r.car->currentgear, 3);
  r.Seconds(0.44);
  EXPECT_FALSE(r.car->changingGear) << "the first change to end clears the flag";
  const float before = r.car->currentSpeed;
  r.Step();
  EXPECT_GT(r.car->currentSpeed, before) << "growth resumes while the second change still runs";
  r.Seconds(0.4);
  EXPECT_FALSE(r.car->changingGear);
}

TEST(PlayerCarShift, TheBodyShiftClipPlaysForChangesOutOfSecondGearAndAbove) {
  CarRig r;
  Roll(r, 1, 0.0f);
  r.car->PerfectShift();  // 1 -> 2: the change starts while still in first
  EXPECT_FALSE(r.playerBody->IsPlaying("CarShift"));
  r.car->PerfectShift();  // 2 -> 3
  EXPECT_TRUE(r.playerBody->IsPlaying("CarShift"));
  EXPECT_FLOAT_EQ(r.playerBody->GetState("CarShift")->speed, 4.5f);
}

TEST(PlayerCarMotion, AGearOutsideTheTableFallsBackWithOneWarning) {
  CarRig r;
  Roll(r, 7, 10.0f);
  r.Step();
  EXPECT_NEAR(r.PlayerZ(), kDt * 60.0f * 10.0f / 10.0f, 1e-4f) << "past the table it keeps to the top gear";
  r.Step(3);
  // Four steps run in gear 7, so a count of one shows that the warning is not repeated with each
  // step.
  int warnings = 0;
  for (const std::string& line : r.h.problems()) warnings += line.find("gear 7") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(PlayerCarProgress, TheBarShowsTheShareCoveredOfTheLengthTakenAtTheFirstStep) {
  CarRig r;
  r.Step();
  EXPECT_FLOAT_EQ(r.car->totalDistanceValue(), CarRig::kFinishZ) << "taken at the first step, even parked";
  EXPECT_EQ(r.playerFill->fillAmount(), 0.0f);

  Roll(r, 5, 60.0f);
  r.Step(50);
  // The figures of a step describe where the car stood before it moved, so the position is read
  // ahead of the step.
  const float before = r.PlayerZ();
  r.Step();
  EXPECT_FLOAT_EQ(r.car->totalDistanceValue(), CarRig::kFinishZ);
  EXPECT_NEAR(r.car->distance, CarRig::kFinishZ - before, 1e-3f);
  // The percentage is the share still to go, while the fill is the share covered: a quarter of the
  // way along they are 75 and 0.25.
  EXPECT_NEAR(r.car->distancePercentage, (CarRig::kFinishZ - before) / CarRig::kFinishZ * 100.0f, 1e-3f);
  EXPECT_NEAR(r.playerFill->fillAmount(), before / CarRig::kFinishZ, 1e-5f);
}

TEST(PlayerCarBraking, SlowsByBrakePowerThenStopsForGoodWithTheBarFrozen) {
  CarRig r;
  Roll(r, 2, 30.0f);
  r.Step(10);
  EXPECT_TRUE(r.speedFx->activeSelf()) << "streaks above speed 10";

  r.car->StopCar();
  EXPECT_TRUE(r.car->isHandbrake);
  EXPECT_FALSE(r.speedFx->activeSelf());
  EXPECT_TRUE(r.playerBody->IsPlaying("CarBrake"));
  EXPECT_FLOAT_EQ(r.playerBody->GetState("CarBrake")->speed, 0.35f);

  const float fill = r.playerFill->fillAmount();
  const float wheels = r.car->wheelSpeedValue();
  r.Step();
  EXPECT_NEAR(r.car->currentSpeed, 30.0f - 10.0f * kDt, 1e-5f);
  EXPECT_NEAR(r.car->wheelSpeedValue(), wheels - 3.5f * kDt, 1e-5f);
  EXPECT_FLOAT_EQ(CarRig::WheelSpeed(r.playerWheels[0]), r.car->wheelSpeedValue());

  // From 30 at 10 a second the speed falls below 0.2 after about 3 s, well inside the limit of 5
  // s. The end is marked by move, not by a speed of exactly zero.
  ASSERT_TRUE(r.h.RunUntil([&] { return !r.car->move; }, 5.0, "the car stopping"));
  EXPECT_LT(r.car->currentSpeed, 0.2f);
  for (GameObject* wheel : r.playerWheels) EXPECT_FALSE(CarRig::WheelPlays(wheel));
  EXPECT_EQ(r.playerFill->fillAmount(), fill) << "the bar does not change while braking";
  const float stoppedAt = r.PlayerZ();
  r.Step(20);
  EXPECT_EQ(r.PlayerZ(), stoppedAt);
}

TEST(PlayerCarBackdrop, TheScrollingBackdropFollowsTheCarEachStep) {
  CarRig r;
  r.Step();
  EXPECT_FALSE(r.backdrop->isMove);
  EXPECT_EQ(r.backdrop->speed, 0.0f);
  Roll(r, 2, 30.0f);
  r.Step();
  EXPECT_TRUE(r.backdrop->isMove);
  // The backdrop scrolls at half the car's speed, here 30 * 0.5.
  EXPECT_FLOAT_EQ(r.backdrop->speed, 15.0f);
  r.car->StopCar();
  ASSERT_TRUE(r.h.RunUntil([&] { return !r.car->move; }, 5.0, "the car stopping"));
  // The backdrop takes its values during a step, so one more is needed to pass the halt on to it.
  r.Step();
  EXPECT_FALSE(r.backdrop->isMove);
  EXPECT_FLOAT_EQ(r.backdrop->speed, r.car->currentSpeed * 0.5f);
}

// A change holds the speed against the brakes as well as against growth. At 0.5 s the 0.8 s change
// still runs and the speed is 20; at 1 s the brakes have had about 0.2 s to act.
TEST(PlayerCarBraking, AGearChangeUnderWayHoldsTheSpeed) {
  CarRig r;
  Roll(r, 1, 20.0f);
  r.Step();
  r.car->LateShift();
  r.car->StopCar();
  r.Seconds(0.5);
  EXPECT_EQ(r.car->currentSpeed, 20.0f);
  r.Seconds(0.5);
  EXPECT_LT(r.car->currentSpeed, 20.0f);
}

TEST(PlayerCarNitrous, TheLevelComesFromTheRecordAndLevelZeroMeansNoBoost) {
  CarRig r(RigOptions{.nitroStage = 0});
  EXPECT_EQ(r.car->NosLevel, 0);
  EXPECT_FALSE(r.nos->gameObject().activeSelf()) << "a car without nitrous has no button";
  Roll(r, 1, 0.0f, 1.0f);
  for (int i = 0; i < 100; ++i) {
    // The factor multiplies growth, so 1 is the neutral value that leaves the rate as it is.
    r.Step();
    ASSERT_EQ(r.car->NosValue, 1.0f);
  }
}

TEST(PlayerCarNitrous, TheFactorWearsDownByNosSpeedThenTheBurstEnds) {
  CarRig r;  // level 2: factor 2.5
  Roll(r, 1, 0.0f, 1.0f);
  r.Step();
  r.car->NosStarted = true;
  float factor = 2.5f;
  int boosted = 0;
  // Mirrors the car's own order: a step uses the current factor first and wears it down
  // afterwards, so NosValue is compared before the subtraction and the table entry after it.
  while (factor > 1.0f) {
    const float speed = r.car->currentSpeed;
    r.Step();
    ASSERT_FLOAT_EQ(r.car->NosValue, factor);
    ASSERT_NEAR(r.car->currentSpeed - speed, 1.0f * kDt * factor, 1e-5f);
    for (GameObject* flame : r.flames) ASSERT_TRUE(flame->activeSelf());
    factor -= 3.2f * kDt;
    // The wear is written back into the table entry of the car's level, so a burst uses up the
    // factor itself.
    ASSERT_FLOAT_EQ(r.car->Nos_Multiplier[2], factor);
    ++boosted;
  }
  // With a step of about 0.02 s the factor loses 0.064 a step. It has 1.5 to lose before it
  // reaches 1, and 1.5 / 0.064 = 23.4, so the 24th step is the first to take it below.
  EXPECT_EQ(boosted, 24);
  r.Step();
  EXPECT_FALSE(r.car->NosStarted);
  EXPECT_FLOAT_EQ(r.car->NosValue, factor) << "the last step takes the worn factor as it is";
  for (GameObject* flame : r.flames) EXPECT_FALSE(flame->activeSelf());
  r.Step();
  EXPECT_EQ(r.car->NosValue, 1.0f);
}

// Wear counts steps, not speed gained. Ten steps lie well within the 0.8 s change, so the speed is
// held while the factor falls by ten steps' wear.
TEST(PlayerCarNitrous, ABurstDuringAGearChangeWearsDownWithoutGrowth) {
  CarRig r;
  Roll(r, 1, 5.0f, 1.0f);
  r.Step();
  const float speed = r.car->currentSpeed;
  r.car->PerfectShift();
  r.car->NosStarted = true;
  r.Step(10);
  EXPECT_EQ(r.car->currentSpeed, speed);
  EXPECT_NEAR(r.car->Nos_Multiplier[2], 2.5f - 10 * 3.2f * kDt, 1e-5f);
}

TEST(PlayerCarNitrous, ALevelBeyondTheTableUsesTheLastFactorWithAWarning) {
  CarRig r(RigOptions{.nitroStage = 9});
  // The recorded level is kept as it is; only the lookup of the factor falls back to the last
  // entry.
  EXPECT_EQ(r.car->NosLevel, 9);
  Roll(r, 1, 0.0f, 1.0f);
  r.Step();
  r.car->NosStarted = true;
  r.Step();
  EXPECT_FLOAT_EQ(r.car->NosValue, 3.0f);
  EXPECT_TRUE(r.h.Logged("nitrous level 9"));
}

}  // namespace
}  // namespace zr::test

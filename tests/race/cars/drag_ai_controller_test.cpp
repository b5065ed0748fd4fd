/*
 * Runs the opponent's car through simulated drag races and checks how it builds its gear table,
 * draws the quality of its shifts, climbs through the gears, moves and brakes. A test that needs a
 * scene builds its own CarRig and steps it, which lets the cars find each other and fills the gear
 * table. The launch then starts the car and its meter. The meter's fill tells the car when to
 * shift, and the car hands the new gear back to the meter. Tests that leave the meter out set
 * fill, gear or speed by hand, so that nothing else moves them.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "race/cars/car_rig.h"

namespace zr::test {
namespace {

constexpr float kDt = CarRig::kDt;

// The draw shifts both the gear tops and the meter's climb rate. Against player tops of 20 to 60,
// a race the player is to win gives the opponent one less (20 becomes 19), otherwise one more
// (21). The climb rate is copied at set-up and moved by 5 only at the launch: 36 becomes 31 or 41.
TEST(OpponentSetUp, GearTopsFollowThePlayersByTheWinDraw) {
  struct Case {
    bool isWin;
    const char* raceType;
    std::vector<int> gears;
    int meterUpAtStart;
  };
  const Case cases[] = {
      {true, "StreetRace", {19, 29, 39, 49, 59}, 31},
      {false, "StreetRace", {21, 31, 41, 51, 61}, 41},
      {true, "FirstRun", {11, 12, 13, 14, 15}, 31},  // the tutorial keeps its own table
      {false, "FirstRun", {21, 31, 41, 51, 61}, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "isWin " << c.isWin << ", " << c.raceType);
    CarRig r(RigOptions{.isWin = c.isWin, .raceType = c.raceType});
    // Differs from the usual 30 and is set ahead of the step that copies it, so the checks show
    // that the rate comes from the player's car.
    r.car->MeterUp = 36;
    r.Step();
    EXPECT_EQ(r.enemy->PlayerCar, r.car);
    EXPECT_EQ(r.enemy->isWin, c.isWin);
    EXPECT_EQ(r.enemy->GearSpeed, c.gears);
    EXPECT_EQ(r.enemy->MeterUp, 36);
    r.Launch();
    EXPECT_EQ(r.enemy->MeterUp, c.meterUpAtStart);
    EXPECT_FLOAT_EQ(r.enemyMeter->MeterUpSpeed, static_cast<float>(c.meterUpAtStart));
  }
}

TEST(CarLookup, WithoutTagsEveryoneFindsTheCarsThroughTheActivators) {
  CarRig r(RigOptions{.withTags = false});
  r.Step();
  EXPECT_EQ(r.car->Enemy, r.enemy);
  EXPECT_EQ(r.enemy->PlayerCar, r.car);
  EXPECT_EQ(r.enemyMeter->Enemy, r.enemy);
  EXPECT_EQ(r.nos->Player, r.car);
  // The tops derive from the player's table, so these values show that the set-up ran after the
  // player's car was found.
  EXPECT_EQ(r.enemy->GearSpeed, (std::vector<int>{19, 29, 39, 49, 59}));
}

// Only gears that the player's table has are derived from it: 20, 30 and 40 become 21, 31 and 41.
// The fourth and fifth keep the opponent's own 14 and 15.
TEST(OpponentSetUp, AShorterPlayerTableLeavesTheExtraGearsWithAWarning) {
  CarRig r(RigOptions{.playerGears = {20, 30, 40}, .isWin = false});
  r.Step();
  EXPECT_EQ(r.enemy->GearSpeed, (std::vector<int>{21, 31, 41, 14, 15}));
  EXPECT_TRUE(r.h.Logged("the player car has 3 gear speeds"));
}

// SetSpeed ignores what the table held and writes the player's tops plus one, even though the
// rig's default is a race the player is to win.
TEST(OpponentSetUp, SetSpeedRaisesEachGearAboveThePlayersOnce) {
  CarRig r;
  r.Step();
  r.enemy->GearSpeed = {1, 1, 1, 1, 1};
  r.enemy->SetSpeed();
  EXPECT_TRUE(r.enemy->once);
  EXPECT_EQ(r.enemy->GearSpeed, (std::vector<int>{21, 31, 41, 51, 61}));
  // A second pass would write 91 into each gear, so an unchanged table shows that once blocks it.
  r.car->GearSpeed = {90, 90, 90, 90, 90};
  r.enemy->SetSpeed();
  EXPECT_EQ(r.enemy->GearSpeed, (std::vector<int>{21, 31, 41, 51, 61}));
}

// The flags are tried in the order easy, medium, boss, and the first one set decides. With none
// set, each draw gives None.
TEST(OpponentShiftQuality, EachDifficultyMapsTheFifteenDrawsToItsTable) {
  using Q = ShiftQuality;
  struct Case {
    const char* name;
    bool easy, medium, boss;
    // Entry d is the quality for draw d, so a table also fixes the odds out of 15: easy has 8
    // early, 3 perfect and 4 late, medium has 11 perfect and 4 early.
    std::array<Q, 15> byDraw;
  };
  const Q E = Q::Early, P = Q::Perfect, L = Q::Late, N = Q::None;
  const Case cases[] = {
      {"easy", true, false, false, {E, L, E, P, L, E, E, P, E, L, P, E, E, L, E}},
      {"medium", false, true, false, {P, P, P, E, P, P, P, E, P, P, E, P, E, P, P}},
      {"boss", false, false, true, {P, P, P, P, P, P, P, P, P, P, P, P, P, P, P}},
      {"no flag", false, false, false, {N, N, N, N, N, N, N, N, N, N, N, N, N, N, N}},
      {"easy counts first", true, true, true, {E, L, E, P, L, E, E, P, E, L, P, E, E, L, E}},
      {"then medium", false, true, true, {P, P, P, E, P, P, P, E, P, P, E, P, E, P, P}},
  };
  for (const Case& c : cases)
    for (int d = 0; d < ZR_DragAIController::kDrawFaces; ++d)
      EXPECT_EQ(ZR_DragAIController::QualityFor(d, c.easy, c.medium, c.boss), c.byDraw[static_cast<size_t>(d)])
          << c.name << ", d = " << d;
}

TEST(OpponentShiftQuality, EachShiftDrawsItsQualityFromTheSeededGenerator) {
  struct Case {
    const char* name;
    bool easy, medium;
  };
  for (const Case& c : {Case{"easy", true, false}, Case{"medium", false, true}}) {
    SCOPED_TRACE(c.name);
    const uint64_t seed = 4242;
    CarRig r(RigOptions{.seed = seed, .easy = c.easy, .medium = c.medium, .withMeter = false});
    r.Step();
    // A second generator with the same seed replays the opponent's draws. That works only while
    // nothing else draws from the rig's generator, so the meter, which takes its shift delay from
    // there, is left out.
    Random reference(seed);
    int early = 0, perfect = 0, late = 0;
    for (int shift = 1; shift <= 60; ++shift) {
      r.enemy->ChangeGear();
      const ShiftQuality q = ZR_DragAIController::QualityFor(reference.Range(0, 15), c.easy, c.medium, false);
      const float rate = q == ShiftQuality::Early ? 1.5f : q == ShiftQuality::Perfect ? 8.0f : 0.5f;
      ASSERT_EQ(r.enemy->RMP_Multiplier, rate) << "shift " << shift;
      // ChangeGear itself counts on past the five gears of the table; the stop at fifth belongs to
      // the automatic shift.
      ASSERT_EQ(r.enemy->currentgear, shift);
      early += q == ShiftQuality::Early;
      perfect += q == ShiftQuality::Perfect;
      late += q == ShiftQuality::Late;
    }
    EXPECT_GT(early, 0);
    EXPECT_GT(perfect, 0);
    EXPECT_EQ(late > 0, c.easy) << "only the easy table has late shifts";
  }
}

TEST(OpponentShift, WithoutADifficultyFlagTheLaunchMakesNoShiftAndTheCarStaysPut) {
  // The rig's opponent is a boss by default, so clearing that flag leaves no difficulty set and
  // the launch draws None.
  CarRig r(RigOptions{.boss = false});
  r.Step();
  r.Launch();
  EXPECT_EQ(r.enemy->currentgear, 0);
  EXPECT_EQ(r.enemy->RMP_Multiplier, 1.0f);
  EXPECT_TRUE(r.enemy->move);
  EXPECT_TRUE(r.enemyMeter->launched);
  r.Seconds(8.0);
  EXPECT_EQ(r.enemy->currentgear, 0) << "its meter passes 0.72, but the unfinished shift blocks the next";
  EXPECT_EQ(r.EnemyZ(), 0.0f);
  EXPECT_TRUE(r.h.Logged("gear 0 is outside"));
}

TEST(OpponentShift, TheLaunchPutsTheCarInFirstAndStartsItsMeter) {
  // The default boss draws nothing but perfect shifts, so the rate of 8 below does not depend on
  // the seed.
  CarRig r;
  r.Step();
  r.Launch();
  EXPECT_EQ(r.enemy->currentgear, 1);
  EXPECT_EQ(r.enemy->RMP_Multiplier, 8.0f);
  EXPECT_TRUE(r.enemy->changingGear);
  EXPECT_TRUE(r.enemy->move);
  EXPECT_FALSE(r.enemyBody->IsPlaying("CarShift")) << "the launch is no gear change of the body";
  EXPECT_TRUE(r.enemyMeter->launched);
  EXPECT_EQ(r.enemyMeter->currentGear, 1);
  for (GameObject* wheel : r.enemyWheels) {
    EXPECT_TRUE(CarRig::WheelPlays(wheel));
    EXPECT_FLOAT_EQ(CarRig::WheelSpeed(wheel), 8.0f);
  }
}

TEST(OpponentShift, ItShiftsAboveTheThresholdOnlyBetweenChangesAndNeverPastTheTable) {
  CarRig r(RigOptions{.withMeter = false});  // the test holds the meter's fill
  r.Step();
  r.Launch();
  r.enemyGas->SetFillAmount(0.73f);
  // A change takes 0.8 s. This stops just short of its end, and the further 0.06 s passes it with
  // room for a wait that ends on a step boundary.
  r.Seconds(0.78);
  EXPECT_EQ(r.enemy->currentgear, 1) << "no shift while the launch change runs";
  r.Seconds(0.06);
  EXPECT_EQ(r.enemy->currentgear, 2);

  r.enemyGas->SetFillAmount(ZR_DragAIController::kShiftFill);
  // Long enough for the change into second to finish, so only the threshold can be holding the car
  // back.
  r.Seconds(2.0);
  EXPECT_EQ(r.enemy->currentgear, 2) << "the threshold itself is not above it";

  r.enemyGas->SetFillAmount(0.73f);
  r.Seconds(10.0);
  EXPECT_EQ(r.enemy->currentgear, 5);
  EXPECT_FALSE(r.enemy->changeNowValue());
}

TEST(OpponentShift, ShiftsFromSecondGearOnHandTheGearToTheMeter) {
  CarRig r;
  r.Step();
  r.Launch();
  ASSERT_TRUE(r.h.RunUntil([&] { return r.enemyGas->fillAmount() > ZR_DragAIController::kShiftFill; }, 8.0,
                           "the opponent's needle reaching the shift zone"));
  // From rest at 25 degrees a second (30 less 5 for a race the player is to win).
  EXPECT_GE(r.enemyMeter->RPMNeedleRotation, 135.25f);
  // The fill is 0.25 plus 0.003475 a degree, so 0.72 is reached at (0.72 - 0.25) / 0.003475 =
  // 135.25 degrees. RunUntil stops at the first step beyond that, at most one step's climb
  // further.
  EXPECT_LE(r.enemyMeter->RPMNeedleRotation, 135.25f + 25.0f * kDt + 1e-3f);
  EXPECT_EQ(r.enemy->currentgear, 1);
  // The car acts on the fill one step after the needle has passed the threshold.
  r.Step();
  EXPECT_EQ(r.enemy->currentgear, 2);
  EXPECT_EQ(r.enemyMeter->currentGear, 2);
  EXPECT_TRUE(r.enemyMeter->changingGear);
  EXPECT_FALSE(r.enemyMeter->isAccel);
  EXPECT_FALSE(r.enemyBody->IsPlaying("CarShift")) << "the change out of first starts in first";

  ASSERT_TRUE(r.h.RunUntil([&] { return r.enemy->currentgear == 3; }, 8.0, "the next shift"));
  EXPECT_TRUE(r.enemyBody->IsPlaying("CarShift"));
  r.Seconds(30.0);
  EXPECT_EQ(r.enemy->currentgear, 5);
  EXPECT_TRUE(r.enemyMeter->gearsEnded());
  EXPECT_GT(r.enemyMeter->RPMNeedleRotation, 250.0f) << "no limiter: the needle climbs on in top gear";
}

TEST(OpponentMotion, AdvancesLikeThePlayerCarWithoutNitrous) {
  CarRig r(RigOptions{.withMeter = false});
  r.Step();
  r.enemy->gameObject().SendMessage("EnableControls");
  // Lets the 0.8 s launch change run out, because speed does not grow during a change and the last
  // check needs growth.
  r.Seconds(1.0);
  r.enemy->currentgear = 3;
  // A zero rate keeps the speed at 25 for the step that is measured.
  r.enemy->RMP_Multiplier = 0.0f;
  r.enemy->currentSpeed = 25.0f;
  const glm::vec3 from = r.enemy->transform().position();
  const glm::vec3 finish = r.enemy->FinisObj->position();
  r.Step();
  // Third gear is 40 - 1 = 39 here, which makes 39 * 25 / 10 = 97.5 units a second.
  EXPECT_NEAR(r.EnemyZ() - from.z, kDt * 39.0f * 25.0f / 10.0f, 1e-4f);
  // The way left is measured before the car moves, hence the position from before the step.
  EXPECT_NEAR(r.enemy->distance, glm::distance(from, finish), 1e-3f);
  const float total = glm::distance(glm::vec3(4.0f, 0.0f, 0.0f), finish);
  EXPECT_FLOAT_EQ(r.enemy->totalDistanceValue(), total);
  EXPECT_NEAR(r.enemyFill->fillAmount(), 1.0f - glm::distance(from, finish) / total, 1e-5f);

  r.enemy->RMP_Multiplier = 2.0f;
  r.enemy->currentSpeed = 10.0f;
  r.Step();
  EXPECT_NEAR(r.enemy->currentSpeed, 10.0f + 2.0f * kDt, 1e-5f);
}

TEST(OpponentBraking, TheWheelsStopBeforeTheCarWhichThenStopsForGood) {
  CarRig r(RigOptions{.withMeter = false});
  r.Step();
  r.Launch();
  r.Seconds(1.0);
  // From 29 the car needs about 2.9 s at 10 a second to fall below 0.2, while the wheels need
  // about 2.3 s at 3.5 a second to go from 8 to 0.03. A much lower speed would turn the order
  // round.
  r.enemy->currentSpeed = 29.0f;
  r.enemy->StopCar();
  EXPECT_TRUE(r.enemy->isHandbrake);
  EXPECT_TRUE(r.enemyBody->IsPlaying("CarBrake"));
  EXPECT_FLOAT_EQ(r.enemyBody->GetState("CarBrake")->speed, 0.25f);
  // The progress bar is frozen from StopCar on, so the later comparison can be exact although the
  // car still rolls.
  const float fill = r.enemyFill->fillAmount();
  r.Step();
  EXPECT_NEAR(r.enemy->currentSpeed, 29.0f - 10.0f * kDt, 1e-5f);
  EXPECT_NEAR(r.enemy->wheelSpeed, 8.0f - 3.5f * kDt, 1e-5f);

  ASSERT_TRUE(r.h.RunUntil([&] { return r.enemy->wheelSpeed < 0.03f; }, 5.0, "the wheels slowing"));
  EXPECT_TRUE(r.enemy->move);
  for (GameObject* wheel : r.enemyWheels) EXPECT_FALSE(CarRig::WheelPlays(wheel));
  ASSERT_TRUE(r.h.RunUntil([&] { return !r.enemy->move; }, 5.0, "the car stopping"));
  EXPECT_LT(r.enemy->currentSpeed, 0.2f);
  EXPECT_EQ(r.enemyFill->fillAmount(), fill);
  const float stoppedAt = r.EnemyZ();
  r.Step(10);
  EXPECT_EQ(r.EnemyZ(), stoppedAt);
}

TEST(OpponentRace, TheSameSeedGivesTheSameRace) {
  auto race = [](uint64_t seed) {
    // The easy table mixes all three qualities, so the result depends on the draws; a boss would
    // shift perfectly with any seed.
    CarRig r(RigOptions{.seed = seed, .easy = true});
    r.Step();
    r.Launch();
    r.Seconds(12.0);
    EXPECT_TRUE(r.h.problems().empty()) << testing::PrintToString(r.h.problems());
    return std::array<float, 3>{r.EnemyZ(), r.enemy->currentSpeed, static_cast<float>(r.enemy->currentgear)};
  };
  EXPECT_EQ(race(99), race(99));
}

}  // namespace
}  // namespace zr::test

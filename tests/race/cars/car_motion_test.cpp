#include <gtest/gtest.h>

#include "race/cars/car_rig.h"

namespace zr::test {
namespace {

// The opponent drives by the player car's model: with the same table, the same shifts at the same
// moments and no nitrous, both cars cover the same ground step for step, brake alike and stop
// together. Only their wheel clips end differently.
TEST(CarMotion, BothCarsMoveAlikeForTheSameGearsAndShifts) {
  const std::vector<int> gears{20, 30, 40, 50, 60};
  // A tutorial race the player is to win: the opponent keeps its own table. Without its meter it
  // never shifts by itself.
  CarRig r(RigOptions{.playerGears = gears, .enemyGears = gears, .withMeter = false, .nitroStage = 0,
                      .isWin = true, .raceType = "FirstRun"});
  ASSERT_EQ(r.enemy->GearSpeed, gears);
  r.Step();
  r.car->PerfectShift();  // the launch judgement comes just before the start
  r.Launch();             // the boss opponent's launch shift is perfect too

  int step = 0;
  auto alike = [&](int steps) {
    for (int i = 0; i < steps; ++i, ++step) {
      r.Step();
      SCOPED_TRACE(testing::Message() << "step " << step);
      ASSERT_EQ(r.car->currentgear, r.enemy->currentgear);
      ASSERT_EQ(r.car->changingGear, r.enemy->changingGear);
      ASSERT_EQ(r.car->currentSpeed, r.enemy->currentSpeed);
      ASSERT_EQ(r.PlayerZ(), r.EnemyZ());
      ASSERT_EQ(r.car->wheelSpeedValue(), r.enemy->wheelSpeed);
      ASSERT_EQ(r.car->move, r.enemy->move);
    }
  };
  alike(200);
  EXPECT_GE(r.car->currentSpeed, 20.0f) << "first gear topped out";
  r.car->PerfectShift();
  r.enemy->PerfectShift();
  alike(100);
  r.car->LateShift();
  r.enemy->LateShift();
  alike(50);
  EXPECT_EQ(r.car->currentgear, 3);
  EXPECT_GT(r.PlayerZ(), 100.0f);

  r.car->StopCar();
  r.enemy->StopCar();
  bool sawWheelsDiffer = false;
  while (r.car->move && step < 2000) {
    ASSERT_NO_FATAL_FAILURE(alike(1));
    sawWheelsDiffer |= CarRig::WheelPlays(r.playerWheels[0]) && !CarRig::WheelPlays(r.enemyWheels[0]);
  }
  EXPECT_FALSE(r.enemy->move) << "they stop on the same step";
  EXPECT_TRUE(sawWheelsDiffer) << "the opponent's wheels stop at a crawl, the player's with the car";
}

}  // namespace
}  // namespace zr::test

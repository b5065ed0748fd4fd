/*
 * Checks the opponent's meter: the timed routine behind a shift, and the needle and fill that
 * follow from it. StarterLaunched sets the meter going with a first change, and ShiftNow runs one
 * for a later gear. A change drops the needle, waits, blips and lets it climb again, with
 * changingGear set until it is done. isAccel and MeterSpeed steer the needle, whose angle gives
 * the fill.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "race/cars/car_rig.h"

namespace zr::test {
namespace {

constexpr float kDt = CarRig::kDt;

TEST(OpponentMeterShift, TheRoutineDropsWaitsADrawnDelayBlipsAndClimbsAgain) {
  const uint64_t seed = 17;
  CarRig r(RigOptions{.seed = seed});
  r.Step();
  EnemyMeterScript& m = *r.enemyMeter;
  EXPECT_EQ(m.Enemy, r.enemy);
  const double t0 = r.h.time().time;
  m.StarterLaunched();
  // A fresh generator with the same seed repeats the meter's draw only if it was the first one
  // taken from the rig's generator, so nothing before the launch may draw.
  const float delay = Random(seed).Range(0.22f, 0.32f);
  EXPECT_TRUE(m.launched);
  EXPECT_EQ(m.currentGear, 1);
  EXPECT_FLOAT_EQ(m.MeterUpSpeed, 30.0f);
  EXPECT_FLOAT_EQ(m.MeterSpeed, 150.0f);
  EXPECT_TRUE(m.changingGear);
  EXPECT_FLOAT_EQ(m.shiftDelay, delay);

  std::vector<double> flips;
  bool accel = m.isAccel;
  while (m.changingGear) {
    r.Step();
    ASSERT_LT(r.h.time().time - t0, 1.0);
    if (m.isAccel != accel) flips.push_back(r.h.time().time - t0);
    accel = m.isAccel;
  }
  ASSERT_EQ(flips.size(), 3u) << "on, off, on";
  const double expected[] = {delay, delay + 0.05, delay + 0.1};
  // Each wait ends at a frame boundary, so each may run up to a frame long.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GE(flips[i], expected[i] - 1e-6) << "flip " << i;
    EXPECT_LE(flips[i], expected[i] + static_cast<double>(i + 1) * kDt + 1e-6) << "flip " << i;
  }
  EXPECT_TRUE(m.isAccel);
  EXPECT_FLOAT_EQ(m.MeterSpeed, 30.0f);
  EXPECT_FLOAT_EQ(m.shiftDelay, 0.0f) << "the launch leaves the delay at ShiftUp";

  m.ShiftNow(2);
  EXPECT_FALSE(m.isAccel);
  EXPECT_EQ(m.currentGear, 2);
  EXPECT_FLOAT_EQ(m.shiftUpValue(), -0.29f);
  EXPECT_TRUE(m.changingGear);
}

TEST(OpponentMeterNeedle, ClimbsWhenAcceleratingAndSinksToRestWhenTheRaceEnds) {
  CarRig r;
  r.Step();
  EnemyMeterScript& m = *r.enemyMeter;
  m.isAccel = true;
  r.Step(5);
  EXPECT_EQ(m.RPMNeedleRotation, 0.0f) << "nothing moves before the launch";

  m.StarterLaunched();
  ASSERT_TRUE(r.h.RunUntil([&] { return !m.changingGear; }, 1.0, "the launch change"));
  const float from = m.RPMNeedleRotation;
  r.Step(10);
  EXPECT_NEAR(m.RPMNeedleRotation, from + 10 * 30.0f * kDt, 1e-3f);
  // The fill rests at 0.25 and gains 0.003475 a degree: 100 degrees give 0.5975.
  EXPECT_NEAR(r.enemyGas->fillAmount(), 0.25f + 0.003475f * m.RPMNeedleRotation, 1e-5f);
  const glm::quat needle = glm::angleAxis(glm::radians(-m.RPMNeedleRotation), glm::vec3(0.0f, 0.0f, 1.0f));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(r.enemyNeedle->localRotation, needle)), 1.0f, 1e-5f);

  m.RaceEnded = true;
  m.MeterSpeed = 100.0f;
  const float high = m.RPMNeedleRotation;
  r.Step();
  EXPECT_NEAR(m.RPMNeedleRotation, high - 100.0f * kDt, 1e-3f);
  ASSERT_TRUE(r.h.RunUntil([&] { return r.enemyGas->fillAmount() <= 0.25f; }, 2.0, "the needle at rest"));
  const float rest = m.RPMNeedleRotation;
  r.Step(10);
  EXPECT_EQ(m.RPMNeedleRotation, rest) << "it stops at rest";
}

TEST(OpponentMeterNeedle, TopGearIsMarkedEvenBeforeTheLaunch) {
  CarRig r;
  r.Step();
  EXPECT_FALSE(r.enemyMeter->gearsEnded());
  // The mark is worked out from the gear during a step, so a gear set by hand shows only after the
  // next one.
  r.enemyMeter->currentGear = 5;
  r.Step();
  EXPECT_TRUE(r.enemyMeter->gearsEnded());
}

}  // namespace
}  // namespace zr::test

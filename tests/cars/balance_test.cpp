// The catalogue's race tuning against the strip: how long a race lasts for drivers of each kind,
// the tutorial pairing, and room to brake after the finish.
#include <gtest/gtest.h>

#include "cars/car_catalog.h"
#include "cars/tuning_data.h"
#include "drag_run.h"

namespace zr::test {
namespace {

using test::Driver;
using test::RunTime;
using test::Shift;

class Balance : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cars = LoadCarCatalog(DataPath("cars.json"));
    auto tuning = LoadTuning(DataPath("tuning.json"));
    ASSERT_TRUE(cars.ok()) << cars.error();
    ASSERT_TRUE(tuning.ok()) << tuning.error();
    catalog_ = cars.value();
    strip_ = tuning.value().strip;
  }

  double Time(int carId, Driver driver) const { return RunTime(catalog_.cars[carId].race, strip_.Length(), driver); }

  CarCatalogData catalog_;
  StripData strip_;
};

TEST_F(Balance, RaceTimesStayInTheirWindow) {
  struct Case {
    const char* who;
    Driver driver;
    int firstLevel, lastLevel;
    double fastest, slowest;
  };
  const Case cases[] = {
      {"perfect driver", {Shift::Perfect, Shift::Perfect}, 1, 5, 10.0, 16.0},
      // Middle-level cars are the typical ones. A late driver loses seconds there, enough to lose to
      // an easy opponent, yet still finishes a race of the same shape.
      {"late driver", {Shift::Late, Shift::Late}, 2, 4, 15.0, 18.5},
  };
  for (const Case& c : cases) {
    for (const CarData& car : catalog_.cars) {
      if (car.CarLevel < c.firstLevel || car.CarLevel > c.lastLevel) continue;
      const double t = Time(car.id, c.driver);
      EXPECT_GE(t, c.fastest) << c.who << " in car " << car.id << " " << car.myName;
      EXPECT_LE(t, c.slowest) << c.who << " in car " << car.id << " " << car.myName;
    }
  }
  for (const PoliceCarData& police : catalog_.police) {
    const double t = RunTime(police.race, strip_.Length(), {Shift::Perfect, Shift::Perfect});
    EXPECT_GE(t, 10.0) << police.name;
    EXPECT_LE(t, 16.0) << police.name;
  }
}

// The tutorial puts a newcomer in car 13 against car 4, which keeps its own gear speeds.
TEST_F(Balance, TutorialCarBeatsItsOpponentComfortably) {
  struct Case {
    const char* who;
    Driver player, opponent;
    double margin;
  };
  const Case cases[] = {
      {"both perfect", {Shift::Perfect, Shift::Perfect}, {Shift::Perfect, Shift::Perfect}, 1.5},
      // An easy opponent mostly shifts early; a newcomer who shifts no better still wins.
      {"early against early", {Shift::Early, Shift::Early}, {Shift::Early, Shift::Early}, 0.5},
  };
  ASSERT_EQ(catalog_.cars[4].CarLevel, 1);
  EXPECT_TRUE(catalog_.cars[4].opponent.isEasy);
  for (const Case& c : cases) {
    EXPECT_GE(Time(4, c.opponent) - Time(13, c.player), c.margin) << c.who;
  }
}

TEST_F(Balance, EveryCarStopsBeforeTheEndOfTheRunout) {
  for (const CarData& car : catalog_.cars)
    EXPECT_LT(test::StoppingDistance(car.race), strip_.runout) << car.id << " " << car.myName;
  for (const PoliceCarData& police : catalog_.police)
    EXPECT_LT(test::StoppingDistance(police.race), strip_.runout) << police.name;
}

}  // namespace
}  // namespace zr::test

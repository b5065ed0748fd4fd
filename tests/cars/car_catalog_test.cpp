// The shipped catalogue holds what the rest of the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cars/car_catalog.h"

namespace zr::test {
namespace {

class ShippedCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    auto result = LoadCarCatalog(DataPath("cars.json"));
    ASSERT_TRUE(result.ok()) << result.error();
    catalog_ = result.value();
  }
  CarCatalogData catalog_;
};

TEST_F(ShippedCatalogue, CarsSitInTheLevelBandsTheOpponentDrawsUse) {
  ASSERT_GE(catalog_.cars.size(), static_cast<std::size_t>(kCarLevels * kCarsPerLevel));
  for (const CarData& car : catalog_.cars) {
    if (car.id >= kCarLevels * kCarsPerLevel) continue;
    EXPECT_EQ(car.CarLevel, car.id / kCarsPerLevel + 1) << car.id;
  }
}

// The race stores the last run time under the display name; the garage reads it under the key name.
TEST_F(ShippedCatalogue, KeyNameEqualsDisplayName) {
  for (const CarData& car : catalog_.cars) EXPECT_EQ(car.CarName, car.myName) << car.id;
}

TEST_F(ShippedCatalogue, GearSpeedsRiseWithEveryGear) {
  auto rising = [](const CarTuning& t) {
    return std::adjacent_find(t.GearSpeed.begin(), t.GearSpeed.end(), std::greater_equal<int>()) == t.GearSpeed.end();
  };
  for (const CarData& car : catalog_.cars) EXPECT_TRUE(rising(car.race)) << car.id;
  for (const PoliceCarData& police : catalog_.police) EXPECT_TRUE(rising(police.race)) << police.name;
}

// Across each level boundary: no car of the higher level is slower in any gear, scores lower or
// costs less silver than a car of the lower level.
TEST_F(ShippedCatalogue, HigherLevelsAreFasterPricierAndScoreHigher) {
  struct Measure {
    const char* what;
    std::function<int(const CarData&)> of;
    bool strict;
    bool silverOnly;
  };
  std::vector<Measure> measures = {
      {"score", [](const CarData& c) { return c.C_Car_Score; }, true, false},
      {"silver price", [](const CarData& c) { return c.Price; }, true, true},
  };
  for (int g = 0; g < kGears; ++g)
    measures.push_back({"gear speed", [g](const CarData& c) { return c.race.GearSpeed[g]; }, false, false});
  for (const Measure& m : measures) {
    for (int level = 1; level < kCarLevels; ++level) {
      int highestBelow = 0, lowestAbove = 1 << 30;
      for (const CarData& car : catalog_.cars) {
        if (m.silverOnly && car.isPro) continue;
        if (car.CarLevel == level) highestBelow = std::max(highestBelow, m.of(car));
        if (car.CarLevel == level + 1) lowestAbove = std::min(lowestAbove, m.of(car));
      }
      if (m.strict) EXPECT_LT(highestBelow, lowestAbove) << m.what << ", level " << level;
      else EXPECT_LE(highestBelow, lowestAbove) << m.what << ", level " << level;
    }
  }
}

TEST_F(ShippedCatalogue, FivePoliceCarsWithTheirOwnNamesAndLetters) {
  ASSERT_EQ(catalog_.police.size(), 5u);
  std::set<std::string> names, letters;
  for (const PoliceCarData& police : catalog_.police) {
    names.insert(police.name);
    letters.insert(police.classLetter);
    for (const CarData& car : catalog_.cars) EXPECT_NE(police.name, car.myName);
  }
  EXPECT_EQ(names.size(), 5u);
  EXPECT_EQ(letters.size(), 5u);
  EXPECT_EQ(catalog_.police[0].classLetter, "D");
  EXPECT_EQ(catalog_.police[1].classLetter, "E");
  EXPECT_EQ(catalog_.police[2].classLetter, "F");
}

// A vinyl's colour is read from the store with 11 (vinyl 2) or 9 as the default, while the first
// read keeps the configured value: the two must agree or a new car changes colour on second look.
TEST_F(ShippedCatalogue, VinylsStartOnTheStoreDefaultColours) {
  for (const CarData& car : catalog_.cars) {
    for (std::size_t v = 0; v < car.vinyls.size(); ++v)
      EXPECT_EQ(car.vinyls[v].VinylsColorID, v == 2 ? 11 : 9) << car.id << " vinyl " << v;
  }
}

TEST_F(ShippedCatalogue, NoTwoBodiesAreAlike) {
  std::set<std::tuple<int, float, float, float, float, float, float, float, float>> seen;
  auto add = [&](const CarShape& s) {
    return seen.insert({static_cast<int>(s.bodyStyle), s.length, s.width, s.height, s.roofLine, s.cabinPosition,
                        s.nose, s.spoiler, s.wheelSize})
        .second;
  };
  for (const CarData& car : catalog_.cars) EXPECT_TRUE(add(car.shape)) << car.id;
  for (const PoliceCarData& police : catalog_.police) EXPECT_TRUE(add(police.shape)) << police.name;
}

}  // namespace
}  // namespace zr::test

// The shipped career holds five levels of ten boss slots that race cars of their own level, and a
// broken career file is refused with one message naming the file and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>

#include "cars/car_catalog.h"
#include "career/career_data.h"

namespace zr::test {
namespace {

// Loads the shipped files anew for each test. The cars come first because the career loader takes
// their count as its limit for car ids, and a failed assertion in SetUp keeps the test body from
// running.
class ShippedCareer : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cars = LoadCarCatalog(DataPath("cars.json"));
    ASSERT_TRUE(cars.ok()) << cars.error();
    catalog_ = cars.value();
    auto career = LoadCareer(DataPath("career.json"), static_cast<int>(catalog_.cars.size()));
    ASSERT_TRUE(career.ok()) << career.error();
    career_ = career.value();
  }
  CarCatalogData catalog_;
  CareerData career_;
};

TEST_F(ShippedCareer, EveryBossDrivesACarOfItsLevel) {
  // Without this count, a short or empty list would let the loop pass having checked too little.
  ASSERT_EQ(career_.levels.size(), static_cast<std::size_t>(kCareerLevels));
  for (const CareerLevelData& level : career_.levels) {
    for (int k = 0; k < kBossSlots; ++k) {
      const BossSlotData& boss = level.bosses[k];
      // Stops the test before an id past the end is used as an index into the catalogue.
      ASSERT_LT(boss.CarsId, static_cast<int>(catalog_.cars.size()));
      EXPECT_EQ(catalog_.cars[boss.CarsId].CarLevel, level.LevelID) << "level " << level.LevelID << " slot " << k;
    }
  }
}

// Each slot asks more of the player's car than the one before, and pays more; the first boss of a
// level is within reach of the level's cheapest stock car.
TEST_F(ShippedCareer, LaddersClimbFromTheLevelsStockCars) {
  for (const CareerLevelData& level : career_.levels) {
    int cheapestScore = 1 << 30;
    for (const CarData& car : catalog_.cars)
      if (car.CarLevel == level.LevelID) cheapestScore = std::min(cheapestScore, car.C_Car_Score);
    // Equality is allowed: a boss rated exactly at the cheapest car's score is still within reach.
    EXPECT_LE(level.bosses[0].OponentRidelvl, cheapestScore) << "level " << level.LevelID;
    for (int k = 1; k < kBossSlots; ++k) {
      // Strictly greater, so two neighbouring slots with equal values fail; counting starts at 1
      // because slot 0 has no predecessor.
      EXPECT_GT(level.bosses[k].OponentRidelvl, level.bosses[k - 1].OponentRidelvl) << level.LevelID << "/" << k;
      EXPECT_GT(level.bosses[k].RaceReward, level.bosses[k - 1].RaceReward) << level.LevelID << "/" << k;
    }
  }
}

TEST_F(ShippedCareer, OnlyTheFirstLevelStartsUnlocked) {
  for (const CareerLevelData& level : career_.levels) EXPECT_EQ(level.isAmLocked, level.LevelID != 1);
}

using Json = nlohmann::json;

struct BrokenCase {
  const char* name;
  // Edits the parsed career in place, before it is written out for the loader.
  std::function<void(Json&)> breakIt;
  std::string expected;  // after "<path>: "
};

// GoogleTest finds this overload through the namespace of BrokenCase and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenCareerFile : public ::testing::TestWithParam<BrokenCase> {};

// Parses the shipped career, applies one case's edit, writes the result to a temporary file and
// loads that. Starting from a valid file each time means the edit is the only cause of the error.
TEST_P(BrokenCareerFile, GivesOneMessageNamingFileAndField) {
  const BrokenCase& c = GetParam();
  Json json = Json::parse(std::ifstream(DataPath("career.json")));
  c.breakIt(json);
  // The case name keeps the files of different cases apart, and the same path must reappear at the
  // front of the message.
  const std::string path = ::testing::TempDir() + "zr_broken_career_" + c.name + ".json";
  std::ofstream(path) << json.dump(2);
  // With 25 cars the valid ids are 0 to 24, so the case that sets 25 sits just past the edge. The
  // whole text is compared, so a second message appended to the first would fail.
  EXPECT_EQ(LoadCareer(path, 25).error(), path + ": " + c.expected);
}

// Indices in the messages count from zero while LevelID counts from one. Swapping the first two
// levels puts LevelID 2 at index 0, where 1 is expected; index 1 is then wrong too, but only the
// first mismatch is reported.
const BrokenCase kBrokenCases[] = {
    {"missing_car", [](Json& j) { j["levels"][2]["bosses"][4].erase("CarsId"); },
     "levels[2].bosses[4].CarsId: missing"},
    {"car_out_of_range", [](Json& j) { j["levels"][4]["bosses"][9]["CarsId"] = 25; },
     "levels[4].bosses[9].CarsId: 25 is out of range 0..24"},
    {"wrong_type", [](Json& j) { j["levels"][1]["isAmLocked"] = 1; },
     "levels[1].isAmLocked: expected true or false, found a number"},
    {"unknown_oponent", [](Json& j) { j["levels"][0]["bosses"][3]["oponent"] = "Dara"; },
     "levels[0].bosses[3].oponent: \"Dara\" is not one of \"DaraQuill\", \"NicoFerrand\", \"JessaMarlow\", "
     "\"OrinVasque\", \"KaelBrannock\""},
    {"nine_slots", [](Json& j) { j["levels"][3]["bosses"].erase(9); },
     "levels[3].bosses: expected 10 entries, found 9"},
    {"levels_out_of_order", [](Json& j) { std::swap(j["levels"][0], j["levels"][1]); },
     "levels[0].LevelID: expected 1 (levels follow their order), found 2"},
    {"empty_challenge", [](Json& j) { j["levels"][2]["bosses"][0]["ChalangeStrings"] = ""; },
     "levels[2].bosses[0].ChalangeStrings: must not be empty"},
    {"no_levels", [](Json& j) { j.erase("levels"); }, "levels: missing"},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenCareerFile, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test

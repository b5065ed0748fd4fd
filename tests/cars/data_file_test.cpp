// Where the data files are found, and a broken file refused with one message naming the file and
// the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cars/car_catalog.h"
#include "cars/data_file.h"
#include "cars/tuning_data.h"

namespace zr::test {
namespace {

// The variable is changed between calls in one process, so DataDir has to follow its current value
// and not one remembered from an earlier call. An empty value counts as unset.
TEST(DataDir, FollowsTheEnvironmentElseTheSourceTree) {
  struct Case {
    const char* env;  // nullptr: unset
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, ZR_SOURCE_DIR "/data"},
      {"", ZR_SOURCE_DIR "/data"},
      {"/opt/zarvek/data", "/opt/zarvek/data"},
  };
  const char* outer = getenv("ZARVEK_DATA");
  // Copied into a string because setenv and unsetenv may invalidate the pointer from getenv. After
  // the loop, outer only tells whether the variable was set, so that later tests find the
  // environment as it was.
  const std::string saved = outer ? outer : "";
  for (const Case& c : cases) {
    if (c.env) setenv("ZARVEK_DATA", c.env, 1);
    else unsetenv("ZARVEK_DATA");
    EXPECT_EQ(DataDir(), c.expected) << (c.env ? c.env : "unset");
    EXPECT_EQ(DataPath("cars.json"), c.expected + "/cars.json");
  }
  if (outer) setenv("ZARVEK_DATA", saved.c_str(), 1);
  else unsetenv("ZARVEK_DATA");
}

using Json = nlohmann::json;

// Parsing throws if the shipped file is absent or malformed, so a broken case starts from valid
// JSON and differs from it only by its own edit.
Json Shipped(const char* name) {
  std::ifstream in(DataPath(name));
  return Json::parse(in);
}

// These wrappers give both loaders the same signature, so one table can hold cases for either
// file. They are meant for loads that fail, as they ask for the error straight away.
std::string CatalogueError(const std::string& path) { return LoadCarCatalog(path).error(); }
std::string TuningError(const std::string& path) { return LoadTuning(path).error(); }

// The name also becomes part of the temporary file's name and the test's name, so it must be
// unique and use only letters, digits and underscores.
struct BrokenCase {
  const char* name;
  const char* shippedFile;  // the file the case breaks
  std::function<void(Json&)> breakIt;
  std::function<std::string(const std::string&)> load;
  std::string expected;  // after "<path>: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it, a failure would print the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenDataFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDataFile, GivesOneMessageNamingFileAndField) {
  const BrokenCase& c = GetParam();
  const std::string path = ::testing::TempDir() + "zr_broken_" + c.name + ".json";
  Json json = Shipped(c.shippedFile);
  c.breakIt(json);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(path) << json.dump(2);
  // Compares the whole text, so a second message or a missing path fails as well as a wrong field.
  EXPECT_EQ(c.load(path), path + ": " + c.expected);
}

// Each case makes one edit, and the expected text gives the path to the field with indexes from 0.
// Erasing entry 4 of GearSpeed removes the fifth gear and leaves four, and a repeated key name is
// reported at the later car, cars[6], with the earlier one named in the message.
const BrokenCase kBrokenCases[] = {
    {"not_an_object", "cars.json", [](Json& j) { j = Json::array({1, 2}); }, CatalogueError,
     "expected an object, found an array"},
    {"missing_field", "cars.json", [](Json& j) { j["cars"][3]["race"].erase("GearSpeed"); },
     CatalogueError, "cars[3].race.GearSpeed: missing"},
    {"wrong_type", "cars.json", [](Json& j) { j["cars"][7]["CarLevel"] = "two"; }, CatalogueError,
     "cars[7].CarLevel: expected an integer, found a string"},
    {"fraction_for_int", "cars.json", [](Json& j) { j["cars"][7]["Price"] = 12.5; }, CatalogueError,
     "cars[7].Price: expected an integer, found a fractional number"},
    {"empty_cars", "cars.json", [](Json& j) { j["cars"] = Json::array(); }, CatalogueError,
     "cars: expected at least 25 entries, found 0"},
    {"four_gears", "cars.json", [](Json& j) { j["cars"][0]["race"]["GearSpeed"].erase(4); },
     CatalogueError, "cars[0].race.GearSpeed: expected 5 entries, found 4"},
    {"level_out_of_range", "cars.json", [](Json& j) { j["cars"][2]["CarLevel"] = 7; }, CatalogueError,
     "cars[2].CarLevel: 7 is out of range 1..5"},
    {"ids_out_of_order", "cars.json", [](Json& j) { j["cars"][5]["id"] = 6; }, CatalogueError,
     "cars[5].id: expected 5 (ids follow the order of the list), found 6"},
    {"shared_key_name", "cars.json",
     [](Json& j) { j["cars"][6]["CarName"] = j["cars"][0]["CarName"]; }, CatalogueError,
     "cars[6].CarName: \"Pellin Hatchling\" is already the key name of cars[0]"},
    {"unknown_body_style", "cars.json", [](Json& j) { j["cars"][1]["shape"]["bodyStyle"] = "van"; },
     CatalogueError,
     "cars[1].shape.bodyStyle: \"van\" is not one of \"hatch\", \"sedan\", \"coupe\", \"muscle\", \"wedge\", "
     "\"hyper\""},
    {"class_letter_mismatch", "cars.json", [](Json& j) { j["cars"][0]["engineclass"] = "F"; },
     CatalogueError, "cars[0].engineclass: \"F\" does not match carclass 0, which is \"D\""},
    {"no_difficulty", "cars.json",
     [](Json& j) { j["cars"][9]["race"]["opponent"]["isMedium"] = false; }, CatalogueError,
     "cars[9].race.opponent: one of isEasy, isMedium and isBoss must be true"},
    {"four_police_cars", "cars.json", [](Json& j) { j["police"].erase(4); }, CatalogueError,
     "police: expected 5 entries, found 4"},
    {"tuning_missing_gain", "tuning.json", [](Json& j) { j["upgradeScoreGain"].erase("TurboUpgrade"); },
     TuningError, "upgradeScoreGain.TurboUpgrade: missing"},
    {"finish_before_start", "tuning.json", [](Json& j) { j["strip"]["finishZ"] = -10.0; },
     TuningError, "strip.finishZ: must lie beyond startZ"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenDataFile, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableDataFile, IsNamedWithTheReason) {
  const std::string missing = ::testing::TempDir() + "zr_no_such_file.json";
  EXPECT_EQ(CatalogueError(missing), missing + ": cannot open: No such file or directory");

  const std::string garbled = ::testing::TempDir() + "zr_garbled.json";
  std::ofstream(garbled) << "{\n  \"cars\": [\n    {\"id\": 0,, }\n  ]\n}\n";
  // The doubled comma is on the third line of the text. Only the start of the message is compared,
  // because the wording after the line number comes from the JSON library.
  EXPECT_THAT(CatalogueError(garbled),
              ::testing::StartsWith(garbled + ": not valid JSON: parse error at line 3, column"));
}

}  // namespace
}  // namespace zr::test

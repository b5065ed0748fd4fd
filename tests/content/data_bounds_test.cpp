// Amounts in the data files (prices, scores, score gains, rewards) are refused at load beyond
// the game's bound, naming the file and the field like every other data error, so that none
// can later overflow a balance or a score.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cars/car_catalog.h"
#include "cars/data_file.h"
#include "cars/data_limits.h"
#include "cars/tuning_data.h"
#include "career/career_data.h"
#include "content/mostwanted_data.h"
#include "content/shop_data.h"

namespace zr::test {
namespace {

using Json = nlohmann::json;

// Parses the shipped file anew on each call, so a case can edit its own copy without touching the
// file or another case. A missing or malformed file makes the parse throw, which fails the test
// that asked for it.
Json Shipped(const char* name) {
  std::ifstream in(DataPath(name));
  return Json::parse(in);
}

// The career loader takes the number of cars as an argument, so it is counted from the shipped
// catalogue. A catalogue that does not load gives 0.
int CarCount() {
  auto catalog = LoadCarCatalog(DataPath("cars.json"));
  return catalog.ok() ? static_cast<int>(catalog.value().cars.size()) : 0;
}

// Picks the loader by the shipped file's name. A name not listed falls through to the most-wanted
// loader, so a case on a new file needs a branch here. A load that succeeds is expected to give an
// empty error.
std::string LoadError(const char* file, const std::string& path) {
  const std::string name = file;
  if (name == "cars.json") return LoadCarCatalog(path).error();
  if (name == "tuning.json") return LoadTuning(path).error();
  if (name == "career.json") return LoadCareer(path, CarCount()).error();
  if (name == "shops.json") return LoadShopData(path).error();
  return LoadMostWantedData(path).error();
}

struct AmountCase {
  const char* name;
  const char* file;
  const char* field;                      // the path the message names
  // Must return a reference into the document it is given, hence the explicit return type on the
  // lambdas: without it they would return a copy and the assignment would change nothing.
  std::function<Json&(Json&)> at;         // the value the case sets
  bool exchange = false;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

class DataAmount : public ::testing::TestWithParam<AmountCase> {};

// Each case changes one amount in an otherwise shipped file, so the message can only be about that
// amount.
TEST_P(DataAmount, TheIntLimitIsRefusedNamingTheFieldAndTheBoundIsKept) {
  const AmountCase& c = GetParam();
  const std::string path = ::testing::TempDir() + "zr_amount_" + c.name + ".json";
  struct Value {
    long long value;
    bool ok;
  };
  // The largest 32-bit int, the first value past the bound, and the bound itself. The `1LL` makes
  // the sum a long long, so it cannot overflow an int.
  for (const Value v : {Value{2147483647LL, false}, Value{kMaxDataAmount + 1LL, false}, Value{kMaxDataAmount, true}}) {
    SCOPED_TRACE(v.value);
    Json json = Shipped(c.file);
    c.at(json) = v.value;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path, std::ios::trunc) << json.dump(2);
    const std::string error = LoadError(c.file, path);
    if (v.ok) {
      EXPECT_EQ(error, "");
    } else {
      const std::string least = c.exchange ? "1" : "0";  // an exchange offer is never free
      // The whole message is compared. For car_price the first value must give the path, then ":
      // cars[4].Price: 2147483647 is out of range 0.." and the bound.
      EXPECT_EQ(error, path + ": " + c.field + ": " + std::to_string(v.value) + " is out of range " + least + ".." +
                           std::to_string(kMaxDataAmount));
    }
  }
}

// The indices must exist in the shipped files. On a non-const document `[]` adds a missing entry
// as null instead of failing, so a case would then test something else.
const AmountCase kAmountCases[] = {
    {"car_price", "cars.json", "cars[4].Price", [](Json& j) -> Json& { return j["cars"][4]["Price"]; }},
    {"car_tokens", "cars.json", "cars[4].CarTokens", [](Json& j) -> Json& { return j["cars"][4]["CarTokens"]; }},
    {"car_score", "cars.json", "cars[2].C_Car_Score", [](Json& j) -> Json& { return j["cars"][2]["C_Car_Score"]; }},
    {"stock_power", "cars.json", "cars[1].StockPower_Value",
     [](Json& j) -> Json& { return j["cars"][1]["StockPower_Value"]; }},
    {"upgrade_cost", "cars.json", "cars[3].EngineUpgrade_Cost[2]",
     [](Json& j) -> Json& { return j["cars"][3]["EngineUpgrade_Cost"][2]; }},
    {"vinyl_cost", "cars.json", "cars[0].vinyls[1].VinylCost",
     [](Json& j) -> Json& { return j["cars"][0]["vinyls"][1]["VinylCost"]; }},
    {"vinyl_reward", "cars.json", "cars[0].vinyls[1].RewardMoney",
     [](Json& j) -> Json& { return j["cars"][0]["vinyls"][1]["RewardMoney"]; }},
    {"score_gain", "tuning.json", "upgradeScoreGain.TurboUpgrade",
     [](Json& j) -> Json& { return j["upgradeScoreGain"]["TurboUpgrade"]; }},
    {"boss_reward", "career.json", "levels[1].bosses[6].RaceReward",
     [](Json& j) -> Json& { return j["levels"][1]["bosses"][6]["RaceReward"]; }},
    {"boss_car_score", "career.json", "levels[0].bosses[3].OponentRidelvl",
     [](Json& j) -> Json& { return j["levels"][0]["bosses"][3]["OponentRidelvl"]; }},
    {"exchange_silver", "shops.json", "goldToSilver[2].silver",
     [](Json& j) -> Json& { return j["goldToSilver"][2]["silver"]; }, true},
    {"exchange_gold", "shops.json", "silverToGold[1].gold", [](Json& j) -> Json& { return j["silverToGold"][1]["gold"]; }, true},
    {"boost_price", "shops.json", "quickBoost.gold", [](Json& j) -> Json& { return j["quickBoost"]["gold"]; }},
    {"criminal_reward", "mostwanted.json", "slots[2].reward", [](Json& j) -> Json& { return j["slots"][2]["reward"]; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataAmount, ::testing::ValuesIn(kAmountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test

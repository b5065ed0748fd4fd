// The shops' offers: the shipped file gives each exchange screen offers that do not pay more
// back than they cost, and a broken file is refused naming the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cars/data_file.h"
#include "content/shop_data.h"

namespace zr::test {
namespace {

using Json = nlohmann::json;

TEST(ShopDataFile, ShipsOffersThatCannotBeCycledForProfit) {
  auto shipped = LoadShopData(DataPath("shops.json"));
  ASSERT_TRUE(shipped.ok()) << shipped.error();
  const ShopData& d = shipped.value();
  EXPECT_GE(d.goldToSilver.size(), 3u);
  EXPECT_GE(d.silverToGold.size(), 3u);
  EXPECT_GT(d.quickBoostGold, 0);
  EXPECT_GT(d.quickBoostRaces, 0);
  // Silver per gold when selling gold never reaches what buying gold costs.
  for (const ExchangeOffer& sell : d.goldToSilver)
    for (const ExchangeOffer& buy : d.silverToGold)
      EXPECT_LT(static_cast<double>(sell.silver) / sell.gold, static_cast<double>(buy.silver) / buy.gold);
}

TEST(ShopDataFile, RefusesABrokenFileNamingTheField) {
  const Json offer = {{"gold", 5}, {"silver", 2000}};
  const Json good = {{"goldToSilver", {offer}}, {"silverToGold", {offer}}, {"quickBoost", {{"gold", 10}, {"races", 5}}}};
  struct Case {
    const char* field;
    Json file;
  };
  Json missing = good;
  missing.erase("quickBoost");
  Json free = good;
  free["goldToSilver"][0]["gold"] = 0;
  Json many = good;
  many["silverToGold"] = Json::array({offer, offer, offer, offer, offer});
  Json none = good;
  none["goldToSilver"] = Json::array();
  const Case cases[] = {{"quickBoost", missing}, {"goldToSilver[0].gold", free}, {"silverToGold", many},
                        {"goldToSilver", none}};
  const std::string path = ::testing::TempDir() + "zr_shops_broken.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::ofstream(path) << c.file.dump();
    auto loaded = LoadShopData(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().rfind(path + ": " + c.field + ":", 0), 0u) << loaded.error();
  }
  std::ofstream(path) << good.dump();
  EXPECT_TRUE(LoadShopData(path).ok());
}

}  // namespace
}  // namespace zr::test

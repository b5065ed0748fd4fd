/*
 * Reads both exchange lists through one helper and then the quick boost. The first problem in any
 * of them fails the whole load.
 */
#include "content/shop_data.h"

#include "cars/data_limits.h"

namespace zr {
namespace {

std::vector<ExchangeOffer> ReadOffers(const DataNode& list) {
  std::vector<ExchangeOffer> offers;
  const std::size_t n = list.Size(ShopData::kMinOffers, ShopData::kMaxOffers);
  for (std::size_t i = 0; i < n; ++i) {
    // The braces evaluate left to right, so when both amounts are wrong the message names gold.
    const DataNode o = list.Item(i);
    // Both sides above 0: a free offer would be a money tap, a zero one a trap.
    offers.push_back({o.Field("gold").Int(1, kMaxDataAmount), o.Field("silver").Int(1, kMaxDataAmount)});
  }
  return offers;
}

}  // namespace

DataResult<ShopData> LoadShopData(const std::string& path) {
  DataFile file(path);
  ShopData d;
  const DataNode root = file.Root();
  d.goldToSilver = ReadOffers(root.Field("goldToSilver"));
  d.silverToGold = ReadOffers(root.Field("silverToGold"));
  const DataNode boost = root.Field("quickBoost");
  // The price may be 0, but a boost must last at least one race.
  d.quickBoostGold = boost.Field("gold").Int(0, kMaxDataAmount);
  d.quickBoostRaces = boost.Field("races").Int(1);
  if (!file.ok()) return DataResult<ShopData>::Fail(file.error());
  return DataResult<ShopData>::Ok(std::move(d));
}

}  // namespace zr

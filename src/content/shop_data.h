// The shops' configuration: the offers of the two exchange screens and the quick boost's price.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "cars/data_file.h"

namespace zr {

struct ExchangeOffer {
  int gold = 0;
  int silver = 0;
};

struct ShopData {
  static constexpr std::size_t kMinOffers = 1;
  static constexpr std::size_t kMaxOffers = 4;  // what one exchange screen has room for

  std::vector<ExchangeOffer> goldToSilver;  // the gold exchange screen
  std::vector<ExchangeOffer> silverToGold;  // the silver exchange screen
  int quickBoostGold = 0;
  int quickBoostRaces = 0;
};

// Reads and checks data/shops.json (or another file of that form).
DataResult<ShopData> LoadShopData(const std::string& path);

}  // namespace zr

/*
 * Builds the composed keys by joining literal pieces, numbers and car names through saved::Key,
 * which adds no separator of its own. Each underscore or blank in a key therefore comes from a
 * literal here. The spelling is part of the saved data: after a change, the saved::Read functions
 * would miss the old entry and store the default under the new key.
 */
#include "profile/saved_keys.h"

#include <iterator>

#include "profile/saved_state.h"

namespace zr::keys {

using saved::Key;

std::string StreetRaceRanking(int season) { return Key("Season_", season, "_StreetRaceRanking"); }
std::string RankingRaceLevel(int season) { return Key("Season_", season, "_RankingRaceLevel"); }
std::string SeasonBestTime(int season) { return Key("Season_", season, "_Besttime"); }
std::string SeasonBestTimeText(int season) { return Key("Season_", season, "_BesttimeString"); }

std::string LevelFinished(int level) { return Key("isLevel_", level, "_finished"); }
std::string LevelCurrentOponent(int level) { return Key("Level_", level, "_CurrentOponent"); }
std::string BossBeated(int level, int boss) { return Key("isLevel_", level, "_Boss_", boss, "_Beated"); }
// Level 2 and boss 3 give "isLevel2_3_oponenetbeated", a separate entry from BossBeated's
// "isLevel_2_Boss_3_Beated".
std::string OponentBeated(int level, int boss) { return Key("isLevel", level, "_", boss, "_oponenetbeated"); }
std::string BindSetting(std::string_view control, std::string_view device) {
  return Key("Settings.Bind.", control, ".", device);
}

std::string RandomCriminal(int slot) { return Key("random", slot, "_criminal"); }
// From here on the number leads and is a criminal's id, not a slot: id 7 gives
// "7_CriminalAvailable".
std::string CriminalAvailable(int id) { return Key(id, "_CriminalAvailable"); }
std::string CriminalTimer(int id) { return Key(id, "_isCriminalTimer"); }
std::string CriminalBusted(int id) { return Key(id, "_isCriminalBusted"); }
std::string CriminalAvailableTime(int id) { return Key(id, "_CriminalAvailableTime"); }
std::string CriminalBustedTime(int id) { return Key(id, "_CriminalBustedTime"); }

namespace car {
namespace {
// The position in this table is the upgrade kind, so reordering it would swap the saved stages of
// different parts.
constexpr const char* kStageSuffixes[] = {"_Tire_StageLevel",    "_Nitrous_StageLevel", "_Exhaust_StageLevel",
                                          "_Engine_StageLevel",  "_Gearbox_StageLevel", "_Body_StageLevel",
                                          "_ Turbo_StageLevel"};
}  // namespace

std::string Purchased(std::string_view n) { return Key("Car_", n, "_isPurchased"); }
std::string Pro(std::string_view n) { return Key("Car_", n, "_isPro"); }
// Both prices can be stored side by side; `pro` just selects which entry is meant.
std::string Price(std::string_view n, bool pro) { return Key("Car_", n, pro ? "_ProPrice" : "_Price"); }
std::string StockPower(std::string_view n) { return Key("Car_", n, "_StockPower"); }
std::string StockWeight(std::string_view n) { return Key("Car_", n, "_StockWeight"); }
std::string StockGrip(std::string_view n) { return Key("Car_", n, "_StockGrip"); }
std::string StockGear(std::string_view n) { return Key("Car_", n, "_StockGear"); }
std::string Stage(std::string_view n, int kind) {
  constexpr int kinds = static_cast<int>(std::size(kStageSuffixes));
  // A kind out of range is clamped to the nearest end: -1 uses the tire key and 9 the turbo key,
  // so a write with such a kind lands on that part's real entry.
  return Key("Car_", n, kStageSuffixes[kind < 0 ? 0 : kind >= kinds ? kinds - 1 : kind]);
}
std::string Score(std::string_view n) { return Key("Car_", n, "Score"); }
std::string ColourId(std::string_view n) { return Key("Car_", n, "_ColourId"); }
std::string CurrentVinylId(std::string_view n) { return Key("Car_", n, "_CurrentVinylID"); }
std::string VinylColourId(std::string_view n, int vinyl) { return Key("Car", n, "_Vinyl_", vinyl, "_ColourID"); }
std::string VinylPurchased(std::string_view n, int vinyl) { return Key("isCar", n, "_", vinyl, "_VinylPurchased"); }
// Not the same as VinylPurchased with vinyl 0: for a car X this gives "isCar_X_0_VinylPurchased",
// the other "isCarX_0_VinylPurchased".
std::string BareVinylPurchased(std::string_view n) { return Key("isCar_", n, "_", 0, "_VinylPurchased"); }
std::string LastRunTime(std::string_view n) { return Key("Car+", n, "_LastRunTime"); }
}  // namespace car

namespace carlock {
// The name is the whole key, with no prefix to set it apart from the plain keys.
std::string Lock(std::string_view n) { return std::string(n); }
std::string Colour(std::string_view n) { return std::string(n) + "_Color"; }
std::string StockColour(std::string_view n) { return std::string(n) + "_StockColor"; }
}  // namespace carlock

}  // namespace zr::keys

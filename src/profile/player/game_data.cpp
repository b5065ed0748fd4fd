/*
 * Keeps an in-memory copy of the player's saved progress and balances, and fills the statistics
 * labels from it. UserPrefRead loads the copy from the PrefStore and UpdateScore writes the three
 * balances back. Every Inc and dec method goes through ChangeBalance, which changes the store
 * first and then refreshes the copy. ShowLocalStats reloads before it displays anything.
 */
#include "profile/player/game_data.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "career/my_boss_specifications.h"
#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/ui/ui_label.h"
#include "profile/player/top_bar_beahviour.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

constexpr int kSeasons = 5;
constexpr int kFirstRanking = 1;
// Default for each season's ranking race level when UserPrefRead loads it.
constexpr int kFirstRankingPosition = 24;
constexpr const char* kSeasonNumerals[kSeasons] = {"I", "II", "III", "IV", "V"};

// The per-season fields, season 1 first.
constexpr std::array<int GameData::*, kSeasons> kRank = {&GameData::Season_1_Rank, &GameData::Season_2_Rank,
                                                         &GameData::Season_3_Rank, &GameData::Season_4_Rank,
                                                         &GameData::Season_5_Rank};
// Pointers to members let one loop serve five separate fields: this->*kRankLevel[2] is
// Ssn_3_RankLevel. The order must follow the season numbers, because the loops pair entry n - 1
// with the key for season n.
constexpr std::array<int GameData::*, kSeasons> kRankLevel = {
    &GameData::Ssn_1_RankLevel, &GameData::Ssn_2_RankLevel, &GameData::Ssn_3_RankLevel, &GameData::Ssn_4_RankLevel,
    &GameData::Ssn_5_RankLevel};
constexpr std::array<std::string GameData::*, kSeasons> kBestTimeText = {
    &GameData::ssn_1_BestTimeStr, &GameData::ssn_2_BestTimeStr, &GameData::ssn_3_BestTimeStr,
    &GameData::ssn_4_BestTimeStr, &GameData::ssn_5_BestTimeStr};
constexpr std::array<UILabel* GameData::*, kSeasons> kBestTimeLabel = {
    &GameData::Season_1_besttime, &GameData::Season_2_besttime, &GameData::Season_3_besttime,
    &GameData::Season_4_besttime, &GameData::Season_5_besttime};
constexpr std::array<GameObject* GameData::*, kSeasons> kNotAvailable = {
    &GameData::ssn_1_NA, &GameData::ssn_2_NA, &GameData::ssn_3_NA, &GameData::ssn_4_NA, &GameData::ssn_5_NA};
constexpr std::array<GameObject* GameData::*, kSeasons> kBestTimeHolder = {
    &GameData::ssn_1_Label, &GameData::ssn_2_Label, &GameData::ssn_3_Label, &GameData::ssn_4_Label,
    &GameData::ssn_5_Label};

// Labels are optional, and a null one is skipped.
void Show(UILabel* label, const std::string& text) {
  if (label) label->SetText(text);
}
void Show(UILabel* label, int number) { Show(label, std::to_string(number)); }

// General notation with at most seven significant digits: 2.4138 after three races.
std::string DistanceText(float distance) {
  // The longest results, such as -1.234567e+38, take 13 characters and a terminator, so 32 is
  // ample.
  char text[32];
  // Trailing zeros are dropped, so 12.5 stays 12.5, while 12345678 turns into 1.234568e+07.
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(distance));
  return text;
}

}  // namespace

// The zr:: prefix selects the free function; without it the call would find this member and
// recurse without end.
int GameData::SaturatingAdd(int a, std::int64_t b) { return zr::SaturatingAdd(a, b); }

void GameData::Awake() { UserPrefRead(); }

void GameData::UserPrefRead() {
  PrefStore& store = engine().prefs();
  PlayerCurrentLevel = saved::ReadInt(store, CurrentLevelPref, 1);
  // At level 3, entries 0 to 2 are unlocked and the rest locked. A level outside 1 to
  // kCareerLevels leaves the locks untouched.
  if (PlayerCurrentLevel >= 1 && PlayerCurrentLevel <= kCareerLevels) {
    for (int i = 0; i < kCareerLevels; ++i)
      if (MyBossSpecifications* level = levels[static_cast<std::size_t>(i)])
        level->isAmLocked = i >= PlayerCurrentLevel;
  }
  for (int n = 1; n <= kSeasons; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    this->*kRank[i] = saved::ReadInt(store, keys::StreetRaceRanking(n), kFirstRanking);
  }
  for (int n = 1; n <= kSeasons; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    this->*kRankLevel[i] = saved::ReadInt(store, keys::RankingRaceLevel(n), kFirstRankingPosition);
  }
  CurrentCoins = saved::ReadInt(store, CurrentCoinsPref, 0);
  CurrentTokens = saved::ReadInt(store, CurrentTokensPref, 0);
  CurrentGoldCoins = saved::ReadInt(store, CurrentGoldCoinsPref, 0);
  PowerBonusCount = saved::ReadInt(store, PowerBonusCountPref, 0);
  DistanceTravel = saved::ReadFloat(store, keys::DistanceTravel, 0.0f);
  for (int n = 1; n <= kSeasons; ++n) saved::ReadInt(store, keys::SeasonBestTime(n), 0);
  for (int n = 1; n <= kSeasons; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    this->*kBestTimeText[i] = saved::ReadString(store, keys::SeasonBestTimeText(n), saved::kEmptyClockText);
  }
  // Without a carmanager both car fields keep their earlier values; without a current car,
  // C_CarLastRunTime does.
  if (carmanager) {
    collectedcars = carmanager->CollectedCar();
    if (const CarSpecs* car = carmanager->CurrentCar()) C_CarLastRunTime = car->LastRunTime;
  }
  if (topbar) {
    topbar->ReadUserData();
    topbar->AssignUserData();
  }
}

// Overwrites all three stored balances with the fields, so the fields must be up to date when this
// is called.
void GameData::UpdateScore() {
  PrefStore& store = engine().prefs();
  store.SetInt(CurrentCoinsPref, CurrentCoins);
  store.SetInt(CurrentTokensPref, CurrentTokens);
  store.SetInt(CurrentGoldCoinsPref, CurrentGoldCoins);
  if (topbar) {
    topbar->ReadUserData();
    topbar->AssignUserData();
  }
}

void GameData::ChangeBalance(const std::string& key, std::int64_t amount) {
  // The stored balance is the base: the race summary adds to the store too, never to this copy.
  PrefStore& store = engine().prefs();
  // A stored 500 with amount -200 becomes 300. Spending more than is stored is not refused here;
  // CheckCoinsStatus is the separate test for coins.
  store.SetInt(key, SaturatingAdd(saved::ReadInt(store, key, 0), amount));
  // Must come before UpdateScore, which would otherwise write the old field value over the balance
  // just stored.
  UserPrefRead();
  UpdateScore();
}

void GameData::IncCoin(int coin) { ChangeBalance(CurrentCoinsPref, coin); }
void GameData::IncGold(int coin) { ChangeBalance(CurrentGoldCoinsPref, coin); }
void GameData::IncToken(int token) { ChangeBalance(CurrentTokensPref, token); }
// Widened before the sign change, because negating the lowest int does not fit in an int.
void GameData::decCoin(int coin) { ChangeBalance(CurrentCoinsPref, -static_cast<std::int64_t>(coin)); }
void GameData::decGold(int gold) { ChangeBalance(CurrentGoldCoinsPref, -static_cast<std::int64_t>(gold)); }
void GameData::decToken(int token) { ChangeBalance(CurrentTokensPref, -static_cast<std::int64_t>(token)); }

// Compares with the copy from the last load, not with the store. An exact match passes: 500 coins
// cover a price of 500.
bool GameData::CheckCoinsStatus(int coins) const { return CurrentCoins >= coins; }

void GameData::ShowLocalStats() {
  UserPrefRead();
  // Called before the score and name labels are filled, as both take their text from carmanager.
  if (carmanager) carmanager->ReadData();

  Show(BestTime_Label, C_CarLastRunTime);
  Show(SelectedCarBestTime, C_CarLastRunTime);
  Show(TotalDistance_Label, DistanceText(DistanceTravel));
  Show(Coins_Label, CurrentCoins);
  Show(Gold_Label, CurrentGoldCoins);
  for (std::size_t i = 0; i < kSeasons; ++i) Show(this->*kBestTimeLabel[i], this->*kBestTimeText[i]);
  Show(CollectedCars_label, collectedcars);
  if (carmanager) Show(CarScore_Label, carmanager->C_CarScore);

  // All seasons are first set to not available; the block below then switches only the current
  // one.
  for (std::size_t i = 0; i < kSeasons; ++i) {
    Show(this->*kNotAvailable[i], true);
    Show(this->*kBestTimeHolder[i], false);
  }
  // Level 3 gives index 2 and the numeral III. Outside 1 to 5, SeasonLabel keeps its text and no
  // season is switched over.
  if (PlayerCurrentLevel >= 1 && PlayerCurrentLevel <= kSeasons) {
    const auto i = static_cast<std::size_t>(PlayerCurrentLevel - 1);
    Show(SeasonLabel, kSeasonNumerals[i]);
    Show(this->*kNotAvailable[i], false);
    Show(this->*kBestTimeHolder[i], true);
  }

  if (carmanager) Show(C_CarName_Label, carmanager->C_CarName);
}

}  // namespace zr

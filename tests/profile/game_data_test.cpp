/*
 * Checks the player's profile against the preference store: the values a first load creates, how
 * season keys and the stored level are read, how balance operations save and display, and what the
 * statistics screen shows. Tests mostly write keys through w.prefs(), then call Load(), which
 * builds and wakes the scene, then compare the profile's fields, the store and the label texts.
 * Where w.configure is used it has to be assigned before Load(), since it runs as part of the
 * scene build. Each table row gets its own ProfileWorld, so a row starts without the previous
 * row's objects.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "career/my_boss_specifications.h"
#include "profile/profile_world.h"
#include "profile/saved_keys.h"

namespace zr::test {
namespace {

using test::ProfileWorld;

TEST(GameData, AFreshStoreGivesAFirstDayProfileAndCreatesItsKeys) {
  ProfileWorld w;
  w.Load();
  const GameData& p = w.profile();
  EXPECT_EQ(p.PlayerCurrentLevel, 1);
  EXPECT_EQ(p.CurrentCoins, 0);
  EXPECT_EQ(p.CurrentGoldCoins, 0);
  EXPECT_EQ(p.CurrentTokens, 0);
  EXPECT_EQ(p.PowerBonusCount, 0);
  EXPECT_EQ(p.DistanceTravel, 0.0f);
  // HasKey tells a key that loading really wrote from one that merely reads back as a default.
  for (const char* key : {keys::CurrentLevel, keys::Coins, keys::Gold, keys::Tokens, keys::PowerBonus}) {
    ASSERT_TRUE(w.prefs().HasKey(key)) << key;
  }
  EXPECT_EQ(w.prefs().GetInt(keys::CurrentLevel), 1);
  // Comparing the whole PrefValue checks the stored kind together with the number.
  EXPECT_EQ(w.prefs().Get(keys::DistanceTravel), PrefValue(0.0f)) << "stored as a float";

  // The profile has a separately named field for each season. Gathered into arrays, season n sits
  // at index n - 1.
  const std::array<int, 5> ranks = {p.Season_1_Rank, p.Season_2_Rank, p.Season_3_Rank, p.Season_4_Rank,
                                    p.Season_5_Rank};
  const std::array<int, 5> positions = {p.Ssn_1_RankLevel, p.Ssn_2_RankLevel, p.Ssn_3_RankLevel, p.Ssn_4_RankLevel,
                                        p.Ssn_5_RankLevel};
  const std::array<std::string, 5> bestTimes = {p.ssn_1_BestTimeStr, p.ssn_2_BestTimeStr, p.ssn_3_BestTimeStr,
                                                p.ssn_4_BestTimeStr, p.ssn_5_BestTimeStr};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const auto i = static_cast<size_t>(n - 1);
    EXPECT_EQ(ranks[i], 1);
    EXPECT_EQ(positions[i], 24);
    EXPECT_EQ(bestTimes[i], "00:00:00");
    EXPECT_EQ(w.prefs().Get(keys::SeasonBestTime(n)), PrefValue(0)) << "created so a first win always stores";
    EXPECT_EQ(w.prefs().GetString(keys::SeasonBestTimeText(n)), "00:00:00");
    // A fresh profile is at level 1, so only the first level is open: n = 1 expects false, n = 2
    // to 5 expect true.
    EXPECT_EQ(w.o.levels[i]->isAmLocked, n > 1);
  }
  EXPECT_EQ(w.Shown("PlayerCarNameLabel"), w.data(0).myName);
  EXPECT_EQ(w.Shown("CoinsLabel"), "0");
  EXPECT_TRUE(w.h.problems().empty());
}

// Gives every season values that no other season has, so a field filled from a neighbour's key
// fails. Season 2, for instance, stores 12, 18 and 00:12:00: the first must reach Season_2_Rank
// and the second Ssn_2_RankLevel, two names that are easily swapped.
TEST(GameData, EachSeasonReadsItsOwnKeys) {
  ProfileWorld w;
  for (int n = 1; n <= 5; ++n) {
    w.prefs().SetInt(keys::StreetRaceRanking(n), 10 + n);
    w.prefs().SetInt(keys::RankingRaceLevel(n), 20 - n);
    w.prefs().SetString(keys::SeasonBestTimeText(n), "00:1" + std::to_string(n) + ":00");
  }
  w.Load();
  const GameData& p = w.profile();
  EXPECT_EQ((std::array{p.Season_1_Rank, p.Season_2_Rank, p.Season_3_Rank, p.Season_4_Rank, p.Season_5_Rank}),
            (std::array{11, 12, 13, 14, 15}));
  EXPECT_EQ((std::array{p.Ssn_1_RankLevel, p.Ssn_2_RankLevel, p.Ssn_3_RankLevel, p.Ssn_4_RankLevel, p.Ssn_5_RankLevel}),
            (std::array{19, 18, 17, 16, 15}));
  EXPECT_EQ((std::array{p.ssn_1_BestTimeStr, p.ssn_2_BestTimeStr, p.ssn_3_BestTimeStr, p.ssn_4_BestTimeStr,
                        p.ssn_5_BestTimeStr}),
            (std::array<std::string, 5>{"00:11:00", "00:12:00", "00:13:00", "00:14:00", "00:15:00"}));
}

TEST(GameData, TheStoredLevelUnlocksTheLevelsUpToItAndAnyOtherValueLeavesTheLocks) {
  // A lock pattern no player level gives, so a level that changes nothing is seen to.
  const std::array<bool, 5> configured = {false, true, false, true, true};
  struct Case {
    int level;
    // Expected isAmLocked flags; index i belongs to level i + 1.
    std::array<bool, 5> locked;
  };
  // The first three rows show that flags are both set and cleared: level 1 must turn index 2 from
  // the configured false to true, and level 3 must turn index 1 from true to false. 7 and 0 match
  // none of the five levels, so the configured pattern has to survive.
  for (const Case& c : std::vector<Case>{{1, {false, true, true, true, true}},
                                         {3, {false, false, false, true, true}},
                                         {5, {false, false, false, false, false}},
                                         {7, configured},
                                         {0, configured}}) {
    SCOPED_TRACE(c.level);
    ProfileWorld w;
    // Called inside Load(), after the objects are built and before they wake, so the pattern is in
    // place by the time the profile applies the stored level.
    w.configure = [&](Scene&, ProfileObjects& o) {
      for (size_t i = 0; i < 5; ++i) o.levels[i]->isAmLocked = configured[i];
    };
    w.prefs().SetInt(keys::CurrentLevel, c.level);
    w.Load();
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(w.o.levels[i]->isAmLocked, c.locked[i]) << "level " << i + 1;
    EXPECT_EQ(w.prefs().GetInt(keys::CurrentLevel), c.level) << "the stored level is kept";
  }
}

// The balance field and the top bar label of each balance key.
struct BalanceView {
  const char* key;
  // Pointer to member, so one loop can read a different balance of the same profile on each pass.
  int GameData::*field;
  const char* label;
};
// Case::balance below indexes this list, so its order matters: 0 is coins, 1 is gold, 2 is tokens.
const std::vector<BalanceView> kBalances = {{keys::Coins, &GameData::CurrentCoins, "CoinsLabel"},
                                            {keys::Gold, &GameData::CurrentGoldCoins, "GoldCoinsLabel"},
                                            {keys::Tokens, &GameData::CurrentTokens, "TokensLabel"}};

TEST(GameData, EachCurrencyOperationChangesItsOwnBalanceSavesItAndShowsItSaturatingAtTheIntLimits) {
  struct Case {
    const char* name;
    std::function<void(GameData&, int)> op;
    size_t balance;  // index into kBalances
    int start, amount, stored;
  };
  const auto incCoin = [](GameData& p, int n) { p.IncCoin(n); };
  const auto incGold = [](GameData& p, int n) { p.IncGold(n); };
  const auto incToken = [](GameData& p, int n) { p.IncToken(n); };
  const auto decCoin = [](GameData& p, int n) { p.decCoin(n); };
  const auto decGold = [](GameData& p, int n) { p.decGold(n); };
  const auto decToken = [](GameData& p, int n) { p.decToken(n); };
  // Balances may go negative (4 - 10 stores -6) but stop at the int limits instead of wrapping:
  // INT_MAX - 5 plus 10 stays at INT_MAX. In the last row 0 - INT_MIN would be one more than
  // INT_MAX, so it stores INT_MAX; negating the amount as an int would already overflow.
  const std::vector<Case> cases{
      {"IncCoin", incCoin, 0, 100, 50, 150},
      {"IncGold", incGold, 1, 4, 2, 6},
      {"IncToken", incToken, 2, 1, 1, 2},
      {"decCoin to zero", decCoin, 0, 500, 500, 0},
      {"decGold below zero", decGold, 1, 4, 10, -6},
      {"decToken below zero", decToken, 2, 0, 3, -3},
      {"IncCoin past the top", incCoin, 0, INT_MAX - 5, 10, INT_MAX},
      {"IncGold of the most", incGold, 1, INT_MAX, INT_MAX, INT_MAX},
      {"decCoin past the bottom", decCoin, 0, INT_MIN + 5, 10, INT_MIN},
      {"decGold of the most", decGold, 1, INT_MIN, INT_MAX, INT_MIN},
      {"decToken of the least", decToken, 2, 0, INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileWorld w;
    // All three balances start at 7 and then the tested one is overwritten, so an operation that
    // touches another currency shows up as something other than 7.
    for (const BalanceView& b : kBalances) w.prefs().SetInt(b.key, 7);
    const BalanceView& changed = kBalances[c.balance];
    w.prefs().SetInt(changed.key, c.start);
    w.Load();
    c.op(w.profile(), c.amount);
    for (const BalanceView& b : kBalances) {
      // Compares addresses, not contents. This works because changed and b both refer to elements
      // of kBalances; a copy of either would never match.
      const int expected = &b == &changed ? c.stored : 7;
      EXPECT_EQ(w.prefs().GetInt(b.key), expected) << b.key;
      EXPECT_EQ(w.profile().*b.field, expected) << b.key;
      EXPECT_EQ(w.Shown(b.label), std::to_string(expected)) << b.key;
    }
  }
}

TEST(GameData, AnOperationAddsToTheStoredBalanceSoNothingWrittenBesideTheProfileIsLost) {
  ProfileWorld w;
  w.prefs().SetInt(keys::Coins, 100);
  w.Load();
  // The loaded profile read 100, so adding 5 to its own field would save 105 and lose the 1000
  // written here. Starting from the store gives 1105.
  w.prefs().SetInt(keys::Coins, 1100);  // the race summary's way: straight into the store
  w.profile().IncCoin(5);
  EXPECT_EQ(w.prefs().GetInt(keys::Coins), 1105);
  EXPECT_EQ(w.profile().CurrentCoins, 1105);
}

// The 1000 gold would cover the price in every row, so the 499 and -1 rows also prove that gold is
// not counted.
TEST(GameData, CheckCoinsStatusPassesFromExactlyThePriceInSilverOnly) {
  for (const auto& [coins, affordable] : std::vector<std::pair<int, bool>>{{500, true}, {499, false}, {-1, false}}) {
    SCOPED_TRACE(coins);
    ProfileWorld w;
    w.prefs().SetInt(keys::Coins, coins);
    w.prefs().SetInt(keys::Gold, 1000);
    w.Load();
    EXPECT_EQ(w.profile().CheckCoinsStatus(500), affordable);
  }
}

// The local statistics screen's widgets, made in the scene and handed to the profile.
struct StatsScreen {
  // These pointers have no value until Build runs during w.Load(), so read them only after
  // loading.
  UILabel *bestTime, *distance, *coins, *gold, *collected, *selectedBest, *score, *season, *carName;
  std::array<UILabel*, 5> seasonBest{};
  std::array<GameObject*, 5> notAvailable{}, holder{};

  // Hands each new widget to the profile and keeps the same pointer here, so a test can read what
  // the profile wrote.
  void Build(Scene& s, GameData& p) {
    auto label = [&](const char* name) { return &s.CreateObject(name).AddComponent<UILabel>(); };
    p.BestTime_Label = bestTime = label("BestTime_Label");
    p.TotalDistance_Label = distance = label("TotalDistance_Label");
    p.Coins_Label = coins = label("Coins_Label");
    p.Gold_Label = gold = label("Gold_Label");
    p.CollectedCars_label = collected = label("CollectedCars_label");
    p.SelectedCarBestTime = selectedBest = label("SelectedCarBestTime");
    p.CarScore_Label = score = label("CarScore_Label");
    p.SeasonLabel = season = label("SeasonLabel");
    // A marker text: if it is still there after ShowLocalStats, the profile left the season label
    // alone.
    season->SetText("-");
    p.C_CarName_Label = carName = label("C_CarName_Label");
    for (size_t i = 0; i < 5; ++i) {
      // All five share one object name, so they are told apart by these pointers, not by a lookup
      // by name.
      seasonBest[i] = label("Season_besttime");
      notAvailable[i] = &s.CreateObject("ssn_NA");
      holder[i] = &s.CreateObject("ssn_Label");
    }
    p.Season_1_besttime = seasonBest[0];
    p.Season_2_besttime = seasonBest[1];
    p.Season_3_besttime = seasonBest[2];
    p.Season_4_besttime = seasonBest[3];
    p.Season_5_besttime = seasonBest[4];
    p.ssn_1_NA = notAvailable[0];
    p.ssn_2_NA = notAvailable[1];
    p.ssn_3_NA = notAvailable[2];
    p.ssn_4_NA = notAvailable[3];
    p.ssn_5_NA = notAvailable[4];
    p.ssn_1_Label = holder[0];
    p.ssn_2_Label = holder[1];
    p.ssn_3_Label = holder[2];
    p.ssn_4_Label = holder[3];
    p.ssn_5_Label = holder[4];
  }
};

TEST(GameData, LocalStatsShowTheProfileTheCurrentCarAndOnlyTheCurrentSeasonsBestTime) {
  const char* numerals[] = {"I", "II", "III", "IV", "V"};
  // 7 has no season of its own: the season label must keep its "-", and every season must show as
  // not available.
  for (int level : {1, 2, 3, 4, 5, 7}) {
    SCOPED_TRACE(level);
    ProfileWorld w;
    StatsScreen stats;
    w.configure = [&](Scene& s, ProfileObjects& o) { stats.Build(s, *o.profile); };
    const CarData& car = w.data(2);
    w.prefs().SetInt(keys::CurrentLevel, level);
    w.prefs().SetInt(keys::PlayerCarId, 2);
    w.prefs().SetInt(keys::car::Purchased(car.CarName), 1);
    w.prefs().SetInt(keys::car::Purchased(w.data(0).CarName), 1);
    // Stored 7 above the catalogue's score, so the label can match only if it shows the saved
    // score.
    w.prefs().SetInt(keys::car::Score(car.CarName), car.C_Car_Score + 7);
    w.prefs().SetString(keys::car::LastRunTime(car.CarName), "00:12:34");
    w.prefs().SetInt(keys::Coins, 1500);
    w.prefs().SetInt(keys::Gold, -3);
    for (int n = 1; n <= 5; ++n) w.prefs().SetString(keys::SeasonBestTimeText(n), "00:0" + std::to_string(n) + ":00");
    w.Load();
    w.profile().ShowLocalStats();

    EXPECT_EQ(stats.bestTime->text(), "00:12:34");
    EXPECT_EQ(stats.selectedBest->text(), "00:12:34");
    EXPECT_EQ(stats.coins->text(), "1500");
    EXPECT_EQ(stats.gold->text(), "-3");
    EXPECT_EQ(stats.collected->text(), "2");
    EXPECT_EQ(stats.score->text(), std::to_string(car.C_Car_Score + 7));
    EXPECT_EQ(stats.carName->text(), car.myName);
    // The level <= 5 test also guards the array: level 7 would read index 6 of five numerals.
    EXPECT_EQ(stats.season->text(), level <= 5 ? numerals[level - 1] : "-");
    for (int n = 1; n <= 5; ++n) {
      const auto i = static_cast<size_t>(n - 1);
      // The text is filled in for all five seasons; only the active state of the holders depends
      // on the level.
      EXPECT_EQ(stats.seasonBest[i]->text(), "00:0" + std::to_string(n) + ":00");
      EXPECT_EQ(stats.holder[i]->activeSelf(), n == level) << "season " << n;
      EXPECT_EQ(stats.notAvailable[i]->activeSelf(), n != level) << "season " << n;
    }
  }
}

TEST(GameData, TheDistanceLabelShowsTheRacedDistanceToSevenSignificantDigits) {
  // Trailing zeros are dropped, as in 4.023. Seven races show 5.632199, not 5.6322, because the
  // rounding of repeated float additions reaches the seventh digit.
  for (const auto& [races, shown] : std::vector<std::pair<int, const char*>>{
           {0, "0"}, {3, "2.4138"}, {5, "4.023"}, {7, "5.632199"}}) {
    SCOPED_TRACE(races);
    ProfileWorld w;
    StatsScreen stats;
    w.configure = [&](Scene& s, ProfileObjects& o) { stats.Build(s, *o.profile); };
    // Each race adds its distance to the stored float, as the race summary does.
    for (int r = 0; r < races; ++r)
      w.prefs().SetFloat(keys::DistanceTravel, w.prefs().GetFloat(keys::DistanceTravel) + GameData::kDistancePerRace);
    w.Load();
    w.profile().ShowLocalStats();
    EXPECT_EQ(stats.distance->text(), shown);
  }
}

}  // namespace
}  // namespace zr::test

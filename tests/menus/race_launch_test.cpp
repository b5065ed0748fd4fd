// Races from the command line fill the mission record the way the menus' launchers do, and
// the launch rules both share write what each race needs.
#include <gtest/gtest.h>

#include "menus/race_launch.h"
#include "menus/race/launch_rules.h"
#include "career/career_data.h"
#include "platform/core/random.h"
#include "platform/store/pref_store.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"
#include "profile/mission_manager.h"
#include "content/game_content.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// The accepted enemy ranges show how each type picks its car. Street and ranking draw from the
// season's five cars, so season 1 gives 0 to 4. A boss may drive any of the 25 cars, most wanted
// takes its slot id 1 to 3 as the index, and the first run has the fixed car 4.
TEST(RaceLaunch, EachRaceTypeFillsTheRecord) {
  struct Case { const char* race; const char* type; int enemyLow, enemyHigh; };
  const Case cases[] = {{"street", RaceTypes::StreetRace, 0, 4},
                        {"ranking", RaceTypes::RankingRace, 0, 4},
                        {"boss", RaceTypes::BossRace, 0, 24},
                        {"mostwanted", RaceTypes::MostWanted, 1, 3},
                        {"firstrun", RaceTypes::FirstRun, 4, 4}};
  for (const Case& c : cases) {
    test::Harness h(5, false);
    // No outcome is passed, so whether the race is winnable is left to the launch and isWin is not
    // checked here.
    RaceLaunch r = LaunchRace(h.engine(), GameContent::Shared(), c.race, std::nullopt);
    ASSERT_TRUE(r.ok) << c.race << ": " << r.error;
    EXPECT_EQ(MissionManager::RaceType, c.type);
    EXPECT_GE(MissionManager::EnemyIndex, c.enemyLow) << c.race;
    EXPECT_LE(MissionManager::EnemyIndex, c.enemyHigh) << c.race;
    EXPECT_TRUE(r.scene == SceneNames::MiamiDrag || r.scene == SceneNames::Runway) << r.scene;
  }
}

// Car ids run five to a level, so id 7 is the third car of level 2 (5 to 9) and does not fit
// season 1. The refusal has to name that level in its error text.
TEST(RaceLaunch, TheCarLevelMustMatchTheSeason) {
  test::Harness h(5, false);
  h.prefs().SetInt("Player_C_CarID", 7);  // a level 2 car
  for (const char* race : {"street", "ranking", "boss"}) {
    RaceLaunch r = LaunchRace(h.engine(), GameContent::Shared(), race, std::nullopt);
    EXPECT_FALSE(r.ok) << race;
    EXPECT_NE(r.error.find("level 2"), std::string::npos) << r.error;
  }
  // Most wanted has no level rule: the same stored car that was refused three times above is
  // accepted here.
  EXPECT_TRUE(LaunchRace(h.engine(), GameContent::Shared(), "mostwanted", std::nullopt).ok);
}

// Passing false fixes the race as lost, which shows that the gold flag follows the slot and not
// the outcome. Slot 6 is read from the stored opponent, and the launch takes one boost race, 3 to
// 2.
TEST(RaceLaunch, BossSlotsPayGoldAndUseTheQuickBoost) {
  test::Harness h(5, false);
  h.prefs().SetInt("Level_1_CurrentOponent", 6);
  h.prefs().SetInt("P_PowerBonus", 3);
  ASSERT_TRUE(LaunchRace(h.engine(), GameContent::Shared(), "boss", false).ok);
  EXPECT_TRUE(MissionManager::isGoldReward);
  EXPECT_FALSE(MissionManager::isWin);
  EXPECT_EQ(MissionManager::BossID, 6);
  EXPECT_EQ(MissionManager::EnemyIndex, GameContent::Shared().career.levels[0].bosses[6].CarsId);
  EXPECT_EQ(h.prefs().GetInt("P_PowerBonus"), 2);
}

}  // namespace
}  // namespace zr::test

namespace zr::test {
namespace {

// The launch rules alone: what each launch writes into the record, on a small roster.
class LaunchRules : public ::testing::Test {
 protected:
  // The mission record is static, so it outlives a test. Resetting before and after keeps one
  // launch's fields from satisfying the next test's checks.
  void SetUp() override {
    Harness::ResetProcessState();
    // Twenty-five cars make five levels of five. The third field cycles through A, B and C, so car
    // 7 gets 7 % 3 = 1, which is "B".
    for (int i = 0; i < 25; ++i)
      roster_.push_back({"car" + std::to_string(i), "Car " + std::to_string(i), std::string(1, char('A' + i % 3))});
    car_.id = 3;
    car_.myName = "Car 3";
    car_.engineclass = "B";
    car_.score = 100;
    car_.nitrous = 2;
    car_.vinylReward = 40;
  }
  void TearDown() override { Harness::ResetProcessState(); }

  // Each value is traceable in the record: 7 comes back as the enemy index, ride as the enemy
  // score, and the reward 2000 + k tells which slot was used. The default ride of 500 is far above
  // the player's 100.
  launch::BossSlot Slot(int k, int ride = 500) { return {k, 7, ride, "Ride", 2000 + k}; }

  Random random_{11};
  MemoryPrefStore prefs_;
  launch::Roster roster_;
  launch::PlayerCar car_;
  int enemy_ = 0;
};

// The race is winnable when the opponent's score is at most the car's 100, or when the menu
// already decided on a win. 101 is the first score that loses without the menu's help.
TEST_F(LaunchRules, StreetWithTheCarEqualToTheOpponentIsAlwaysWinnable) {
  struct Case { int opponent; bool menuWin; bool win; };
  for (const Case& c : {Case{100, false, true}, Case{101, false, false}, Case{101, true, true}, Case{99, false, true}}) {
    EXPECT_EQ(launch::FillStreet(car_, roster_, random_, 2, 2, c.opponent, 1525, c.menuWin, &enemy_), c.win);
    EXPECT_EQ(MissionManager::isWin, c.win) << c.opponent;
    EXPECT_EQ(MissionManager::EnemyCarScore, c.opponent);
    EXPECT_EQ(MissionManager::RaceType, RaceTypes::StreetRace);
    // Level 2 covers indices (2 - 1) * 5 = 5 up to 9.
    EXPECT_GE(enemy_, 5);
    EXPECT_LE(enemy_, 9);
    EXPECT_EQ(MissionManager::EnemyIndex, enemy_);
    EXPECT_EQ(MissionManager::EnemyCarName, roster_[enemy_].myName);
    EXPECT_EQ(MissionManager::NitroStage, 2);
    EXPECT_EQ(MissionManager::VinylReward, 40);
    EXPECT_EQ(MissionManager::PlayerIndex, 3);
  }
  // The higher reward starts strictly above the car's own score. An equal opponent pays the base
  // sum, while one point more adds 100 in a street race and 280 in a ranking race.
  EXPECT_EQ(launch::StreetReward(100, 100), 1525);
  EXPECT_EQ(launch::StreetReward(100, 101), 1625);
  EXPECT_EQ(launch::RankingReward(100, 100), 985);
  EXPECT_EQ(launch::RankingReward(100, 101), 1265);
}

// Level 6 would give indices 25 to 29, past the end of the 25-car roster, so no draw may happen.
// Both values start at 17, a car no level 1 draw could give, which makes any change visible.
TEST_F(LaunchRules, ALevelOutsideTheFiveDrawsNoOpponentCar) {
  MissionManager::EnemyIndex = 17;
  enemy_ = 17;
  launch::FillStreet(car_, roster_, random_, 6, 6, 100, 1525, false, &enemy_);
  EXPECT_EQ(enemy_, 17);
  EXPECT_EQ(MissionManager::EnemyIndex, 17);
}

TEST_F(LaunchRules, OnlyGoldSlotsAndTheThirdCriminalPayGoldAndEveryLaunchSetsTheFlag) {
  for (int k = 0; k < kBossSlots; ++k) {
    // Starting from the opposite value proves both directions: slot 2 must turn false into true,
    // and slot 1 must turn true into false.
    MissionManager::isGoldReward = !launch::IsGoldBossSlot(k);  // a stale flag of the other kind
    launch::FillBoss(car_, Slot(k), false, 1, 1, k, prefs_);
    EXPECT_EQ(MissionManager::isGoldReward, k == 2 || k == 6 || k == 9) << k;
    EXPECT_EQ(MissionManager::BossID, k);
  }
  // The slot's first field stays 2 while the id argument runs from 1 to 3, so the gold flag must
  // come from the argument.
  const launch::CriminalSlot criminal{2, 1500, 7};
  for (int id = 1; id <= 3; ++id) {
    MissionManager::isGoldReward = id != 3;
    ASSERT_TRUE(launch::FillMostWanted(car_, roster_, 1, id, &criminal, &enemy_));
    EXPECT_EQ(MissionManager::isGoldReward, id == 3) << id;
  }
  MissionManager::isGoldReward = true;  // a lost boss race of slot 9 left it set
  launch::FillStreet(car_, roster_, random_, 1, 1, 100, 1525, false, &enemy_);
  EXPECT_FALSE(MissionManager::isGoldReward);
  MissionManager::isGoldReward = true;
  launch::FillRanking(car_, roster_, random_, 1, 1, 985, false, &enemy_);
  EXPECT_FALSE(MissionManager::isGoldReward);
}

// Slot 0 of season 1 wins even against 5000. The same slot in season 2, or slot 1 in season 1,
// loses against that score. Elsewhere a win needs an equal or weaker opponent, as with 100 against
// 100, or the menu's own win.
TEST_F(LaunchRules, BossSlotZeroOfSeasonOneIsWinnableWithAnyCar) {
  struct Case { int k; int season; int ride; bool win; bool expected; };
  const Case cases[] = {{0, 1, 5000, false, true}, {0, 2, 5000, false, false}, {1, 1, 5000, false, false},
                        {3, 2, 100, false, true}, {3, 2, 5000, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(launch::FillBoss(car_, Slot(c.k, c.ride), c.win, c.season, c.season, c.k, prefs_), c.expected)
        << c.k << " " << c.season;
    EXPECT_EQ(MissionManager::isWin, c.expected);
    EXPECT_EQ(MissionManager::EnemyIndex, 7);
    EXPECT_EQ(MissionManager::EnemyCarScore, c.ride);
    EXPECT_EQ(MissionManager::EnemyCarCategory, "B");  // the player's own class
    EXPECT_EQ(MissionManager::RaceReward, 2000 + c.k);
  }
}

TEST_F(LaunchRules, OnlyABossLaunchUsesAQuickBoostRace) {
  prefs_.SetInt(keys::PowerBonus, 3);
  const launch::CriminalSlot criminal{1, 1500, 4};
  launch::FillStreet(car_, roster_, random_, 1, 1, 100, 1525, false, &enemy_);
  launch::FillRanking(car_, roster_, random_, 1, 1, 985, false, &enemy_);
  launch::FillMostWanted(car_, roster_, 1, 1, &criminal, &enemy_);
  EXPECT_EQ(prefs_.GetInt(keys::PowerBonus), 3);
  launch::FillBoss(car_, Slot(0), false, 1, 1, 0, prefs_);
  EXPECT_EQ(prefs_.GetInt(keys::PowerBonus), 2);
  // With no boost left the count stays at 0 and must not go to -1.
  prefs_.SetInt(keys::PowerBonus, 0);
  launch::FillBoss(car_, Slot(0), false, 1, 1, 0, prefs_);
  EXPECT_EQ(prefs_.GetInt(keys::PowerBonus), 0);
}

// A refused id has to leave the record as it was, so the type and enemy index are preset to values
// that a most-wanted launch would replace.
TEST_F(LaunchRules, AMostWantedLaunchOutsideTheThreeSlotsDoesNothing) {
  const launch::CriminalSlot criminal{2, 1800, 9};
  MissionManager::RaceType = RaceTypes::StreetRace;
  MissionManager::EnemyIndex = 12;
  for (int id : {0, 4, -1}) {
    EXPECT_FALSE(launch::FillMostWanted(car_, roster_, 1, id, &criminal, &enemy_)) << id;
    EXPECT_EQ(MissionManager::RaceType, RaceTypes::StreetRace);
    EXPECT_EQ(MissionManager::EnemyIndex, 12);
  }
  // Season 4 is recorded but does not shift the car: the index is 2, not one of 15 to 19.
  ASSERT_TRUE(launch::FillMostWanted(car_, roster_, 4, 2, &criminal, &enemy_));
  EXPECT_EQ(MissionManager::RaceType, RaceTypes::MostWanted);
  EXPECT_EQ(MissionManager::EnemyIndex, 2);
  // The name is the first field of the roster entry, "car2", and not the second, "Car 2".
  EXPECT_EQ(MissionManager::EnemyCarName, "car2");
  EXPECT_EQ(MissionManager::OponentAvtar, "criminal_9");
  EXPECT_EQ(MissionManager::RaceReward, 1800);
  EXPECT_EQ(MissionManager::SelectedSeason, 4);
  EXPECT_TRUE(MissionManager::isWin);
}

TEST_F(LaunchRules, BandZeroAndASuggestedUpgradeDecideWithoutADraw) {
  // The copy keeps the generator's state from before the two calls. If either call drew a number,
  // the next values of the two generators would differ.
  Random copy = random_;
  EXPECT_TRUE(launch::BossWinDraw(random_, 0, true));
  EXPECT_FALSE(launch::BossWinDraw(random_, 2, true));
  EXPECT_EQ(random_.NextU64(), copy.NextU64());
  // Bands 1-3 win 6, 4 and 3 times in 18.
  for (int band = 1; band <= 3; ++band) {
    int wins = 0;
    for (int i = 0; i < 1800; ++i) wins += launch::BossWinDraw(random_, band, false) ? 1 : 0;
    // Out of 1800 tries, 6/18 gives 600, 4/18 gives 400 and 3/18 gives 300. The standard deviation
    // is at most 20, so the tolerance of 80 is four deviations or more.
    const int expected = band == 1 ? 600 : band == 2 ? 400 : 300;
    EXPECT_NEAR(wins, expected, 80) << band;
  }
}

TEST_F(LaunchRules, AboutHalfTheRacesAreOnEachScene) {
  int game = 0;
  // A fair pick gives 500 of 1000 with a deviation of about 16, so the bounds lie more than four
  // deviations out.
  for (int i = 0; i < 1000; ++i) game += launch::PickRaceScene(random_, "Miami_Drag", "Runway") == "Miami_Drag";
  EXPECT_GT(game, 430);
  EXPECT_LT(game, 570);
}

// A level marked finished has no opponent left, so the launch must fail with a reason instead of
// racing a stored or default slot.
TEST(RaceLaunch, AFinishedLevelHasNoBossToRace) {
  test::Harness h(5, false);
  h.prefs().SetInt("isLevel_1_finished", 1);
  RaceLaunch r = LaunchRace(h.engine(), GameContent::Shared(), "boss", std::nullopt);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("finished"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace zr::test

// Races from the command line fill the mission record the way the menus' launchers do.
#include <gtest/gtest.h>

#include "menus/race_launch.h"
#include "profile/scene_flow.h"
#include "profile/mission_manager.h"
#include "content/game_content.h"
#include "support/harness.h"

namespace zr::test {
namespace {

TEST(RaceLaunch, EachRaceTypeFillsTheRecord) {
  struct Case { const char* race; const char* type; int enemyLow, enemyHigh; };
  const Case cases[] = {{"street", RaceTypes::StreetRace, 0, 4},
                        {"ranking", RaceTypes::RankingRace, 0, 4},
                        {"boss", RaceTypes::BossRace, 0, 24},
                        {"mostwanted", RaceTypes::MostWanted, 1, 3},
                        {"firstrun", RaceTypes::FirstRun, 4, 4}};
  for (const Case& c : cases) {
    test::Harness h(5, false);
    RaceLaunch r = LaunchRace(h.engine(), GameContent::Shared(), c.race, std::nullopt);
    ASSERT_TRUE(r.ok) << c.race << ": " << r.error;
    EXPECT_EQ(MissionManager::RaceType, c.type);
    EXPECT_GE(MissionManager::EnemyIndex, c.enemyLow) << c.race;
    EXPECT_LE(MissionManager::EnemyIndex, c.enemyHigh) << c.race;
    EXPECT_TRUE(r.scene == SceneNames::MiamiDrag || r.scene == SceneNames::Runway) << r.scene;
  }
}

TEST(RaceLaunch, TheCarLevelMustMatchTheSeason) {
  test::Harness h(5, false);
  h.prefs().SetInt("Player_C_CarID", 7);  // a level 2 car
  for (const char* race : {"street", "ranking", "boss"}) {
    RaceLaunch r = LaunchRace(h.engine(), GameContent::Shared(), race, std::nullopt);
    EXPECT_FALSE(r.ok) << race;
    EXPECT_NE(r.error.find("level 2"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(LaunchRace(h.engine(), GameContent::Shared(), "mostwanted", std::nullopt).ok);
}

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

// A whole career on the autoplay driver, from a fresh store through the real menu scene: the
// tutorial, street races for the money, a car bought and upgraded, and level 1's ten bosses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "content/game_content.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"
#include "support/harness.h"

namespace zr::test {
namespace {

struct Career : ::testing::Test {
  Harness h{7};
  int drivers = 0;

  // Spawns a driver that taps its way to `count` races of kind `race` and waits for it.
  Autoplay* Spawn(const char* race, int count, std::optional<bool> win) {
    Autoplay* driver = nullptr;
    h.engine().persistentScene().Spawn("Autoplay" + std::to_string(drivers++), [&](GameObject& g) {
      driver = &g.AddComponent<Autoplay>();
      driver->menuRace = race;
      driver->racesWanted = count;
      driver->win = win;
      driver->seed = 11;
    });
    return driver;
  }
  std::vector<RaceReport> Drive(const char* race, int count, std::optional<bool> win) {
    Autoplay* driver = Spawn(race, count, win);
    EXPECT_TRUE(h.RunUntil([&] { return driver->finished(); }, 90.0 * count, race));
    EXPECT_FALSE(driver->failed()) << driver->failure();
    return driver->reports();
  }
  int Coins() { return h.prefs().GetInt(keys::Coins); }
};

TEST_F(Career, FromAFreshStoreToLevelTwo) {
  const CarData& bought = GameContent::Shared().catalog.cars[1];
  h.Load(SceneNames::Garage);

  std::vector<RaceReport> tutorial = Drive("firstrun", 1, std::nullopt);
  ASSERT_EQ(tutorial.size(), 1u);
  EXPECT_EQ(tutorial[0].raceType, RaceTypes::FirstRun);
  EXPECT_TRUE(tutorial[0].won);
  EXPECT_EQ(h.prefs().GetInt(keys::isFirstRun), 0);

  // Street wins until the second car and an upgrade are affordable; the first leg also passes
  // the assistant and the garage it opens.
  for (int leg = 0; leg < 12 && Coins() < bought.Price + 3000; ++leg) {
    std::vector<RaceReport> street = Drive("street", 1, true);
    ASSERT_FALSE(street.empty());
    EXPECT_TRUE(street.back().won);
    EXPECT_GT(street.back().coinsAfter, street.back().coinsBefore);
  }
  ASSERT_GE(Coins(), bought.Price + 3000);
  EXPECT_EQ(h.prefs().GetInt(keys::isAssistantAppeared), 1);

  // Buy the showroom's next car with coins and make it the current one.
  h.RunFor(1.0);
  ASSERT_TRUE(h.Click("BackButton.RaceMenu"));
  h.RunFor(0.5);
  ASSERT_TRUE(h.Click("ShowCarDealer"));
  h.RunFor(0.5);
  for (int i = 0; i < 30 && !h.FindNamed("PurchaseCar.Silver")->activeInHierarchy(); ++i) {
    ASSERT_TRUE(h.Click("NextCar.ShowRoom"));
    h.RunFor(0.3);
  }
  const int before = Coins();
  ASSERT_TRUE(h.Click("PurchaseCar.Silver"));
  h.RunFor(0.5);
  EXPECT_EQ(h.prefs().GetInt(keys::car::Purchased(bought.CarName)), 1);
  EXPECT_EQ(Coins(), before - bought.Price);
  ASSERT_TRUE(h.Click("SelectCar"));
  h.RunFor(0.5);
  EXPECT_EQ(h.prefs().GetInt(keys::PlayerCarId), 1);

  // One upgrade of the new car.
  const int score = h.prefs().GetInt(keys::car::Score(bought.CarName));
  ASSERT_TRUE(h.Click("ShowUpgradesMenu"));
  h.RunFor(0.5);
  const int beforeUpgrade = Coins();
  ASSERT_TRUE(h.Click("UpgradeCar"));
  h.RunFor(0.5);
  EXPECT_LT(Coins(), beforeUpgrade);
  EXPECT_GT(h.prefs().GetInt(keys::car::Score(bought.CarName)), score);

  // From the upgrade screen, back through the menus to the race menu and its boss card.
  std::vector<RaceReport> bosses = Drive("boss", 10, true);
  ASSERT_EQ(bosses.size(), 10u);
  for (const RaceReport& r : bosses) {
    EXPECT_EQ(r.raceType, RaceTypes::BossRace);
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.playerCar, bought.myName);
  }
  EXPECT_EQ(h.prefs().GetInt(keys::LevelFinished(1)), 1);
  EXPECT_EQ(h.prefs().GetInt(keys::CurrentLevel), 2);
}

// A returning player whose car is of another level than the season the race menu opens on.
TEST_F(Career, TheChangeCarPromptStopsTheDriverWithItsLevel) {
  h.prefs().SetInt(keys::isFirstRun, 0);
  h.prefs().SetInt(keys::isAssistantAppeared, 1);
  h.prefs().SetInt(keys::CurrentLevel, 2);
  h.Load(SceneNames::Garage);
  Autoplay* driver = nullptr;
  h.engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) {
    driver = &g.AddComponent<Autoplay>();
    driver->menuRace = "street";
  });
  ASSERT_TRUE(h.RunUntil([&] { return driver->finished(); }, 40.0, "the prompt"));
  EXPECT_EQ(driver->exitCode(), 3);
  EXPECT_NE(driver->failure().find("change-car"), std::string::npos) << driver->failure();
  EXPECT_NE(driver->failure().find('2'), std::string::npos) << driver->failure();
  EXPECT_TRUE(driver->reports().empty());
}

// The win flag given replaces the sub-menu's draw, both ways, and only for the race asked for:
// the tutorial on the way is won whatever was asked.
TEST_F(Career, TheWinFlagOverridesTheDrawOfTheRaceAskedFor) {
  h.Load(SceneNames::Garage);
  Autoplay* driver = Spawn("street", 1, false);
  ASSERT_TRUE(h.RunUntil([&] { return driver->reports().size() == 1; }, 90.0, "the tutorial"));
  // A lost draw makes the rival one step faster in each gear: a perfect run may still beat it.
  driver->style = DriveStyle::Late;
  ASSERT_TRUE(h.RunUntil([&] { return driver->finished(); }, 90.0, "the street race"));
  const std::vector<RaceReport> lost = driver->reports();
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0].raceType, RaceTypes::FirstRun);
  EXPECT_TRUE(lost[0].won);
  EXPECT_EQ(lost[1].raceType, RaceTypes::StreetRace);
  EXPECT_FALSE(lost[1].won);
  std::vector<RaceReport> won = Drive("ranking", 1, true);
  ASSERT_EQ(won.size(), 1u);
  EXPECT_TRUE(won[0].won);
}

}  // namespace
}  // namespace zr::test

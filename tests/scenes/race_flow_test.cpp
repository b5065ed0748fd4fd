// Whole races through the real race scene, driven by the autoplay driver pressing real controls.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/autoplay.h"
#include "menus/race_launch.h"
#include "menus/loading.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_button.h"
#include "profile/mission_manager.h"
#include "race/finish/finish_line.h"
#include "content/game_content.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Plays whole races with an Autoplay driver whose style decides the result, then checks the pay,
// flags and saved keys they leave behind. Start launches a race as a menu would, puts the driver
// in the persistent scene and loads the race; RunToMenu waits until the driver reports that it is
// done. Results are read from the driver's report, the saved keys and MissionManager's static
// fields. Seconds turns a clock text into a number so that times can be compared: 0:12:5 becomes
// 12.5.
double Seconds(const std::string& timerText) {
  int m = 0, s = 0, t = 0;
  std::sscanf(timerText.c_str(), "%d:%d:%d", &m, &s, &t);
  return m * 60 + s + t / 10.0;
}

struct RaceFlow : ::testing::Test {
  // Held by pointer so that a test can replace it and begin again with an empty profile. `driver`
  // points into the harness's persistent scene, so Start must run again after a replacement.
  std::unique_ptr<test::Harness> h = std::make_unique<test::Harness>(7);
  Autoplay* driver = nullptr;

  void SetUp() override {
    Loading::Reset();
    // SetUp runs once per test, so a test that builds its own harness has to set this key again.
    h->prefs().SetInt("isTutorial", 1);  // a returning player, unless a test says otherwise
  }
  const CarData& Car(int id) { return GameContent::Shared().catalog.cars[static_cast<size_t>(id)]; }

  // Launches the race as its menu would and loads the race scene with the driver aboard.
  void Start(DriveStyle style, const std::string& race, std::optional<bool> win, bool retry = false) {
    // `win` is left empty for the first run and the ranking race, where the test does not dictate
    // the flag.
    RaceLaunch launch = LaunchRace(h->engine(), GameContent::Shared(), race, win);
    ASSERT_TRUE(launch.ok) << launch.error;
    // The persistent scene survives scene loads, so the driver lasts through a retry and can still
    // be asked for its report back in the menu scene.
    GameObject& o = h->engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) {
      auto& a = g.AddComponent<Autoplay>();
      a.style = style;
      a.retryOnce = retry;
    });
    driver = o.GetComponent<Autoplay>();
    h->Load(launch.scene);
  }
  void RunToMenu() { ASSERT_TRUE(h->RunUntil([&] { return driver->finished(); }, 240, "the return to the menu scene")); }
  // An object that the current scene does not have counts as hidden, so this can be polled across
  // scene changes.
  bool Shown(const char* name) { return h->engine().Find(name) && h->engine().Find(name)->activeInHierarchy(); }
};

TEST_F(RaceFlow, PerfectDriverWinsIsPaidAndProgresses) {
  // Starts above zero, so the final check shows that the pay is added to the balance and does not
  // replace it.
  const int coins = 500;
  h->prefs().SetInt("Coins", coins);
  Start(DriveStyle::Perfect, "street", true);
  RunToMenu();
  const RaceReport& r = driver->report();
  EXPECT_TRUE(r.won);
  EXPECT_TRUE(r.perfectStart);
  EXPECT_EQ(r.perfectShifts, 4);
  EXPECT_GE(Seconds(r.raceTime), 10.0);
  EXPECT_LE(Seconds(r.raceTime), 16.0);
  const int vinyl = Car(0).vinyls[0].RewardMoney;
  // The bonuses are 30 for the perfect start and 15 for each of four perfect shifts, 90 in all, on
  // top of the vinyl's reward and the race reward.
  EXPECT_EQ(r.overallScore, vinyl + MissionManager::RaceReward + 30 + 4 * 15);
  EXPECT_EQ(h->prefs().GetInt("Coins"), coins + r.overallScore);
  EXPECT_EQ(h->prefs().GetInt("isStreetRacePlayed"), 1);
  EXPECT_EQ(h->prefs().GetString("Car+" + Car(0).myName + "_LastRunTime"), r.raceTime);
  EXPECT_EQ(h->prefs().GetString("Season_1_BesttimeString"), r.raceTime);
  EXPECT_FLOAT_EQ(h->prefs().GetFloat("DistanceTravel"), 0.8046f);
  EXPECT_TRUE(MissionManager::isRacemenu);
  EXPECT_EQ(h->engine().activeScene()->name(), "Garage");
}

TEST_F(RaceFlow, LateDriverHasEveryJudgementLate) {
  Start(DriveStyle::Late, "street", true);
  // Stops at the summary instead of the menu, because the shift button can be checked only while
  // the race scene is loaded.
  ASSERT_TRUE(h->RunUntil([&] { return Shown("GameStats"); }, 120, "the summary"));
  EXPECT_FALSE(MissionManager::isPerfectStart);
  EXPECT_EQ(MissionManager::perfectShifts, 0);
  EXPECT_FALSE(Shown("ShiftButton")) << "the top gear hides the shift button";
}

TEST_F(RaceFlow, OpponentFirstThenPlayerIsALossWithTheFullRunTimed) {
  Start(DriveStyle::Idle, "street", true);
  auto& finish = h->Get<FinishLine>("FinishLine");
  // The result is settled when the opponent crosses, while the player is still on the track; the
  // checks that follow look at that gap.
  ASSERT_TRUE(h->RunUntil([&] { return finish.RaceResult == "Lose"; }, 120, "the opponent crossing"));
  EXPECT_FALSE(Shown("LoseSprite")) << "the result shows only when the player arrives";
  EXPECT_FALSE(MissionManager::RaceTime.has_value());
  const double opponentAt = h->time().time;
  ASSERT_TRUE(h->RunUntil([&] { return Shown("GameStats"); }, 200, "the summary"));
  EXPECT_FALSE(MissionManager::isRaceWon);
  EXPECT_FALSE(MissionManager::isPerfectStart) << "an untouched pedal gives no launch judgement";
  ASSERT_TRUE(MissionManager::RaceTime);
  // The game clock and the race timer do not start together, so 12 seconds are allowed between
  // them: an opponent crossing at 25.0 requires a player time above 13.0.
  EXPECT_GT(Seconds(*MissionManager::RaceTime), opponentAt - 12.0);
  EXPECT_TRUE(Shown("Retry"));
  // The key may be missing or present with 0; either way a loss has recorded no best time.
  EXPECT_FALSE(h->prefs().HasKey("Season_1_Besttime") && h->prefs().GetInt("Season_1_Besttime") != 0);
}

TEST_F(RaceFlow, RetryAfterALossRunsTheRaceAgainAndKeepsABossRacesWinFlag) {
  Start(DriveStyle::Idle, "boss", false, /*retry=*/true);
  // Read after Start, so the first race's own load is already counted and only the three later
  // ones remain.
  const int loadsBefore = h->engine().sceneLoadCount();
  RunToMenu();
  EXPECT_EQ(driver->races(), 2);
  EXPECT_FALSE(MissionManager::isWin) << "a boss race keeps its win flag on retry";
  // Race, retried race, loader, menu.
  EXPECT_EQ(h->engine().sceneLoadCount() - loadsBefore, 3);
}

TEST_F(RaceFlow, NitrousButtonFollowsTheNitrousStage) {
  Start(DriveStyle::Perfect, "street", true);
  // The shift button marks the moment when the nitrous button would show too, so its absence is
  // checked only then.
  ASSERT_TRUE(h->RunUntil([&] { return Shown("ShiftButton"); }, 60, "the launch"));
  EXPECT_FALSE(Shown("NosButton")) << "stage 0: no nitrous button";

  h = std::make_unique<test::Harness>(7);
  // The new harness has its own saved keys, so the tutorial key and the nitrous stage are written
  // before the second launch.
  h->prefs().SetInt("isTutorial", 1);
  h->prefs().SetInt("Car_" + Car(0).CarName + "_Nitrous_StageLevel", 2);
  Start(DriveStyle::Perfect, "street", true);
  ASSERT_TRUE(h->RunUntil([&] { return Shown("ShiftButton"); }, 60, "the launch"));
  EXPECT_TRUE(Shown("NosButton"));
  ASSERT_TRUE(h->RunUntil([&] { return !Shown("NosButton"); }, 30, "the nitrous burning out"));
}

TEST_F(RaceFlow, FirstRunRaceSetsTheFlagsAndReturnsWithoutASummary) {
  struct Case { DriveStyle style; int firstRun; int failed; };
  // A win ends the first run, leaving both keys at 0. A loss keeps isFirstRun at 1 and also sets
  // the failed key to 1, which makes the menu scene show its failed panel.
  for (Case c : {Case{DriveStyle::Perfect, 0, 0}, Case{DriveStyle::Idle, 1, 1}}) {
    h = std::make_unique<test::Harness>(3);
    h->prefs().SetInt("isTutorial", 1);
    h->prefs().SetInt("isFirstRun", 1);
    Start(c.style, "firstrun", std::nullopt);
    bool summaryShown = false;
    ASSERT_TRUE(h->RunUntil([&] {
      // Collected while the race runs, because a summary that came and went would be missed by one
      // check at the end.
      summaryShown |= Shown("GameStats");
      return driver->finished();
    }, 240, "the return to the menu scene"));
    EXPECT_FALSE(summaryShown);
    EXPECT_EQ(h->prefs().GetInt("isFirstRun"), c.firstRun);
    EXPECT_EQ(h->prefs().GetInt("isFirstRunFailed"), c.failed);
    // The menu scene's car records create every last-run key with the empty clock; none holds a time.
    for (const auto& [key, value] : h->prefs().values()) {
      if (key.find("_LastRunTime") == std::string::npos) continue;
      EXPECT_EQ(value, PrefValue(std::string("00:00:00"))) << key;
    }
  }
}

TEST_F(RaceFlow, TutorialFreezesTheRaceUntilAcknowledged) {
  // Undoes what SetUp wrote, so the race treats the player as new and shows the tutorial.
  h->prefs().DeleteKey("isTutorial");
  Start(DriveStyle::Perfect, "street", true);
  ASSERT_TRUE(h->RunUntil([&] { return Shown("Step_1"); }, 30, "the first tutorial panel"));
  EXPECT_EQ(h->time().timeScale, 0.0f);
  // Time stands still at each panel, so the race can finish only if the driver acknowledges them.
  RunToMenu();
  EXPECT_EQ(h->prefs().GetInt("isTutorial"), 1);
  EXPECT_TRUE(driver->report().won);
}

TEST_F(RaceFlow, PauseByButtonAndByTheAppThenLeaveWithoutPay) {
  Start(DriveStyle::Idle, "street", true);
  h->RunFor(2.0);
  ScriptedInput& input = h->engine().Get<ScriptedInput>();
  ASSERT_TRUE(input.ClickObject(h->Object("PauseButton")));
  h->RunFrames(2);
  EXPECT_TRUE(Shown("PauseMenu"));
  EXPECT_EQ(h->time().timeScale, 0.0f);
  ASSERT_TRUE(Shown("HouseAdScreen")) << "pausing shows the interstitial";
  // The ad comes up with the pause menu, so it is closed before Resume is clicked.
  ASSERT_TRUE(input.ClickObject(*h->Object("HouseAdScreen").FindChild("Panel/Close")));
  h->RunFrames(3);
  ASSERT_TRUE(input.ClickObject(*h->Object("PauseMenu").FindChild("Card/Resume")));
  h->RunFrames(2);
  EXPECT_FALSE(Shown("PauseMenu"));
  EXPECT_EQ(h->time().timeScale, 1.0f);

  // Leaving and returning happen with no frame between them, so the pause must outlast the return
  // by itself.
  h->engine().SetApplicationPaused(true);
  h->engine().SetApplicationPaused(false);
  h->RunFrames(5);
  EXPECT_TRUE(Shown("PauseMenu")) << "back in the app, the pause menu is still up";
  EXPECT_EQ(h->time().timeScale, 0.0f);

  ASSERT_TRUE(input.ClickObject(*h->Object("PauseMenu").FindChild("Card/MainMenu")));
  h->RunFrames(2);
  ASSERT_TRUE(Shown("Prompt"));
  ASSERT_TRUE(input.ClickObject(*h->Object("Prompt").FindChild("Card/Yes")));
  ASSERT_TRUE(h->RunUntil([&] { return h->engine().activeScene()->name() == "Garage"; }, 10, "the menu scene"));
  // The race was left while frozen, so the time scale must be restored or the menu scene would
  // stand still.
  EXPECT_EQ(h->time().timeScale, 1.0f);
  EXPECT_EQ(h->prefs().GetInt("Coins"), 0);
  EXPECT_FALSE(MissionManager::isRacemenu);
}

TEST_F(RaceFlow, SameSeedSameRace) {
  auto run = [&] {
    // A new harness for each run resets the seed and the profile, so money or records from the
    // first race cannot change the second.
    h = std::make_unique<test::Harness>(21);
    h->prefs().SetInt("isTutorial", 1);
    Start(DriveStyle::Good, "ranking", std::nullopt);
    RunToMenu();
    return driver->report().ToJson();
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace zr::test

// The race menu through its real builder: what each launcher puts into the mission record, the
// prompts, the gold flag, the quick boost, the scene draw, and stored values that must not index
// outside the five seasons.
#include <gtest/gtest.h>

#include <string>

#include "career/my_boss_specifications.h"
#include "career/oponent_lock_behaviour.h"
#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "menus/mostwanted/criminal_details.h"
#include "menus/race/boss_race_sub_menu_behaviour.h"
#include "menus/race/race_menu_behaviour.h"
#include "platform/core/engine.h"
#include "profile/mission_manager.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/menu/race_menu.h"
#include "scenes/ui_build.h"
#include "support/harness.h"

namespace zr::test {
namespace {

const GameContent& Content() { return GameContent::Shared(); }
// The car's name is what its saved score is keyed by. The id indexes the catalogue without a range
// check, so it must be a real car id.
const std::string& CarKey(int id) { return Content().catalog.cars[static_cast<std::size_t>(id)].CarName; }

// The race menu and the profile objects on a canvas, with a menu manager that holds the prompts
// and positions (its object stays inactive, so its own start sequence stays out of the way).
class RaceMenu : public ::testing::Test {
 protected:
  // Nothing is built here: the lambda is stored and runs at each load of the scene. A test that
  // loads the scene again gets new objects, and the builder points profile_, manager_, screen_ and
  // bossSub_ at them. Before the first load those pointers are not usable.
  void SetUp() override {
    h_.engine().RegisterScene("RaceMenuFixture", [this](Scene& s) {
      GameObject& canvas = build::Canvas(s, "Canvas", 0);
      GameObject& menues = build::Fill(s, canvas, "Menues");
      profile_ = BuildProfileObjects(s, Content(), canvas);
      GameObject& m = s.CreateObject("MenuManagerFixture");
      m.SetActive(false);
      manager_ = &m.AddComponent<MenuManager>();
      manager_->datamanager = profile_.profile;
      manager_->carmanager = profile_.catalogue;
      GameObject& popUps = build::Fill(s, canvas, "PopUps");
      // The profile objects and the manager must exist by now, because the race menu is handed
      // pointers to both.
      screen_ = BuildRaceMenu({&s, &Content(), &profile_, manager_, &menues, nullptr, nullptr, &popUps});
      // The most-wanted slots, as the launcher reads them.
      GameObject& criminals = s.CreateObject("CriminalsFixture");
      criminals.SetActive(false);
      // The loop walks the addresses of the three slot pointers, so one body can both recognise
      // the slot and fill it. Comparing addresses gives the id, and sprite and reward follow from
      // it: slot 3 gets sprite 13 and reward 3000.
      for (CriminalDetails** slot : {&screen_.racemenu->criminal_1, &screen_.racemenu->criminal_2,
                                     &screen_.racemenu->criminal_3}) {
        CriminalDetails& c = criminals.AddComponent<CriminalDetails>();
        c.myID = slot == &screen_.racemenu->criminal_1 ? 1 : slot == &screen_.racemenu->criminal_2 ? 2 : 3;
        c.myspriteID = c.myID + 10;
        c.myReward = 1000 * c.myID;
        *slot = &c;
      }
      // The two prompts are found by name, so this has to come after the race menu is built.
      manager_->ChangeCarPopUp = s.engine().Find("ChangeCarPopUp");
      manager_->UpgradeReqPopUp = s.engine().Find("UpgradeReqPopUp");
      // The manager must hold the very panels of the built screen. Otherwise the menu would switch
      // one set while the tests look at another.
      manager_->MenuRace = screen_.MenuRace;
      manager_->BossRaceMenu = screen_.BossRaceMenu;
      manager_->StreetRaceMenu = screen_.StreetRaceMenu;
      manager_->RankingMenu = screen_.RankingMenu;
      manager_->MostwantedMenu = screen_.MostwantedMenu;
      manager_->RaceSubMenu = screen_.RaceSubMenu;
      GameObject& main = build::Fill(s, menues, "MainMenu");
      UIButton& race = build::Button(s, main, "Race", {{0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}}, "RACE");
      AddGameButton(race, GameButtonBehaviour::MyButton::Race, screen_, manager_, &main);
      manager_->MainMenu = &main;
      // The second boss card starts inactive and shares profile, catalogue, levels and ladder with
      // the race menu, so a launch from either works on the same data.
      GameObject& sub = s.CreateObject("BossSubMenu");
      sub.SetActive(false);
      bossSub_ = &sub.AddComponent<BossRaceSubMenuBehaviour>();
      bossSub_->menumanager = manager_;
      bossSub_->datamanager = profile_.profile;
      bossSub_->carsmanager = profile_.catalogue;
      bossSub_->MyLevel_Details = profile_.levels;
      bossSub_->OponentsSpriteHandler = screen_.ladder;
    });
  }

  // Opens the race menu as the main menu's race button does.
  RaceMenuBehaviour& Open() {
    // Each load runs the builder again, so references from an earlier call no longer point at the
    // current menu. Tests store their preferences before this call, so that the menu opens with
    // them.
    h_.Load("RaceMenuFixture");
    // One frame passes with the scene loaded before the race panel is switched on, and another
    // after it, so the panel's opening code has run when the caller looks.
    h_.RunFrames(1);
    screen_.MenuRace->SetActive(true);
    h_.RunFrames(1);
    return *screen_.racemenu;
  }
  void SetCar(int id, int score) {
    // The score is saved under the key of this car and not under a common one, so the id and the
    // score have to be set together.
    h_.prefs().SetInt(keys::PlayerCarId, id);
    h_.prefs().SetInt(keys::car::Score(CarKey(id)), score);
  }
  void OpenBoss() {
    // A failed ASSERT leaves just this helper and not the calling test, which then goes on with
    // the boss card closed.
    ASSERT_TRUE(h_.Click("BossRace"));
    h_.RunFrames(1);
  }
  // The loader target is static and keeps its value after a launch. A check that nothing was
  // launched therefore has to come before the first launch since the last reset.
  bool Launched() const { return SceneFlow::LoaderTarget == SceneNames::MiamiDrag || SceneFlow::LoaderTarget == SceneNames::Runway; }

  Harness h_{3};
  ProfileObjects profile_;
  MenuManager* manager_ = nullptr;
  BossRaceSubMenuBehaviour* bossSub_ = nullptr;
  RaceMenuScreen screen_;
};

TEST_F(RaceMenu, TheMainMenusRaceButtonOpensTheStreetRaceAndTheBossButtonTheBossCard) {
  h_.Load("RaceMenuFixture");
  h_.RunFrames(1);
  // The manager's own start sequence does not run in this fixture, so the current menu is set by
  // hand. It is what recentmenuindex must hold after the click.
  manager_->currentmenuindex = MenuIndex::atMainMenu;
  ASSERT_TRUE(h_.Click("Race"));
  h_.RunFor(0.2);
  EXPECT_FALSE(manager_->MainMenu->activeSelf());
  EXPECT_TRUE(screen_.StreetRaceMenu->activeInHierarchy());
  EXPECT_TRUE(screen_.TopTimer->activeInHierarchy());
  EXPECT_EQ(manager_->currentmenuindex, MenuIndex::atRaceMenu);
  EXPECT_EQ(manager_->recentmenuindex, MenuIndex::atMainMenu);
  // Opening the street race must leave an opponent score in the store, although none was set here.
  EXPECT_TRUE(h_.prefs().HasKey(keys::StreetRaceScore));
  ASSERT_TRUE(h_.Click("BossRace"));
  EXPECT_TRUE(screen_.BossRaceMenu->activeInHierarchy());
  EXPECT_FALSE(screen_.StreetRaceMenu->activeInHierarchy());
  EXPECT_EQ(manager_->currentmenuindex, MenuIndex::atBossRaceMenu);
  EXPECT_EQ(h_.Text("BossRaceMenu/OponentName"), "Dara Quill");
  // Progress is shown counting from 1, so the first slot, 0, reads "1".
  EXPECT_EQ(h_.Text("BossRaceMenu/CurrentProgress"), "1");
  ASSERT_TRUE(h_.Click("StreetRace"));
  EXPECT_TRUE(screen_.StreetRaceMenu->activeInHierarchy());
  EXPECT_FALSE(screen_.BossRaceMenu->activeInHierarchy());
  // Coming back through the tab gives the sub menu index, unlike the first opening from the main
  // menu, which gives atRaceMenu.
  EXPECT_EQ(manager_->currentmenuindex, MenuIndex::atRaceSubMenu);
}

TEST_F(RaceMenu, TheLadderMarksBeatenLockedAndCurrentStagesAndSkipsSlotsPastThem) {
  struct Case { int slot; int pointer; };  // pointer -1: the slot lies past the five stages
  // Slot 2 has stages 0 and 1 completed, the pointer on 2, and 3 and 4 locked. Slots 7 and 12
  // complete all five stages with no lock and no pointer. Slot 12 also lies past the ten boss
  // slots.
  for (const Case& c : {Case{2, 2}, Case{7, -1}, Case{12, -1}}) {
    Harness::ResetProcessState();
    h_.prefs().SetInt(keys::LevelCurrentOponent(1), c.slot);
    // All ten flags are written, zeros included, so no beaten flag from an earlier case can
    // remain.
    for (int k = 0; k < 10; ++k) h_.prefs().SetInt(keys::BossBeated(1, k), k < c.slot ? 1 : 0);
    Open();
    OpenBoss();
    const OponentLockBehaviour& ladder = *screen_.ladder;
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(ladder.Stages_Completed[j]->activeSelf(), j < c.slot) << c.slot << " " << j;
      EXPECT_EQ(ladder.Stages_Lock[j]->activeSelf(), j > c.slot) << c.slot << " " << j;
      EXPECT_EQ(ladder.Stages_Pointer[j]->activeSelf(), j == c.pointer) << c.slot << " " << j;
      // Each stage shows the portrait of its slot's character only.
      const int character = screen_.racemenu->Levels[0]->OponentsID[j];
      const OponentLockBehaviour::Portraits& stage =
          j == 0 ? ladder.Stage1_Oponents : j == 1 ? ladder.Stage2_Oponents : j == 2 ? ladder.Stage3_Oponents
          : j == 3 ? ladder.Stage4_Oponents : ladder.Stage5_Oponents;
      // Character ids count from 1 and portraits from 0: id 3 lights portrait 2, and the other
      // four stay dark.
      for (int p = 0; p < 5; ++p) EXPECT_EQ(stage[p]->activeSelf(), p == character - 1);
    }
    h_.RunFrames(1);
  }
}

// Drives the card by direct calls, since the fixture gives it no buttons. It must fill the record
// as the race menu does: slot 6 pays gold, the enemy car comes from the level's boss list, and the
// single boost race is used up.
TEST_F(RaceMenu, TheSecondBossCardLaunchesABossRaceLikeTheRaceMenu) {
  SetCar(0, 1000);
  h_.prefs().SetInt(keys::LevelCurrentOponent(1), 6);
  h_.prefs().SetInt(keys::PowerBonus, 1);
  Open();
  bossSub_->gameObject().SetActive(true);
  EXPECT_EQ(bossSub_->Hardness(), 0);
  bossSub_->isWin = true;
  bossSub_->PlayBossRace();
  EXPECT_EQ(MissionManager::RaceType, RaceTypes::BossRace);
  EXPECT_EQ(MissionManager::BossID, 6);
  EXPECT_TRUE(MissionManager::isGoldReward);
  EXPECT_EQ(MissionManager::EnemyIndex, Content().career.levels[0].bosses[6].CarsId);
  EXPECT_EQ(h_.prefs().GetInt(keys::PowerBonus), 0);
  EXPECT_TRUE(Launched());
}

TEST_F(RaceMenu, AStreetOpponentOfTheCarsOwnScoreIsAlwaysBeatable) {
  struct Case { int opponent; int reward; };
  for (const Case& c : {Case{100, 1525}, Case{101, 1625}}) {
    Harness::ResetProcessState();
    SetCar(0, 100);
    // The stored opponent has to survive the opening of the menu, because both the label and the
    // record are compared with it below.
    h_.prefs().SetInt(keys::StreetRaceScore, c.opponent);
    h_.prefs().SetInt(keys::isStreetRacePlayed, 0);
    Open();
    // Despite its name, this label shows the reward: 1525 for an equal opponent, 1625 for one a
    // point stronger.
    EXPECT_EQ(h_.Text("RideScore"), std::to_string(c.reward));
    ASSERT_TRUE(h_.Click("PlayStreetRace"));
    EXPECT_EQ(MissionManager::RaceType, RaceTypes::StreetRace);
    EXPECT_EQ(MissionManager::EnemyCarScore, c.opponent);
    EXPECT_EQ(MissionManager::RaceReward, c.reward);
    EXPECT_EQ(MissionManager::PlayerCarScore, 100);
    EXPECT_GE(MissionManager::EnemyIndex, 0);
    EXPECT_LE(MissionManager::EnemyIndex, 4);
    // At 101 the opponent is stronger and the outcome may go either way, so the win is checked for
    // the equal score alone.
    if (c.opponent == 100) {
      EXPECT_TRUE(MissionManager::isWin);
    }
    EXPECT_TRUE(Launched()) << SceneFlow::LoaderTarget;
    h_.RunFrames(2);
  }
}

TEST_F(RaceMenu, BossSlotZeroOfSeasonOneIsWinnableEvenWithAWeakCar) {
  SetCar(0, 40);  // far below the first boss: an upgrade is suggested
  Open();
  OpenBoss();
  // With a score of 40 the first click opens the upgrade prompt and launches nothing. The race
  // starts from the prompt's own button, and slot 0 of season 1 must still be a win there,
  // although a suggested upgrade loses in the higher bands.
  ASSERT_TRUE(h_.Click("PlayBossRace"));
  ASSERT_TRUE(screen_.racemenu->menumanager->UpgradeReqPopUp->activeInHierarchy());
  EXPECT_FALSE(Launched());
  ASSERT_TRUE(h_.Click("RaceAnyway"));
  EXPECT_EQ(MissionManager::RaceType, RaceTypes::BossRace);
  EXPECT_EQ(MissionManager::BossID, 0);
  EXPECT_TRUE(MissionManager::isWin);
  EXPECT_TRUE(Launched());
}

TEST_F(RaceMenu, GoldIsPaidForBossSlotsTwoSixAndNineOnly) {
  for (int k : {1, 2, 5, 6, 9}) {
    Harness::ResetProcessState();
    MissionManager::isGoldReward = true;  // a lost gold race left it set
    // A score of 1000 is strong enough that no upgrade prompt comes between the click and the
    // launch.
    SetCar(0, 1000);
    h_.prefs().SetInt(keys::LevelCurrentOponent(1), k);
    Open();
    OpenBoss();
    ASSERT_TRUE(h_.Click("PlayBossRace")) << k;
    EXPECT_EQ(MissionManager::BossID, k);
    EXPECT_EQ(MissionManager::isGoldReward, k == 2 || k == 6 || k == 9) << k;
    EXPECT_EQ(MissionManager::EnemyIndex, Content().career.levels[0].bosses[static_cast<std::size_t>(k)].CarsId);
    h_.RunFrames(2);
  }
}

TEST_F(RaceMenu, OnlyABossLaunchUsesAQuickBoostRace) {
  SetCar(0, 1000);
  h_.prefs().SetInt(keys::PowerBonus, 3);
  Open();
  ASSERT_TRUE(h_.Click("PlayStreetRace"));
  EXPECT_EQ(h_.prefs().GetInt(keys::PowerBonus), 3);
  h_.RunFrames(2);
  Open();
  OpenBoss();
  ASSERT_TRUE(h_.Click("PlayBossRace"));
  EXPECT_EQ(h_.prefs().GetInt(keys::PowerBonus), 2);
  // The count lives in the store and in the profile object, and a launch has to lower both.
  EXPECT_EQ(profile_.profile->PowerBonusCount, 2);
}

TEST_F(RaceMenu, AWrongCarShowsTheLevelItMustHave) {
  for (int level = 1; level <= 5; ++level) {
    Harness::ResetProcessState();
    h_.prefs().SetInt(keys::CurrentLevel, level);
    // Car 5 is the first car of level 2 and car 0 belongs to level 1, so in each of the five
    // seasons the chosen car has the wrong level.
    SetCar(level == 1 ? 5 : 0, 100);  // a level 2 car in season 1, a level 1 car elsewhere
    Open();
    OpenBoss();
    ASSERT_TRUE(h_.Click("PlayBossRace")) << level;
    EXPECT_TRUE(manager_->ChangeCarPopUp->activeInHierarchy()) << level;
    EXPECT_EQ(h_.Text("ChangeCarPopUp/Card/Season_Label"), std::to_string(level));
    EXPECT_FALSE(Launched());
    // The prompt is dismissed first, so finding it open at the end can only be due to the street
    // launch.
    ASSERT_TRUE(h_.Click("NoThanks.ChangeCar"));
    ASSERT_TRUE(h_.Click("StreetRace"));
    ASSERT_TRUE(h_.Click("PlayStreetRace"));
    EXPECT_TRUE(manager_->ChangeCarPopUp->activeInHierarchy());
    EXPECT_FALSE(Launched());
  }
}

TEST_F(RaceMenu, AboutHalfTheRacesAreOnEachScene) {
  SetCar(0, 100);
  RaceMenuBehaviour& rm = Open();
  int game = 0;
  constexpr int kLaunches = 400;
  for (int i = 0; i < kLaunches; ++i) {
    rm.PlayStreetRace();
    game += rm.LaunchedScene() == SceneNames::MiamiDrag ? 1 : 0;
    EXPECT_TRUE(rm.LaunchedScene() == SceneNames::MiamiDrag || rm.LaunchedScene() == SceneNames::Runway);
  }
  // Of 400 launches about 200 should go to each scene. The bounds of 160 and 240 are four standard
  // deviations of 10 away.
  EXPECT_GT(game, kLaunches * 4 / 10);
  EXPECT_LT(game, kLaunches * 6 / 10);
}

TEST_F(RaceMenu, AFinishedLevelLaunchesNoBoss) {
  SetCar(0, 1000);
  h_.prefs().SetInt(keys::LevelFinished(1), 1);
  h_.prefs().SetInt(keys::LevelCurrentOponent(1), 9);
  // The stored slot 9 is still a valid one, so it is the finished flag alone that must block the
  // race. The button is checked first, then the method is called directly, because it has to
  // refuse by itself too.
  RaceMenuBehaviour& rm = Open();
  EXPECT_TRUE(rm.DisabledButton->activeInHierarchy());
  EXPECT_FALSE(h_.Click("BossRace"));
  rm.PlayBossRace();
  EXPECT_FALSE(Launched());
  EXPECT_NE(MissionManager::RaceType, RaceTypes::BossRace);
}

TEST_F(RaceMenu, AMostWantedLaunchNeedsOneOfTheThreeSlots) {
  SetCar(0, 100);
  RaceMenuBehaviour& rm = Open();
  // The refused ids come before the valid one, since a launch would leave the loader target set
  // and spoil their check.
  for (int id : {0, 4}) {
    rm.PlayMostWanted(id);
    EXPECT_FALSE(Launched()) << id;
  }
  rm.PlayMostWanted(3);
  EXPECT_EQ(MissionManager::RaceType, RaceTypes::MostWanted);
  EXPECT_TRUE(MissionManager::isGoldReward);
  EXPECT_EQ(MissionManager::RaceReward, 3000);
  // The slot id doubles as the enemy's car index, while the reward and the portrait number come
  // from the fixture's third slot.
  EXPECT_EQ(MissionManager::EnemyIndex, 3);
  EXPECT_EQ(MissionManager::OponentAvtar, "criminal_13");
  EXPECT_TRUE(Launched());
}

// Paging back from season 1 wraps to 5, and paging on from 5 wraps to 1. On a locked season the
// lock text takes the place of the content, and Sele_Season follows the page. The missing-text
// check comes last, so it covers both pages.
TEST_F(RaceMenu, SeasonsPageRoundAndLockedOnesSayWhy) {
  RaceMenuBehaviour& rm = Open();
  EXPECT_EQ(rm.onScreenMenu, 1);
  ASSERT_TRUE(h_.Click("PrevLevel"));
  EXPECT_EQ(rm.onScreenMenu, 5);
  EXPECT_EQ(rm.Sele_Season, 5);
  EXPECT_TRUE(rm.Level_5_LockDescription->activeInHierarchy());
  EXPECT_FALSE(rm.UnlockedContent->activeInHierarchy());
  ASSERT_TRUE(h_.Click("NextLevel"));
  EXPECT_EQ(rm.onScreenMenu, 1);
  EXPECT_TRUE(rm.UnlockedContent->activeInHierarchy());
  EXPECT_EQ(h_.Text("SeasonTag/Season"), "1");
  EXPECT_FALSE(h_.Logged("no text for")) << "every text of the race menu is in the texts file";
}

// Used as it is, level 7 would index entry 6 of the five season icons. The menu shows season 5
// (index 4) instead and logs a warning, but must not write the corrected level back to the store.
TEST_F(RaceMenu, AStoredLevelPastTheFifthShowsTheFifthAndKeepsTheValue) {
  h_.prefs().SetInt(keys::CurrentLevel, 7);
  RaceMenuBehaviour& rm = Open();
  EXPECT_EQ(rm.onScreenMenu, 5);
  EXPECT_TRUE(rm.SeasonsIcons[4]->activeInHierarchy());
  EXPECT_EQ(h_.prefs().GetInt(keys::CurrentLevel), 7);
  EXPECT_TRUE(h_.Logged("outside 1-5"));
}

}  // namespace
}  // namespace zr::test

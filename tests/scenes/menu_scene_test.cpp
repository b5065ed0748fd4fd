// The menu scene's start sequence and its main menu, through the real scene and real clicks.
#include <gtest/gtest.h>

#include <string>

#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "platform/device/device_requests.h"
#include "platform/input/input.h"
#include "presentation/audio_manager.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Each test gets a fresh harness, sets saved keys or the static race flags, and only then loads
// the garage scene, because the start sequence picks its first panel from them at load. The tests
// then click named buttons or press escape, and compare three things: which objects are visible,
// the manager's current and recent menu index, and the keys written back. Saved keys live in the
// harness, so loading the scene again within a test acts as a new start of the game with the same
// profile. MissionManager's fields are static and outlive the harness.
struct MenuScene : ::testing::Test {
  Harness h{7};

  // Looks the manager up on each call instead of keeping it, so it stays usable after Open has
  // loaded the scene again. Both lookups are dereferenced unchecked, so a scene holding the tagged
  // object must be loaded first.
  MenuManager& Menu() { return *h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>(); }
  // Asks for activity in the hierarchy, so a panel that is switched on under a hidden parent
  // counts as not shown.
  bool Shown(std::string_view name) { return h.Object(name).activeInHierarchy(); }
  void Open() {
    // Loading replaces the scene but leaves the saved keys alone; the short run afterwards gives
    // the start sequence time to choose its panel before anything is checked.
    h.Load("Garage");
    h.RunFor(0.1);
  }
  // A player who has been through the first run and the assistant.
  void Returning() {
    // Both keys are needed: with isFirstRun at 1 the tutorial panel opens, and with it at 0 but
    // isAssistantAppeared still 0 the assistant opens in place of the main menu. Must run before
    // Open.
    h.prefs().SetInt(keys::isFirstRun, 0);
    h.prefs().SetInt(keys::isAssistantAppeared, 1);
  }
  // The press and the release each get a frame of their own, so the scene can see the key down,
  // and a second call counts as a new press rather than a key still held.
  void PressBack() {
    h.engine().Get<Input>().PushKeyDown("escape");
    h.RunFrames(1);
    h.engine().Get<Input>().PushKeyUp("escape");
    h.RunFrames(1);
  }
};

TEST_F(MenuScene, FirstRunGoesFromTheTutorialThroughTheAssistantToTheGarageAndThenTheMainMenu) {
  Open();
  EXPECT_TRUE(Shown("FirstRun"));
  EXPECT_TRUE(Shown("FirstTime"));
  EXPECT_FALSE(Shown("Failed"));
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atRaceMenu);
  // The test has set no keys yet, so these are the values a new profile holds after its first
  // load.
  EXPECT_EQ(h.prefs().GetInt(keys::isFirstRun), 1);
  EXPECT_EQ(h.prefs().GetInt(keys::isFirstRunFailed), 0);

  ASSERT_TRUE(h.Click("PlayTutorialRace"));
  // The race's static settings are checked before the wait below, so they must be in place by the
  // time the click is handled, ahead of the race scene.
  EXPECT_EQ(MissionManager::RaceType, RaceTypes::FirstRun);
  EXPECT_TRUE(MissionManager::isWin);
  EXPECT_EQ(MissionManager::PlayerIndex, 13);
  EXPECT_EQ(MissionManager::NitroStage, 1);
  EXPECT_EQ(MissionManager::EnemyIndex, 4);
  ASSERT_TRUE(h.RunUntil([&] { return h.engine().activeScene()->name() == SceneNames::MiamiDrag; }, 10.0,
                         "the tutorial race"));

  // The race lost: the finish line's keys, then back to the menus.
  h.prefs().SetInt(keys::isFirstRunFailed, 1);
  // The tutorial race is not driven here; writing its result keys by hand and loading again is
  // enough to reach each branch of the start sequence.
  Open();
  EXPECT_TRUE(Shown("FirstRun"));
  EXPECT_TRUE(Shown("Failed"));
  EXPECT_FALSE(Shown("FirstTime"));

  // Won.
  h.prefs().SetInt(keys::isFirstRun, 0);
  h.prefs().SetInt(keys::isFirstRunFailed, 0);
  Open();
  EXPECT_FALSE(Shown("FirstRun"));
  EXPECT_TRUE(Shown("Assistant_1st_Menu"));
  EXPECT_FALSE(Shown("TopBar"));
  // Showing the assistant does not mark it as seen. The key stays 0 until ToGarage is clicked, so
  // a player who leaves at this point meets the assistant again.
  EXPECT_EQ(h.prefs().GetInt(keys::isAssistantAppeared), 0);
  auto& catalogue = *h.engine().FindWithTag("CarManager")->GetComponent<CarsManager>();
  // The test never marks a car as bought, so a new player must already own car 0 when the garage
  // first opens.
  EXPECT_TRUE(catalogue.cars_specs[0]->isPurchased);

  ASSERT_TRUE(h.Click("ToGarage"));
  h.RunFrames(2);
  EXPECT_EQ(h.prefs().GetInt(keys::isAssistantAppeared), 1);
  EXPECT_FALSE(Shown("Assistant_1st_Menu"));
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_TRUE(Shown("CarsMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atGarageMenu);
  // The main menu has not been visible on this path, yet it must be recorded as the menu that came
  // before the garage.
  EXPECT_EQ(Menu().recentmenuindex, MenuIndex::atMainMenu);
  EXPECT_TRUE(h.Object("Rig_Cam").activeSelf());
  EXPECT_EQ(catalogue.C_CarID, 0);

  // With the assistant's key now saved as 1, a third start goes straight to the main menu.
  Open();
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_FALSE(Shown("Assistant_1st_Menu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atMainMenu);
  EXPECT_EQ(Menu().recentmenuindex, MenuIndex::atMainMenu);
}

TEST_F(MenuScene, BackDoesNothingOnTheFirstRunPanelOrTheAssistant) {
  Open();
  ASSERT_TRUE(Shown("FirstRun"));
  PressBack();
  EXPECT_TRUE(Shown("FirstRun"));
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atRaceMenu);

  h.prefs().SetInt(keys::isFirstRun, 0);
  Open();
  ASSERT_TRUE(Shown("Assistant_1st_Menu"));
  PressBack();
  // Calls the handler directly as well, so the result does not depend on the escape key reaching
  // it.
  Menu().BackButton();
  EXPECT_TRUE(Shown("Assistant_1st_Menu"));
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("QuitGamePopUp"));
}

TEST_F(MenuScene, AfterARaceTheSceneOpensOnTheRaceMenuAndClearsTheFlag) {
  Returning();
  // This flag is static rather than saved, so it has to be set before the load. The scene must
  // clear it again, or every later start would open on the race menu too.
  MissionManager::isRacemenu = true;
  Open();
  EXPECT_TRUE(Shown("RaceMenu"));
  EXPECT_TRUE(Shown("MenuRace"));
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atRaceMenu);
  EXPECT_EQ(Menu().recentmenuindex, MenuIndex::atRaceMenu);
  EXPECT_FALSE(MissionManager::isRacemenu);
  EXPECT_TRUE(h.Object("Menu_Cam").activeSelf());

  // The recent index is atRaceMenu as well here, so back cannot simply reopen the recent menu; it
  // has to lead to the main menu.
  PressBack();
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("RaceMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atMainMenu);
}

TEST_F(MenuScene, BackOnTheMainMenuAsksBeforeQuittingEveryTime) {
  Returning();
  Open();
  // The second pass shows that rejecting the prompt leaves back working: the prompt must come up
  // again rather than be skipped or stay hidden.
  for (int i = 0; i < 2; ++i) {
    PressBack();
    EXPECT_TRUE(Shown("QuitGamePopUp"));
    // The prompt lies over the main menu and is not a menu of its own, so the index does not
    // change.
    EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atMainMenu);
    ASSERT_TRUE(h.Click("RejectQuitButton"));
    EXPECT_FALSE(Shown("QuitGamePopUp"));
  }
  ASSERT_TRUE(h.Click("BackButton.MainMenu"));
  ASSERT_TRUE(h.Click("QuitGame"));
  EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(MenuScene, TogglesFlipTheSettingAndItsIcons) {
  Returning();
  Open();
  auto& audio = h.Get<AudioManager>("AudioManager");
  // The flips below mean something only from a known start, so the test stops here unless both
  // settings are on.
  ASSERT_TRUE(audio.isFX);
  ASSERT_TRUE(audio.isMusic);
  EXPECT_TRUE(Shown("SoundOn"));
  EXPECT_FALSE(Shown("SoundOff"));

  ASSERT_TRUE(h.Click("FxTweak"));
  EXPECT_FALSE(audio.isFX);
  EXPECT_EQ(h.prefs().GetInt(keys::isFX), 0);
  EXPECT_FALSE(Shown("SoundOn"));
  EXPECT_TRUE(Shown("SoundOff"));
  EXPECT_TRUE(audio.isMusic) << "one setting at a time";

  ASSERT_TRUE(h.Click("MusicTweak"));
  EXPECT_EQ(h.prefs().GetInt(keys::isMusic), 0);
  EXPECT_TRUE(Shown("MusicOff"));

  // A new start shows the saved settings.
  Open();
  // The icons now have to come from the saved keys, which are both 0, and not from clicks. The
  // checks after this load use keys and icons, since `audio` was fetched before it.
  EXPECT_TRUE(Shown("SoundOff"));
  EXPECT_TRUE(Shown("MusicOff"));
  ASSERT_TRUE(h.Click("FxTweak"));
  EXPECT_TRUE(Shown("SoundOn"));
  EXPECT_EQ(h.prefs().GetInt(keys::isFX), 1);
}

TEST_F(MenuScene, ThePageButtonsOpenTheConfiguredAddresses) {
  Returning();
  Open();
  auto& device = h.engine().Get<DeviceRequests>();
  (void)device.TakeUrls();
  ASSERT_TRUE(h.Click("VisitFacebook"));
  ASSERT_TRUE(h.Click("VisitPlayStore"));
  const MenuData& menu = GameContent::Shared().menu;
  // The size is asserted before indexing, and the order matters: entry 0 belongs to the first
  // click and entry 1 to the second.
  ASSERT_EQ(device.openedUrls().size(), 2u);
  EXPECT_EQ(device.openedUrls()[0], menu.facebookUrl);
  EXPECT_EQ(device.openedUrls()[1], menu.playStoreUrl);
}

TEST_F(MenuScene, StatisticsShowTheProfileAndBackReturnsToTheMainMenu) {
  Returning();
  h.prefs().SetInt(keys::Coins, 4321);
  Open();
  ASSERT_TRUE(h.Click("ShowLocalStats"));
  EXPECT_TRUE(Shown("LocalStatMenu"));
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atLocalStats);
  // Looks for the bare digits, so the label may have text around them, but a grouped form such as
  // 4,321 would not match.
  EXPECT_NE(h.Text("Coins").find("4321"), std::string::npos);
  ASSERT_TRUE(h.Click("BackButton.LocalStats"));
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("LocalStatMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atMainMenu);
}

TEST_F(MenuScene, TheMainMenuOpensTheGarageTheShowroomAndTheRaceMenu) {
  Returning();
  // The key is built from the catalogue's own name for its first car, so the profile owns a car
  // before the garage is opened.
  h.prefs().SetInt(keys::car::Purchased(GameContent::Shared().catalog.cars[0].CarName), 1);
  Open();
  ASSERT_TRUE(h.Click("ShowGarage"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atGarageMenu);
  EXPECT_TRUE(Shown("GarageMenu"));
  EXPECT_FALSE(Shown("MainMenu"));
  PressBack();
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("CarsMenu"));

  ASSERT_TRUE(h.Click("ShowCarDealer"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atShowRoom);
  EXPECT_TRUE(Shown("CarShowCaseMenu"));

  // Loads the scene again to get back to the main menu from the showroom.
  Open();
  ASSERT_TRUE(h.Click("Race"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atRaceMenu);
  EXPECT_TRUE(Shown("RaceMenu"));
}

TEST_F(MenuScene, TheRaceMenuOpensWholeAgainAfterBack) {
  Returning();
  Open();
  // Back from the race menu itself, then from a race screen inside it; each time the race
  // button must bring back a race menu a player can use.
  for (bool viaStreetRace : {false, true, false}) {
    SCOPED_TRACE(viaStreetRace ? "back from the street race" : "back from the race menu");
    ASSERT_TRUE(h.Click("Race"));
    h.RunFor(0.1);
    EXPECT_TRUE(Shown("RaceMenu"));
    if (viaStreetRace) {
      EXPECT_TRUE(h.Click("StreetRace"));
    }
    PressBack();
    // Asserted, not just expected, because the next pass clicks the main menu's Race button.
    ASSERT_TRUE(Shown("MainMenu"));
  }
}

}  // namespace
}  // namespace zr::test

/*
 * Builds the menu scene in one pass over a shared MenuRig that starts almost empty and is filled
 * step by step. The canvas and the manager come first, then the profile objects, then the screens,
 * whose roots are kept in the rig. The order carries the dependencies: the pop-up shells must
 * exist before the race screens that fill two of them, and the race screens before the most-wanted
 * views placed on their cards. The manager gets its pointers last, copied from the rig, so a root
 * stored after that copy would not reach it.
 */
#include "scenes/menu/menu_scene.h"

#include <string>

#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "menus/back_buttons.h"
#include "menus/menu_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_canvas.h"
#include "profile/player/game_data.h"
#include "profile/player/top_bar_beahviour.h"
#include "scenes/menu/customize.h"
#include "scenes/menu/first_run.h"
#include "scenes/menu/garage.h"
#include "scenes/menu/history.h"
#include "scenes/menu/main_menu.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/menu/most_wanted.h"
#include "scenes/menu/popups.h"
#include "scenes/menu/race_menu.h"
#include "scenes/menu/settings.h"
#include "scenes/menu/shops.h"
#include "scenes/menu/stats.h"
#include "scenes/menu/upgrades.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

// The flat camera gets its Camera component here, while Rig_Cam starts as a bare object.
void BuildCameras(MenuRig& rig) {
  Scene& s = *rig.scene;
  rig.Menu_Cam = &s.CreateObject("Menu_Cam");
  Camera& flat = rig.Menu_Cam->AddComponent<Camera>();
  flat.clearFlags = CameraClearFlags::SolidColor;
  flat.clearColor = {0.02f, 0.02f, 0.08f, 1.0f};
  rig.Rig_Cam = &s.CreateObject("Rig_Cam");  // the garage places it and aims it at the turntable
}

void BuildCanvas(MenuRig& rig) {
  Scene& s = *rig.scene;
  rig.canvas = &build::Canvas(s, "MenuCanvas", 0);
  rig.canvas->GetComponent<UICanvas>()->focusNavigation = true;  // keyboard and gamepad reach every button
  // The canvas layers are made back to front: backdrop, screens, pop-ups. Swapping these calls
  // would change which layer covers which.
  rig.background = &build::Fill(s, *rig.canvas, "BackgroundSprites");
  build::Sprite(*rig.background, "backdrop");
  rig.menues = &build::Fill(s, *rig.canvas, "Menues");
  // Above every screen: a pop-up covers whatever opened it.
  rig.popUps = &build::Fill(s, *rig.canvas, "PopUps");
}

// A screen's back button in its top left corner, unless its builder gave it one.
void BackButtonOn(MenuRig& rig, GameObject* screen, const char* name, IndexState state, GameObject* topTimer = nullptr) {
  // A null screen is skipped. A screen that already has a back button keeps it: the race menu and
  // its five cards get theirs in BuildRaceMenu, so for them this returns at once.
  if (!screen || screen->GetComponentInChildren<BackButtonBehaviour>(true)) return;
  UIButton& b = build::Button(*rig.scene, *screen, std::string("BackButton.") + name,
                              {{0.0f, 1.0f}, {96, -150}, {150, 88}}, rig.content->texts.Get("menu.back"),
                              build::colors::kViolet);
  auto& back = b.gameObject().AddComponent<BackButtonBehaviour>();
  back.menumanager = rig.menu;
  back.indexState = state;
  back.TopTimer = topTimer;
}

// Runs after the screen builders, since BackButtonOn has to see the buttons they made. The state
// given to a button is that of its own screen, the one being left, not the destination.
void BuildBackButtons(MenuRig& rig, const RaceMenuScreen& race) {
  BackButtonOn(rig, rig.RaceMenu, "RaceMenu", IndexState::atRaceMenu, race.TopTimer);
  BackButtonOn(rig, rig.BossRaceMenu, "BossRace", IndexState::atBossRaceMenu);
  BackButtonOn(rig, rig.StreetRaceMenu, "StreetRace", IndexState::atStreetRaceMenu);
  BackButtonOn(rig, rig.RankingMenu, "RankingRace", IndexState::atRankingRaceMenu);
  BackButtonOn(rig, rig.MostwantedMenu, "MostWanted", IndexState::atMostWantedMenu);
  BackButtonOn(rig, rig.CriminalMenu, "Criminal", IndexState::atCriminalMenu);
  BackButtonOn(rig, rig.GarageMenu, "Garage", IndexState::atGarageMenu);
  BackButtonOn(rig, rig.CarShowCaseMenu, "ShowRoom", IndexState::atShowRoom);
  BackButtonOn(rig, rig.CarUpgradeMenu, "Upgrades", IndexState::atCarUpgradeMenu);
}

// A plain copy of pointers, taken once. A new screen needs a field in MenuRig, an assignment in
// its builder and a line here.
void WireManager(MenuRig& rig) {
  MenuManager& m = *rig.menu;
  m.datamanager = rig.profile.profile;
  m.carmanager = rig.profile.catalogue;
  m.Rig_Cam = rig.Rig_Cam;
  m.Menu_Cam = rig.Menu_Cam;
  m.Menues = rig.menues;
  m.Assistant_1st_Menu = rig.Assistant_1st_Menu;
  m.MainMenu = rig.MainMenu;
  m.PurchaseCarMenu = rig.CarsMenu;  // the showroom component lives on the car screens' root
  m.CarUpgradeMenu = rig.CarUpgradeMenu;
  m.MenuRace = rig.MenuRace;
  m.GarageMenu = rig.GarageMenu;
  m.GarageMenuChild = rig.GarageMenuChild;
  m.CarCustomizeMenu = rig.CarCustomizeMenu;
  m.TopBar = rig.TopBar;
  m.LocalStatMenu = rig.LocalStatMenu;
  m.HistoryMenu = rig.HistoryMenu;
  m.SettingsMenu = rig.SettingsMenu;
  m.GoldExchangeMenu = rig.GoldExchangeMenu;
  m.SilverExchangeMenu = rig.SilverExchangeMenu;
  m.FreeRewardButton = rig.FreeRewardButton;
  m.HireMechanicPopUp = rig.HireMechanicPopUp;
  m.OutOfCOinsPopUp = rig.OutOfCOinsPopUp;
  m.PowerAlreadyActivatedPopUp = rig.PowerAlreadyActivatedPopUp;
  m.QuitGamePopUp = rig.QuitGamePopUp;
  m.VideoAddViewPopUp = rig.VideoAddViewPopUp;
  m.OutofSilverCoinPopUp = rig.OutofSilverCoinPopUp;
  m.QuickBoostPopUp = rig.QuickBoostPopUp;
  m.UpgradeReqPopUp = rig.UpgradeReqPopUp;
  m.ChangeCarPopUp = rig.ChangeCarPopUp;
  m.CarsMenu = rig.CarsMenu;
  m.RaceMenu = rig.RaceMenu;
  m.RaceSubMenu = rig.RaceSubMenu;
  m.BossRaceMenu = rig.BossRaceMenu;
  m.StreetRaceMenu = rig.StreetRaceMenu;
  m.RankingMenu = rig.RankingMenu;
  m.MostwantedMenu = rig.MostwantedMenu;
  m.CriminalMenu = rig.CriminalMenu;
  m.FirstRun = rig.FirstRun;
  m.Failed = rig.Failed;
  m.FirstTime = rig.FirstTime;
  m.config.facebookUrl = rig.content->menu.facebookUrl;
  m.config.playStoreUrl = rig.content->menu.playStoreUrl;
  // The links back, so that the profile and the catalogue can reach the manager.
  if (rig.profile.profile) rig.profile.profile->menumanager = &m;
  if (rig.profile.catalogue) rig.profile.catalogue->menumanager = &m;
}

}  // namespace

void BuildMenuScene(Scene& s, const GameContent& content) {
  MenuRig rig;
  rig.scene = &s;
  rig.content = &content;
  BuildSharedObjects(s);
  BuildCameras(rig);
  BuildCanvas(rig);

  // Screens wire themselves to the manager as they are built, so it comes first.
  GameObject& managerObject = s.CreateObject("MenuManager");
  managerObject.SetTag("MenuManager");
  rig.menu = &managerObject.AddComponent<MenuManager>();

  // Needs `Menues` for the top bar, and must come before the race and most-wanted screens, which
  // read the levels from rig.profile.
  rig.profile = BuildProfileObjects(s, content, *rig.menues);
  if (rig.profile.topBar) rig.TopBar = &rig.profile.topBar->gameObject();

  UIButton& race = BuildMainMenu(rig);
  BuildLocalStats(rig);
  BuildHistoryScreen(rig);
  BuildSettingsScreen(rig);
  // The car screens' root goes beneath the paint and upgrade screens shown over the 3D car.
  rig.CarsMenu = &build::Fill(s, *rig.menues, "CarsMenu");
  BuildPopUpShells(rig);
  // Fills the change-car and upgrade shells made just above. Called before them, it would make
  // pop-ups of its own that the rig never learns of.
  RaceMenuScreen raceMenu = BuildRaceMenuScreens(rig);
  BuildMostWantedScreens(rig, raceMenu);
  // The main menu's race button is finished here because its behaviour copies racemenu and
  // TopTimer out of raceMenu, which did not exist when the button was made.
  AddGameButton(race, GameButtonBehaviour::MyButton::Race, raceMenu, rig.menu, rig.MainMenu);
  BuildCustomizeScreen(rig);
  BuildUpgradeScreens(rig);
  GarageScreen garage = BuildGarageScreens(rig);
  WireGarageScreens(garage, rig.CustomizationMenu, rig.CarUpgradeMenu);
  BuildBackButtons(rig, raceMenu);
  rig.CarsMenu->SetActive(false);
  BuildFirstRunPanel(rig);
  BuildAssistantScreen(rig);
  BuildShops(rig);
  WireManager(rig);
}

}  // namespace zr

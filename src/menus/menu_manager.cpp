/*
 * Runs the menu scene by showing and hiding screen objects and recording which one is open in
 * `currentmenuindex`, the value BackButton switches on to find the way back. Awake ties message
 * names to the public actions, Start picks the opening screen from saved flags and from the
 * MissionManager statics, and Update turns the Back control into a BackButton call.
 * `recentmenuindex` is a second position, which pop-ups use as their way home. Code that opens a
 * screen has to keep these positions in step with what is shown, or the next back press acts for a
 * different screen.
 */
#include "menus/menu_manager.h"

#include <array>
#include <functional>

#include "ads/house_ads.h"
#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "menus/customize/car_customize_menu.h"
#include "menus/garage/garage_menu.h"
#include "menus/garage/purchase_car_menu.h"
#include "menus/mostwanted/oponents_manager.h"
#include "menus/mostwanted/schedule_notifications.h"
#include "menus/race/race_menu_behaviour.h"
#include "menus/shops/offer_manager.h"
#include "menus/shops/video_add_review_pop_up.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/device_requests.h"
#include "platform/input/input.h"
#include "presentation/audio_manager.h"
#include "profile/mission_manager.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"
#include "profile/scene_flow.h"

namespace zr {
namespace {

// Seconds between DelayMenu setting the cameras and its race panels appearing.
constexpr double kDelayMenuWait = 0.01;
// The tutorial race: a fixed pairing the player is set to win.
constexpr int kTutorialPlayerCar = 13;
constexpr int kTutorialNitroStage = 1;
constexpr int kTutorialOpponentCar = 4;

// Indexed by the number of the MenuIndex value, so the order here must follow the enumeration
// exactly: entry 0 is "atRaceMenu" and entry 33 is "atSettings". An entry left out would shift the
// later names and leave a null pointer at the end.
constexpr std::array<const char*, kMenuIndexCount> kMenuIndexNames = {
    "atRaceMenu",        "atRaceSubMenu",          "atBossRaceMenu",      "atMostWantedMenu",
    "atStreetRaceMenu",  "atRankingRaceMenu",      "atMainMenu",          "atGarageMenu",
    "atCarUpgradeMenu",  "atPurchaseCarMenu",      "atCustomizeMenu",     "atQuickBoost",
    "atBoostActivated",  "atPowerPreActivated",    "atOutofCoinsPopUp",   "atNoCoins_frm_Quickboost",
    "atGrg_frm_Cust",    "atPur_frm_Cust",         "atCust_frm_Grg",      "atRewardMenu",
    "atRwrd_from_QuickBoost", "atGoldExch",        "atSilverExch",        "atUpg_frm_Race",
    "atGrg_frm_BossRace", "atGrg_frm_RaceMenu",    "atCriminalMenu",      "atLocalStats",
    "atShowRoom",        "atCust_frm_ShowRoom",    "atUpg_frm_Grg",       "atUpg_frm_Showroom",
    "atHistoryMenu",
    "atSettings",
};

// Both parameters are taken by value so that they live in the coroutine's own frame during the
// wait. A reference to the caller's lambda would dangle by the time `then` is called.
Routine WaitThen(double seconds, std::function<void()> then) {
  co_await WaitForSeconds(seconds);
  then();
}

}  // namespace

// The range is tested while the value is still signed, so -1 is turned away before the cast could
// make it a huge subscript. 33 gives "atSettings"; 34 and -1 both give "?".
std::string_view MenuIndexName(MenuIndex index) {
  const int i = static_cast<int>(index);
  if (i < 0 || i >= kMenuIndexCount) return "?";
  return kMenuIndexNames[static_cast<std::size_t>(i)];
}

// The strings are the contract with whoever sends the messages, so a method can be renamed here
// but its string can't change alone. The handlers capture `this` and take no arguments.
void MenuManager::Awake() {
  On("PlayTutorialRace", [this] { PlayTutorialRace(); });
  On("BackButton", [this] { BackButton(); });
  On("PopUpBackReindexing", [this] { PopUpBackReindexing(); });
  On("QuitGame", [this] { QuitGame(); });
  On("RejectQuitButton", [this] { RejectQuitButton(); });
  On("VisitFacebook", [this] { VisitFacebook(); });
  On("VisitPlayStore", [this] { VisitPlayStore(); });
  On("ShowLocalStats", [this] { ShowLocalStats(); });
  On("ShowHistory", [this] { ShowHistory(); });
  On("ToGarage", [this] { ToGarage(); });
  On("ShowGarage", [this] { ShowGarage(); });
  On("ShowCarDealer", [this] { ShowCarDealer(); });
  On("ShowUpgradesMenu", [this] { ShowUpgradesMenu(); });
  On("FxTweak", [this] { FxTweak(); });
  On("MusicTweak", [this] { MusicTweak(); });
}

// The opening screen is chosen in a fixed order: first run, then assistant not yet finished, then
// return from a replay, then race menu, then main menu. The first match wins, and the branches
// that return early also skip the message sent at the end.
void MenuManager::Start() {
  Show(Rig_Cam, false);
  Show(Menu_Cam, false);

  // ReadSettings comes before the two flags are copied, as a copy taken earlier would miss what it
  // reads. With no manager both flags keep their initial false.
  if (GameObject* audio = engine().Find("AudioManager")) audiomanager = audio->GetComponent<AudioManager>();
  if (audiomanager) {
    audiomanager->ReadSettings();
    isFX = audiomanager->isFX;
    isMusic = audiomanager->isMusic;
    audiomanager->PlayMusic();
  } else {
    Log::Warn("menu: no \"AudioManager\" in the scene; the toggles show off");
  }
  // Each toggle is a pair of objects of which one is shown, so both halves are set from the same
  // flag.
  Show(SoundOn, isFX);
  Show(SoundOff, !isFX);
  Show(MusicOn, isMusic);
  Show(MusicOff, !isMusic);

  PrefStore& store = engine().prefs();
  // A missing key reads as 1, so a new profile counts as a first run. The failed flag defaults to
  // 0, so that same profile is not shown as having failed.
  isFirstRun = saved::ReadInt(store, keys::isFirstRun, 1) == 1;
  isFailed = saved::ReadInt(store, keys::isFirstRunFailed, 0) == 1;
  if (isFirstRun) {
    // `Failed` and `FirstTime` are alternatives inside the first-run state. The return leaves the
    // menu position at its initial value, which does no harm to back navigation because
    // BackBlocked holds while `FirstRun` is up.
    Show(FirstRun, true);
    Show(Failed, isFailed);
    Show(FirstTime, !isFailed);
    Show(Menu_Cam, true);
    return;
  }

  // The key has three states. Absent means the assistant was never shown, and 0 is written at
  // once; 0 on a later start means it was shown but not finished, so the last branch shows it
  // again; 1, written by ToGarage, lets the player through to the normal menus.
  if (!store.HasKey(keys::isAssistantAppeared)) {
    store.SetInt(keys::isAssistantAppeared, 0);
    Show(Assistant_1st_Menu, true);
    Show(TopBar, false);
    Show(Menu_Cam, true);
    Show(Rig_Cam, false);
    GiveFirstCar();
    return;
  }
  if (store.GetInt(keys::isAssistantAppeared) != 0) {
    // Tested before `isRacemenu`, so coming back from a replay leads to the history even when that
    // flag is still set.
    if (MissionManager::ReplayRunId != 0) {
      ShowHistoryAtStart();
    } else if (MissionManager::isRacemenu) {
      DelayMenu();
      return;
    } else {
      ShowMainMenuAtStart();
    }
  } else {
    Show(TopBar, false);
    Show(Menu_Cam, true);
    Show(Rig_Cam, false);
    Show(Assistant_1st_Menu, true);
    GiveFirstCar();
  }
  SendDelayNotificationRead();
}

void MenuManager::Update() {
  // Esc, the gamepad's Back and the window's back all arrive as the "Back" control. A full-screen
  // ad over the menus takes it for its own close button.
  if (HouseAds* ads = engine().TryGet<HouseAds>(); ads && ads->showing() != HouseAds::Showing::Nothing) return;
  if (Input* input = engine().TryGet<Input>(); input && input->GetControlDown(controls::kBack)) BackButton();
}

// Both positions are set, so a pop-up that returns to `recentmenuindex` lands on the main menu
// too. Both cameras are off while the main menu is up.
void MenuManager::ShowMainMenuAtStart() {
  Show(MainMenu, true);
  Show(TopBar, true);
  currentmenuindex = MenuIndex::atMainMenu;
  recentmenuindex = MenuIndex::atMainMenu;
  Show(Menu_Cam, false);
  Show(Rig_Cam, false);
}

// Back from watching a run: the list it was picked from.
void MenuManager::ShowHistoryAtStart() {
  // The static outlives the scene, so a value left here would send the next start of the menu to
  // the history again.
  MissionManager::ReplayRunId = 0;
  MissionManager::isRacemenu = false;  // a replay is no race of the player's to go on from
  // The main menu comes first for the sake of the top bar and `recentmenuindex`. ShowHistory then
  // hides MainMenu, turns the menu camera on and moves the current position to atHistoryMenu, from
  // which back leads to the main menu.
  ShowMainMenuAtStart();
  ShowHistory();
  recentmenuindex = MenuIndex::atMainMenu;
}

// Start calls this each time it puts the assistant up, so it can run again for a car already given
// if the player left before ToGarage. The tests go from the manager to the list to its first
// entry, each making the next one valid.
void MenuManager::GiveFirstCar() {
  if (!carmanager || carmanager->cars_specs.empty() || !carmanager->cars_specs[0]) {
    Log::Warn("menu: no car catalogue; the first car is not given");
    return;
  }
  CarSpecs& first = *carmanager->cars_specs[0];
  first.PurchaseCar();
  first.RefreshData();
}

// Sent through the game object, so this class needs no pointer to whatever answers it.
void MenuManager::SendDelayNotificationRead() { gameObject().SendMessage("DelayNotificationRead"); }

// Works in two steps: the cameras change at once, the panels follow from the routine. `isRacemenu`
// is cleared in the second step, so it stays true until the race screens are really up.
void MenuManager::DelayMenu() {
  Show(Rig_Cam, false);
  Show(Menu_Cam, true);
  StartRoutine(WaitThen(kDelayMenuWait, [this] {
    Show(MenuRace, true);
    Show(RaceMenu, true);
    if (RaceMenuBehaviour* race = RaceMenuComponent()) race->StreetRaceMenuFocus();
    currentmenuindex = MenuIndex::atRaceMenu;
    recentmenuindex = MenuIndex::atRaceMenu;
    Show(TopBar, true);
    MissionManager::isRacemenu = false;
  }));
}

// Looks on `RaceMenu` itself first and falls back to a search below `MenuRace`. The result is null
// when neither has the component, so callers test it.
RaceMenuBehaviour* MenuManager::RaceMenuComponent() const {
  if (RaceMenu)
    if (auto* r = RaceMenu->GetComponent<RaceMenuBehaviour>()) return r;
  return MenuRace ? MenuRace->GetComponentInChildren<RaceMenuBehaviour>(true) : nullptr;
}

zr::PurchaseCarMenu* MenuManager::CarScreen() const {
  return CarsMenu ? CarsMenu->GetComponent<zr::PurchaseCarMenu>() : nullptr;
}

// The component sits on `GarageMenuChild`, not on the `GarageMenu` panel that the other methods
// show and hide.
zr::GarageMenu* MenuManager::GarageComponent() const {
  return GarageMenuChild ? GarageMenuChild->GetComponent<zr::GarageMenu>() : nullptr;
}

// Lets the customize screen do its own leaving work. BackButton calls this before it hides the
// panel.
void MenuManager::CustomizeBack() {
  if (!CarCustomizeMenu) return;
  if (auto* c = CarCustomizeMenu->GetComponentInChildren<zr::CarCustomizeMenu>(true)) c->OnCustomizeBack();
}

// The MissionManager statics carry the race's set-up across the scene change, so all of them are
// written before ChangeScene. `isWin` is set here, before the race has been run.
void MenuManager::PlayTutorialRace() {
  MissionManager::RaceType = RaceTypes::FirstRun;
  MissionManager::isWin = true;
  MissionManager::PlayerIndex = kTutorialPlayerCar;
  MissionManager::NitroStage = kTutorialNitroStage;
  MissionManager::EnemyIndex = kTutorialOpponentCar;
  ChangeScene(engine(), SceneNames::MiamiDrag);
}

// Hides just the panels and pop-ups in the list. MainMenu, CarsMenu, TopBar, the cameras and both
// menu positions stay as they are, so a caller has to set those itself.
void MenuManager::DisableAllMenus() {
  for (GameObject* o : {PurchaseCarMenu, CarUpgradeMenu, MenuRace, GarageMenu, CarCustomizeMenu, LocalStatMenu,
                        SettingsMenu, GoldExchangeMenu, SilverExchangeMenu, FreeRewardButton, HireMechanicPopUp, OutOfCOinsPopUp,
                        PowerAlreadyActivatedPopUp, QuitGamePopUp, VideoAddViewPopUp, OutofSilverCoinPopUp,
                        QuickBoostPopUp})
    Show(o, false);
}

bool MenuManager::BackBlocked() const {
  return (FirstRun && FirstRun->activeInHierarchy()) ||
         (Assistant_1st_Menu && Assistant_1st_Menu->activeInHierarchy());
}

void MenuManager::CamerasOff() {
  Show(Menu_Cam, false);
  Show(Rig_Cam, false);
}

void MenuManager::ReleaseCars() {
  if (carmanager) carmanager->Dis_Cars();
}

// Rebuilds the garage after customizing. It shows both this class's `GarageMenu` and the one the
// car screen holds, and turns off the car screen's other panels. The buttons and car details are
// shown after ShowGarageMenu, so they end up on whatever that call does to them.
void MenuManager::BackToGarage() {
  Show(Menu_Cam, false);
  Show(Rig_Cam, true);
  Show(CarsMenu, true);
  if (zr::PurchaseCarMenu* cars = CarScreen()) {
    Show(cars->CustomizationMenu, false);
    Show(cars->CarShowCaseMenu, false);
    Show(cars->CarUpgradesMenu, false);
    Show(cars->GarageMenu, true);
  }
  Show(GarageMenu, true);
  zr::GarageMenu* garage = GarageComponent();
  if (garage) garage->ShowGarageMenu();
  if (zr::PurchaseCarMenu* cars = CarScreen()) Show(cars->MenuButtons, true);
  if (garage) Show(garage->myCarDetails, true);
  currentmenuindex = MenuIndex::atGarageMenu;
}

// Works in three stages: blocked panels, then overlays that are open whatever the position says,
// then the switch on the position. Say the gold exchange is open over the main menu: the position
// 6 becomes 21, the switch hides the exchange, shows the reward pop-up and sets 19. The next press
// finds that pop-up open and goes through ShowRewardReturn.
void MenuManager::BackButton() {
  // Neither panel has a screen behind it to go back to: no car is owned yet.
  if (BackBlocked()) return;
  // The reward pop-up and the exchange screens keep the position they were opened at: back
  // there is their own back button.
  auto open = [](GameObject* o) { return o && o->activeInHierarchy(); };
  if (open(GoldExchangeMenu) || open(SilverExchangeMenu)) {
    const bool gold = open(GoldExchangeMenu);
    if (auto* exchange = (gold ? GoldExchangeMenu : SilverExchangeMenu)->GetComponent<OfferManager>())
      exchange->GoBack();
    // Replaces the position with the exchange's own, so that the switch below closes the exchange
    // instead of acting for the screen it was opened over.
    currentmenuindex = gold ? MenuIndex::atGoldExch : MenuIndex::atSilverExch;
  } else if (open(VideoAddViewPopUp)) {
    // Returns before the switch, since the position may still belong to the screen beneath the
    // pop-up.
    ShowRewardReturn();
    return;
  }
  RaceMenuBehaviour* race = RaceMenuComponent();
  // Every enumerator has a case and there is no default, so a compiler that warns about unhandled
  // enumerators can point out a new position without a back step.
  switch (currentmenuindex) {
    case MenuIndex::atRaceMenu:
      // The sub-menu is hidden as well because leaving the boss screen shows it under this same
      // position.
      Show(RaceSubMenu, false);
      Show(RaceMenu, false);
      Show(MainMenu, true);
      CamerasOff();
      currentmenuindex = MenuIndex::atMainMenu;
      break;
    case MenuIndex::atRaceSubMenu:
      for (GameObject* o : {MostwantedMenu, StreetRaceMenu, RankingMenu, RaceMenu}) Show(o, false);
      Show(MainMenu, true);
      CamerasOff();
      currentmenuindex = MenuIndex::atMainMenu;
      break;
    case MenuIndex::atBossRaceMenu:
      Show(Rig_Cam, false);
      Show(Menu_Cam, true);
      Show(BossRaceMenu, false);
      Show(RaceSubMenu, true);
      if (race) {
        Show(race->Diffi_Score_Prnt, false);
        // The focus is reset before FocusButton is called, so the call does not act on the button
        // id left from the boss screen.
        race->focusedButtonID = 0;
        race->FocusButton();
      }
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atMostWantedMenu:
      Show(MostwantedMenu, false);
      Show(RaceMenu, true);
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atStreetRaceMenu:
      Show(StreetRaceMenu, false);
      CamerasOff();
      Show(RaceMenu, true);
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atRankingRaceMenu:
      Show(RankingMenu, false);
      Show(RaceMenu, true);
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atMainMenu:
      // The position stays atMainMenu, so rejecting the pop-up needs to hide it and nothing more.
      Show(QuitGamePopUp, true);
      CamerasOff();
      recentmenuindex = MenuIndex::atMainMenu;
      break;
    case MenuIndex::atGarageMenu:
      Show(GarageMenu, false);
      Show(CarsMenu, false);  // else the car screen's buttons stay over the main menu
      Show(Rig_Cam, false);
      ReleaseCars();
      CamerasOff();
      Show(MainMenu, true);
      currentmenuindex = MenuIndex::atMainMenu;
      break;
    case MenuIndex::atCarUpgradeMenu:
      Show(CarUpgradeMenu, false);
      CamerasOff();
      Show(MainMenu, true);
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atPurchaseCarMenu:
      Show(PurchaseCarMenu, false);
      Show(Rig_Cam, false);
      ReleaseCars();
      Show(Menu_Cam, false);
      Show(MainMenu, true);
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atCustomizeMenu:
      CustomizeBack();
      Show(CarCustomizeMenu, false);
      Show(Rig_Cam, false);
      ReleaseCars();
      Show(Menu_Cam, false);
      Show(MainMenu, true);
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atQuickBoost:
      Show(QuickBoostPopUp, false);
      Show(RaceMenu, true);
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atBoostActivated:
      Show(MenuRace, false);
      Show(PowerAlreadyActivatedPopUp, true);
      break;
    case MenuIndex::atPowerPreActivated:
      Show(PowerAlreadyActivatedPopUp, false);
      Show(RaceMenu, true);
      currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atNoCoins_frm_Quickboost:
      PopUpBackReindexing();
      break;
    case MenuIndex::atGrg_frm_Cust:
      Show(GarageMenu, false);
      Show(CarCustomizeMenu, true);
      currentmenuindex = MenuIndex::atCustomizeMenu;
      break;
    case MenuIndex::atPur_frm_Cust:
      Show(PurchaseCarMenu, false);
      Show(CarCustomizeMenu, true);
      currentmenuindex = MenuIndex::atCustomizeMenu;
      break;
    case MenuIndex::atCust_frm_Grg:
      // Showing the garage panel alone leaves the paint panel over it: return to the garage whole.
      CustomizeBack();
      Show(CarCustomizeMenu, false);
      BackToGarage();
      break;
    case MenuIndex::atRewardMenu:
      ShowRewardReturn();
      break;
    case MenuIndex::atGoldExch:
      Show(GoldExchangeMenu, false);
      Show(VideoAddViewPopUp, true);
      currentmenuindex = MenuIndex::atRewardMenu;
      break;
    case MenuIndex::atSilverExch:
      Show(SilverExchangeMenu, false);
      Show(VideoAddViewPopUp, true);
      currentmenuindex = MenuIndex::atRewardMenu;
      break;
    // This position leads back to the boss screen, so the camera changes from the rig to the menu
    // one and the sibling race panels are turned off.
    case MenuIndex::atUpg_frm_Race:
      Show(Rig_Cam, false);
      Show(Menu_Cam, true);
      Show(CarUpgradeMenu, false);
      Show(RaceMenu, true);
      Show(RaceSubMenu, false);
      Show(BossRaceMenu, true);
      for (GameObject* o : {StreetRaceMenu, MostwantedMenu, RankingMenu}) Show(o, false);
      if (race) race->ShowBossRaceMenu();
      currentmenuindex = MenuIndex::atBossRaceMenu;
      break;
    case MenuIndex::atGrg_frm_BossRace:
      ReleaseCars();
      Show(GarageMenu, false);
      Show(Rig_Cam, false);
      Show(Menu_Cam, true);
      Show(RaceMenu, true);
      Show(RaceSubMenu, false);
      Show(BossRaceMenu, true);
      if (race) race->ShowBossRaceMenu();
      Show(StreetRaceMenu, false);
      currentmenuindex = MenuIndex::atBossRaceMenu;
      break;
    case MenuIndex::atGrg_frm_RaceMenu:
      ReleaseCars();
      Show(GarageMenu, false);
      Show(Rig_Cam, false);
      Show(Menu_Cam, true);
      Show(RaceMenu, true);
      currentmenuindex = MenuIndex::atBossRaceMenu;
      break;
    case MenuIndex::atCriminalMenu:
      Show(CriminalMenu, false);
      Show(RaceSubMenu, true);
      Show(MostwantedMenu, true);
      if (oponentmanager) {
        // Cleared before ShowFileTimer, so that call already sees the criminal screen as closed.
        oponentmanager->isCriminalMenu = false;
        oponentmanager->ShowFileTimer();
      }
      currentmenuindex = MenuIndex::atRaceSubMenu;
      break;
    case MenuIndex::atLocalStats:
      Show(LocalStatMenu, false);
      Show(MainMenu, true);
      currentmenuindex = MenuIndex::atMainMenu;
      break;
    case MenuIndex::atHistoryMenu:
      Show(HistoryMenu, false);
      Show(MainMenu, true);
      currentmenuindex = MenuIndex::atMainMenu;
      break;
    // Neither the panel nor the position is touched here, so whatever answers "SettingsBack" has
    // to change both when it closes the screen.
    case MenuIndex::atSettings:
      // The screen decides: a key being captured is cancelled first.
      if (SettingsMenu) SettingsMenu->SendMessage("SettingsBack");
      break;
    // Back changes nothing at these positions. After ShowCarDealer, for example, the position is
    // atShowRoom and a back press leaves the showroom up.
    case MenuIndex::atOutofCoinsPopUp:
    case MenuIndex::atRwrd_from_QuickBoost:
    case MenuIndex::atShowRoom:
    case MenuIndex::atCust_frm_ShowRoom:
    case MenuIndex::atUpg_frm_Grg:
    case MenuIndex::atUpg_frm_Showroom:
      break;
  }
}

void MenuManager::ShowRewardReturn() {
  // The same as the pop-up's close button, which knows the screen and cameras it was opened on.
  if (auto* popUp = VideoAddViewPopUp ? VideoAddViewPopUp->GetComponent<VideoAddReviewPopUp>() : nullptr) {
    popUp->GoBack();
    return;
  }
  // Used when the pop-up is missing its component: shows the menus' root and takes the position
  // from `recentmenuindex`.
  Show(VideoAddViewPopUp, false);
  Show(Menues, true);
  currentmenuindex = recentmenuindex;
}

// Reached both by message and from BackButton. The guard makes a message sent at another position
// do nothing, so it can't overwrite that position with `recentmenuindex`.
void MenuManager::PopUpBackReindexing() {
  if (currentmenuindex != MenuIndex::atNoCoins_frm_Quickboost) return;
  currentmenuindex = recentmenuindex;
  // Off and on again so that the offer runs its activation behaviour once more.
  Show(QuickBoostPopUp, false);
  Show(QuickBoostPopUp, true);
  Show(OutOfCOinsPopUp, false);
}

void MenuManager::QuitGame() {
  // The scheduler counts the quit, commits the store and quits.
  if (Sch_Notifications) {
    Sch_Notifications->ReScheduleNow();
    return;
  }
  Log::Warn("menu: no reminder scheduler; quitting without counting the game");
  engine().Quit();
}

void MenuManager::RejectQuitButton() { Show(QuitGamePopUp, false); }

void MenuManager::VisitFacebook() { OpenPage(config.facebookUrl); }
void MenuManager::VisitPlayStore() { OpenPage(config.playStoreUrl); }

// An address that was never filled in ends in a warning, and the device gets no request.
void MenuManager::OpenPage(const std::string& url) {
  if (url.empty()) {
    Log::Warn("menu: no address configured for the page");
    return;
  }
  engine().Get<DeviceRequests>().OpenURL(url);
}

void MenuManager::ShowLocalStats() {
  Show(MainMenu, false);
  Show(Rig_Cam, false);
  Show(Menu_Cam, true);
  Show(LocalStatMenu, true);
  currentmenuindex = MenuIndex::atLocalStats;
  // Called last, when the panel is already shown and the position set, so without a data manager
  // the screen still opens and back still works.
  if (datamanager) datamanager->ShowLocalStats();
}

// Leaves `recentmenuindex` alone. Nothing is called to fill the list, unlike in ShowLocalStats;
// this class just turns the panel on.
void MenuManager::ShowHistory() {
  Show(MainMenu, false);
  Show(Rig_Cam, false);
  Show(Menu_Cam, true);
  Show(HistoryMenu, true);
  currentmenuindex = MenuIndex::atHistoryMenu;
}

// Ends the assistant stage. Saving 1 first makes later starts skip the assistant. The camera
// settings here are passing ones: ShowGarage turns the menu camera off and the rig camera on.
void MenuManager::ToGarage() {
  engine().prefs().SetInt(keys::isAssistantAppeared, 1);
  Show(Assistant_1st_Menu, false);
  Show(Rig_Cam, false);
  Show(Menu_Cam, true);
  ReleaseCars();
  Show(TopBar, true);
  ShowGarage();
  recentmenuindex = MenuIndex::atMainMenu;
  // Start returns without this message on the run that first shows the assistant, so it is sent
  // here once the player moves on.
  SendDelayNotificationRead();
}

void MenuManager::ShowGarage() {
  Show(MainMenu, false);
  Show(CarsMenu, true);
  Show(Menu_Cam, false);
  Show(Rig_Cam, true);
  // With a car screen, its own panel pointers are used so that its sibling panels are turned off
  // too. Without one, just this class's `GarageMenu` is shown.
  zr::PurchaseCarMenu* cars = CarScreen();
  if (cars) {
    Show(cars->CustomizationMenu, false);
    Show(cars->CarShowCaseMenu, false);
    Show(cars->GarageMenu, true);
  } else {
    Show(GarageMenu, true);
  }
  zr::GarageMenu* garage = GarageComponent();
  if (garage) garage->ShowGarageMenu();
  if (cars) Show(cars->MenuButtons, true);
  if (garage) Show(garage->myCarDetails, true);
  currentmenuindex = MenuIndex::atGarageMenu;
}

// Uses the same `CarsMenu` and rig camera as ShowGarage, with the showcase panel on in place of
// the garage. The position becomes atShowRoom even when no car screen is found.
void MenuManager::ShowCarDealer() {
  Show(MainMenu, false);
  Show(CarsMenu, true);
  Show(Menu_Cam, false);
  Show(Rig_Cam, true);
  if (zr::PurchaseCarMenu* cars = CarScreen()) {
    Show(cars->GarageMenu, false);
    Show(cars->CustomizationMenu, false);
    Show(cars->CarShowCaseMenu, true);
    cars->ShowRoom_Menu();
    Show(cars->myCarDetails, true);
  }
  currentmenuindex = MenuIndex::atShowRoom;
}

// The new position remembers where the upgrades were opened from: 7 (garage) becomes 30 and 28
// (showroom) becomes 31. From elsewhere the current position stays and `recentmenuindex` becomes
// 8.
void MenuManager::ShowUpgradesMenu() {
  Show(CarsMenu, false);
  Show(CarUpgradeMenu, true);
  if (currentmenuindex == MenuIndex::atGarageMenu)
    currentmenuindex = MenuIndex::atUpg_frm_Grg;
  else if (currentmenuindex == MenuIndex::atShowRoom)
    currentmenuindex = MenuIndex::atUpg_frm_Showroom;
  else
    recentmenuindex = MenuIndex::atCarUpgradeMenu;
}

// The local flag is flipped rather than read back from the manager. The two start equal in Start
// and agree as long as each change goes through here; with no manager just the icons change.
void MenuManager::FxTweak() {
  if (audiomanager) audiomanager->FxTweak();
  isFX = !isFX;
  Show(SoundOn, isFX);
  Show(SoundOff, !isFX);
}

// Keeps its own copy of the music state in the same way as FxTweak does for effects.
void MenuManager::MusicTweak() {
  if (audiomanager) audiomanager->MusicTweak();
  isMusic = !isMusic;
  Show(MusicOn, isMusic);
  Show(MusicOff, !isMusic);
}

}  // namespace zr

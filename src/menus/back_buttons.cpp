/*
 * Turns a click on a back or close button into panel, camera and menu-index changes. Each
 * component hooks its own Click to the UIButton beside it in Awake. BackButtonBehaviour chooses a
 * branch by its fixed indexState, and for the garage, upgrade and customize buttons also by the
 * manager's currentmenuindex, which tells where the screen was opened from. The branches work on
 * the shared MenuManager, and the index that one of them writes is what a later click reads, so
 * panels and index have to change together.
 */
#include "menus/back_buttons.h"

#include "cars/cars_manager.h"
#include "menus/customize/car_customize_menu.h"
#include "menus/garage/garage_menu.h"
#include "menus/garage/purchase_car_menu.h"
#include "menus/mostwanted/oponents_manager.h"
#include "menus/race/race_menu_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "presentation/my_behaviour.h"
#include "presentation/new_anim_speed.h"

namespace zr {
namespace {

// The handler is added to the button's click event and does not replace what is there. On an
// object without a UIButton nothing is hooked, and Click then runs only if other code calls it.
void HookClick(Component& c, std::function<void()> click) {
  if (auto* b = c.GetComponent<UIButton>()) b->onClick += std::move(click);
}

PurchaseCarMenu* CarScreen(const MenuManager& m) {
  return m.CarsMenu ? m.CarsMenu->GetComponent<PurchaseCarMenu>() : nullptr;
}

GarageMenu* GarageOf(const MenuManager& m) {
  return m.GarageMenuChild ? m.GarageMenuChild->GetComponent<GarageMenu>() : nullptr;
}

// The component on RaceMenu itself wins; only when that panel or its component is missing are the
// children of MenuRace searched. The result may be null, so callers test it.
RaceMenuBehaviour* RaceOf(const MenuManager& m) {
  if (m.RaceMenu)
    if (auto* r = m.RaceMenu->GetComponent<RaceMenuBehaviour>()) return r;
  return m.MenuRace ? m.MenuRace->GetComponentInChildren<RaceMenuBehaviour>(true) : nullptr;
}

// CamerasOff, RigOn and MenuOn keep at most one of the two cameras shown. The last two hide one
// camera before showing the other, so both are not on together during the switch.
void CamerasOff(const MenuManager& m) {
  Show(m.Menu_Cam, false);
  Show(m.Rig_Cam, false);
}

void RigOn(const MenuManager& m) {
  Show(m.Menu_Cam, false);
  Show(m.Rig_Cam, true);
}

void MenuOn(const MenuManager& m) {
  Show(m.Rig_Cam, false);
  Show(m.Menu_Cam, true);
}

void ReleaseCars(const MenuManager& m) {
  if (m.carmanager) m.carmanager->Dis_Cars();
}

}  // namespace

void BackButtonBehaviour::Awake() {
  HookClick(*this, [this] { Click(); });
}

// Runs the customize screen's leaving step, which puts the applied vinyl back on the car and
// passes the paint to its record. Apart from hiding the edited car it switches nothing on screen,
// so callers still have to change panels, cameras and index themselves.
void BackButtonBehaviour::CustomizeBack() {
  if (!menumanager->CarCustomizeMenu) return;
  if (auto* c = menumanager->CarCustomizeMenu->GetComponentInChildren<CarCustomizeMenu>(true)) c->OnCustomizeBack();
}

// Swaps panels inside the car screens' root but does not show that root, so a caller that may have
// it hidden shows CarsMenu first. With hideUpgrades false the upgrades panel stays as it was. The
// index moves to the showroom even when the car screen is not found.
void BackButtonBehaviour::BackToShowroom(bool hideUpgrades) {
  MenuManager& m = *menumanager;
  if (PurchaseCarMenu* cars = CarScreen(m)) {
    Show(cars->GarageMenu, false);
    Show(cars->CustomizationMenu, false);
    if (hideUpgrades) Show(cars->CarUpgradesMenu, false);
    Show(cars->CarShowCaseMenu, true);
    Show(cars->MenuButtons, true);
    cars->ShowRoom_Menu();
    Show(cars->myCarDetails, true);
  }
  m.currentmenuindex = MenuIndex::atShowRoom;
}

// Unlike BackToShowroom, this shows the car screens' root itself, because the garage panel lives
// inside it. The menu buttons and car details are shown after ShowGarageMenu, so they end up
// visible whatever that call does to them. The two screens are looked up separately, and either
// may be missing.
void BackButtonBehaviour::BackToGarage() {
  MenuManager& m = *menumanager;
  Show(m.CarsMenu, true);
  PurchaseCarMenu* cars = CarScreen(m);
  if (cars) {
    Show(cars->CustomizationMenu, false);
    Show(cars->CarShowCaseMenu, false);
    Show(cars->CarUpgradesMenu, false);
    Show(cars->GarageMenu, true);
  }
  GarageMenu* garage = GarageOf(m);
  if (garage) garage->ShowGarageMenu();
  if (cars) Show(cars->MenuButtons, true);
  if (garage) Show(garage->myCarDetails, true);
  m.currentmenuindex = MenuIndex::atGarageMenu;
}

void BackButtonBehaviour::Click() {
  if (!menumanager) {
    Log::Warn("back button '", gameObject().name(), "' has no menu manager");
    return;
  }
  MenuManager& m = *menumanager;
  // A blocked click leaves panels, cameras and index untouched.
  if (m.BackBlocked()) return;
  // Copied before the switch, so the tests on where the screen was opened see the index as it was
  // at the click, whatever the helpers write later.
  const MenuIndex at = m.currentmenuindex;
  PurchaseCarMenu* cars = CarScreen(m);
  RaceMenuBehaviour* race = RaceOf(m);
  switch (indexState) {
    case IndexState::atRaceMenu:
      Show(m.RaceSubMenu, false);
      Show(m.RaceMenu, false);
      Show(m.MainMenu, true);
      CamerasOff(m);
      Show(TopTimer, false);
      m.currentmenuindex = MenuIndex::atMainMenu;
      break;
    case IndexState::atRaceSubMenu:
      for (GameObject* o : {m.MostwantedMenu, m.StreetRaceMenu, m.RankingMenu, m.RaceMenu}) Show(o, false);
      Show(m.MainMenu, true);
      CamerasOff(m);
      m.currentmenuindex = MenuIndex::atMainMenu;
      break;
    case IndexState::atBossRaceMenu:
      MenuOn(m);
      Show(m.BossRaceMenu, false);
      Show(m.RaceSubMenu, true);
      // The id is reset to 0 before FocusButton runs, so that call does not work from the id left
      // by an earlier visit.
      if (race) {
        Show(race->Diffi_Score_Prnt, false);
        race->focusedButtonID = 0;
        race->FocusButton();
      }
      m.currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case IndexState::atMostWantedMenu:
      Show(m.MostwantedMenu, false);
      Show(m.RaceMenu, true);
      m.currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case IndexState::atStreetRaceMenu:
      Show(m.StreetRaceMenu, false);
      CamerasOff(m);
      Show(m.RaceMenu, true);
      m.currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case IndexState::atRankingRaceMenu:
      Show(m.RankingMenu, false);
      Show(m.RaceMenu, true);
      m.currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case IndexState::atMainMenu:
      // The pop-up opens without changing currentmenuindex; the main menu is noted in
      // recentmenuindex instead.
      Show(m.QuitGamePopUp, true);
      CamerasOff(m);
      m.recentmenuindex = MenuIndex::atMainMenu;
      break;
    case IndexState::atGarageMenu:
      // One button serves three situations. Customizing opened from the showroom goes back to the
      // showroom, customizing opened from the garage goes back to the garage panel, and with any
      // other index the click leaves the car screens for the main menu. In the first two,
      // CustomizeBack runs before the customize panel is hidden.
      if (at == MenuIndex::atCust_frm_ShowRoom) {
        CustomizeBack();
        Show(m.CarCustomizeMenu, false);
        Show(m.Menu_Cam, false);
        if (cars) Show(cars->CustomizationMenu, false);
        Show(m.Rig_Cam, true);
        BackToShowroom(false);
      } else if (at == MenuIndex::atCust_frm_Grg) {
        CustomizeBack();
        Show(m.CarCustomizeMenu, false);
        RigOn(m);
        if (cars) {
          Show(cars->CustomizationMenu, false);
          Show(cars->CarShowCaseMenu, false);
          Show(cars->GarageMenu, true);
        }
        Log::Debug("passed");
        if (GarageMenu* garage = GarageOf(m)) {
          garage->ShowGarageMenu();
          Show(garage->myCarDetails, true);
        }
        if (cars) Show(cars->MenuButtons, true);
        m.currentmenuindex = MenuIndex::atGarageMenu;
      } else {
        if (cars) {
          Show(cars->GarageMenu, false);
          Show(cars->MenuButtons, false);
        }
        Show(m.CarsMenu, false);
        CamerasOff(m);
        Show(m.MainMenu, true);
        ReleaseCars(m);
      }
      break;
    case IndexState::atCarUpgradeMenu:
      // Upgrades opened from the showroom or the garage return there with the rig camera on. Any
      // other origin closes the upgrade panel and ends at the main menu with both cameras off. The
      // showroom path shows CarsMenu first because BackToShowroom only switches panels within it.
      if (at == MenuIndex::atUpg_frm_Showroom) {
        RigOn(m);
        Show(m.CarsMenu, true);
        BackToShowroom(true);
      } else if (at == MenuIndex::atUpg_frm_Grg) {
        RigOn(m);
        BackToGarage();
      } else {
        Show(m.CarUpgradeMenu, false);
        CamerasOff(m);
        Show(m.MainMenu, true);
        m.currentmenuindex = MenuIndex::atRaceMenu;
      }
      break;
    case IndexState::atPurchaseCarMenu:
      Show(m.PurchaseCarMenu, false);
      Show(m.Rig_Cam, false);
      ReleaseCars(m);
      Show(m.Menu_Cam, false);
      Show(m.MainMenu, true);
      m.currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case IndexState::atCustomizeMenu:
      // Only the two known origins are handled; with any other index the click changes nothing.
      if (at == MenuIndex::atCust_frm_ShowRoom) {
        RigOn(m);
        CustomizeBack();
        if (cars) Show(cars->CustomizationMenu, false);
        Show(m.CarsMenu, true);
        BackToShowroom(true);
      } else if (at == MenuIndex::atCust_frm_Grg) {
        RigOn(m);
        CustomizeBack();
        BackToGarage();
      }
      break;
    case IndexState::atQuickBoost:
      Show(m.QuickBoostPopUp, false);
      Show(m.RaceMenu, true);
      m.currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case IndexState::atBoostActivated:
      // The step back passes through a pop-up: this click swaps MenuRace for it, and the
      // atPowerPreActivated branch closes it and shows RaceMenu.
      Show(m.MenuRace, false);
      Show(m.PowerAlreadyActivatedPopUp, true);
      m.currentmenuindex = MenuIndex::atBoostActivated;
      break;
    case IndexState::atPowerPreActivated:
      Show(m.PowerAlreadyActivatedPopUp, false);
      Show(m.RaceMenu, true);
      m.currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case IndexState::atNoCoins_frm_Quickboost:
      m.PopUpBackReindexing();
      break;
    case IndexState::atGrg_frm_Cust:
      // Here the garage was opened from the customize screen, so back returns to customizing and
      // not to the car screens. The atPur_frm_Cust branch does the same for the purchase screen.
      Show(m.GarageMenu, false);
      Show(m.CarCustomizeMenu, true);
      m.currentmenuindex = MenuIndex::atCustomizeMenu;
      break;
    case IndexState::atPur_frm_Cust:
      Show(m.PurchaseCarMenu, false);
      Show(m.CarCustomizeMenu, true);
      m.currentmenuindex = MenuIndex::atCustomizeMenu;
      break;
    case IndexState::atCust_frm_Grg:
      // Hiding the car screens' root would leave the garage panel shown inside nothing.
      CustomizeBack();
      Show(m.CarCustomizeMenu, false);
      RigOn(m);
      BackToGarage();
      break;
    case IndexState::atGoldExch:
      Show(m.GoldExchangeMenu, false);
      Show(m.VideoAddViewPopUp, true);
      m.currentmenuindex = MenuIndex::atRewardMenu;
      break;
    case IndexState::atSilverExch:
      Show(m.SilverExchangeMenu, false);
      Show(m.VideoAddViewPopUp, true);
      m.currentmenuindex = MenuIndex::atRewardMenu;
      break;
    case IndexState::atUpg_frm_Race:
      // Restores the boss race screen in full: the parent race menu and the boss panel on, the
      // sibling panels off, and only then ShowBossRaceMenu, which therefore runs with its panel
      // already shown.
      MenuOn(m);
      Show(m.CarUpgradeMenu, false);
      Show(m.RaceMenu, true);
      Show(m.RaceSubMenu, false);
      Show(m.BossRaceMenu, true);
      for (GameObject* o : {m.StreetRaceMenu, m.MostwantedMenu, m.RankingMenu}) Show(o, false);
      if (race) race->ShowBossRaceMenu();
      m.currentmenuindex = MenuIndex::atBossRaceMenu;
      break;
    case IndexState::atGrg_frm_BossRace:
      ReleaseCars(m);
      Show(m.CarsMenu, false);
      MenuOn(m);
      Show(m.RaceMenu, true);
      Show(m.RaceSubMenu, false);
      Show(m.BossRaceMenu, true);
      if (race) race->ShowBossRaceMenu();
      Show(m.StreetRaceMenu, false);
      m.currentmenuindex = MenuIndex::atBossRaceMenu;
      break;
    case IndexState::atGrg_frm_RaceMenu:
      ReleaseCars(m);
      Show(m.CarsMenu, false);
      MenuOn(m);
      Show(m.RaceMenu, true);
      m.currentmenuindex = MenuIndex::atBossRaceMenu;
      break;
    case IndexState::atCriminalMenu:
      Show(m.CriminalMenu, false);
      Show(m.RaceSubMenu, true);
      Show(m.MostwantedMenu, true);
      // The flag is cleared before ShowFileTimer, so that call already sees the criminal menu as
      // closed.
      if (m.oponentmanager) {
        m.oponentmanager->isCriminalMenu = false;
        m.oponentmanager->ShowFileTimer();
      }
      m.currentmenuindex = MenuIndex::atRaceSubMenu;
      break;
    case IndexState::atLocalStats:
      Show(m.LocalStatMenu, false);
      Show(m.MainMenu, true);
      m.currentmenuindex = MenuIndex::atMainMenu;
      break;
    case IndexState::atHistoryMenu:
      Show(m.HistoryMenu, false);
      Show(m.MainMenu, true);
      m.currentmenuindex = MenuIndex::atMainMenu;
      break;
    case IndexState::atSettings:
      Show(m.SettingsMenu, false);
      Show(m.MainMenu, true);
      m.currentmenuindex = MenuIndex::atMainMenu;
      break;
    case IndexState::atShowRoom:
      Show(m.CarsMenu, false);
      Show(m.MainMenu, true);
      CamerasOff(m);
      ReleaseCars(m);  // else the last car shown stays on the rig behind the main menu
      m.currentmenuindex = MenuIndex::atMainMenu;
      break;
    case IndexState::atCust_from_ShowRoom:
      if (cars) Show(cars->CustomizationMenu, false);
      break;
    // These states are named with no default branch, so a compiler that warns about unhandled
    // enumerators can point out a new IndexState that lacks a case here.
    case IndexState::atOutofCoinsPopUp:
    case IndexState::atRewardMenu:
    case IndexState::atRwrd_from_QuickBoost:
      break;
  }
}

void SimpleBackButton::Awake() {
  HookClick(*this, [this] { Click(); });
}

void SimpleBackButton::OnEnable() {
  // Looked up again at each enable. When the lookup fails, tempGO becomes null but menumanager
  // keeps its earlier or directly assigned value.
  tempGO = engine().FindWithTag("MenuManager");
  if (tempGO)
    if (auto* m = tempGO->GetComponent<MenuManager>()) menumanager = m;
}

void SimpleBackButton::Click() {
  // A pop-up leaves the whole step to the manager; MyRootParent is not touched on this path.
  if (isPopUp) {
    if (menumanager) menumanager->PopUpBackReindexing();
    return;
  }
  const MenuIndex at = menumanager ? menumanager->currentmenuindex : MenuIndex::atRaceMenu;
  if (MyRootParent) {
    if (auto* panel = MyRootParent->GetComponent<MyBehaviour>())
      panel->DisableMenu();
    else
      MyRootParent->SetActive(false);
  }
  if (!menumanager) return;
  Show(menumanager->Menues, true);
  // The no-coins pop-up reached from quick boost leads back to the quick-boost pop-up, on top of
  // the general menus.
  if (at == MenuIndex::atNoCoins_frm_Quickboost) Show(menumanager->QuickBoostPopUp, true);
}

void CloseButton::Awake() {
  HookClick(*this, [this] { Click(); });
}

void CloseButton::Click() {
  if (auto* click = GetComponent<AudioSource>()) click->Play();
  // Quitting overrides the other flags. The prestige and connect flags do not: they show or hide
  // their extra panels and then go on to close myMain below.
  if (isQuit) {
    engine().Quit();
    return;
  }
  if (isPrestige) Show(CarSeriesMain, true);
  if (isConnect) {
    Show(PreviousMenu, true);
    Show(SetupMultiplayer, false);
  }
  // Without a reverse animation the method ends here and hasPreviousMenu is not consulted; on this
  // path only isConnect brings PreviousMenu back.
  if (!hasReverseAnim) {
    Show(myMain, false);
    return;
  }
  NewAnimSpeed* anim = myMain ? myMain->GetComponent<NewAnimSpeed>() : nullptr;
  // With a NewAnimSpeed the panel is not hidden here, as that would cut off the animation. If the
  // component is missing the panel is hidden at once, so the click still closes it.
  if (anim)
    anim->ReverseAnim();
  else
    Show(myMain, false);
  if (hasPreviousMenu) Show(PreviousMenu, true);
}

}  // namespace zr

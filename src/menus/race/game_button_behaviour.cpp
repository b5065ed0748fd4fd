/*
 * Turns a click on a menu button into a change of screen, chosen by the button's configured kind.
 * Awake finds the menu manager and connects the click; OnClick then sets cameras, swaps screens
 * and records the new menu index in the shared manager. For the race sub-menus it hides the
 * sibling screens first and leaves the content to the race menu object. That object is optional,
 * and its steps are skipped when it is not set.
 */
#include "menus/race/game_button_behaviour.h"

#include "cars/cars_manager.h"
#include "menus/menu_manager.h"
#include "menus/race/race_menu_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "presentation/my_behaviour.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

constexpr const char* kMenuManagerTag = "MenuManager";

// One flag drives both cameras, so exactly one of the two is switched on.
void Cameras(MenuManager& m, bool rig) {
  Show(m.Rig_Cam, rig);
  Show(m.Menu_Cam, !rig);
}

}  // namespace

void GameButtonBehaviour::Awake() {
  // A manager that was configured beforehand wins over the tag search.
  if (!menumanager) {
    tempGO = engine().FindWithTag(kMenuManagerTag);
    menumanager = tempGO ? tempGO->GetComponent<MenuManager>() : nullptr;
  }
  // Connected even when no manager was found; OnClick then logs a warning and does nothing. The
  // handler captures this, so it must not run after the component is destroyed.
  if (UIButton* b = gameObject().GetComponent<UIButton>()) b->onClick.Connect([this] { OnClick(); });
}

void GameButtonBehaviour::Disable_MenuDifficulity() {
  if (!racemenu) return;
  Show(racemenu->_0_lvl_hurdle, false);
  Show(racemenu->_1_lvl_hurdle, false);
  Show(racemenu->_2_lvl_hurdle, false);
  Show(racemenu->_3_lvl_hurdle, false);
}

void GameButtonBehaviour::OnClick() {
  if (!menumanager) {
    Log::Warn("button '", gameObject().name(), "' has no menu manager");
    return;
  }
  MenuManager& m = *menumanager;
  MyBehaviour* switcher = MyRtPrnt_MainMen ? MyRtPrnt_MainMen->GetComponent<MyBehaviour>() : nullptr;
  // With a MyBehaviour on the parent panel the switch is left to that component. Without one the
  // panel is hidden and the screen shown directly.
  auto open = [this, switcher](GameObject* screen) {
    if (switcher) {
      switcher->DisplayContents(screen);
      return;
    }
    Show(MyRtPrnt_MainMen, false);
    Show(screen, true);
  };
  auto subMenusOff = [&m] {
    Show(m.MostwantedMenu, false);
    Show(m.RankingMenu, false);
    Show(m.StreetRaceMenu, false);
  };
  CarsManager* cars = m.carmanager;
  switch (mybutton) {
    case MyButton::PurchaseCar:
      Cameras(m, true);
      open(m.PurchaseCarMenu);
      m.currentmenuindex = MenuIndex::atPurchaseCarMenu;
      m.recentmenuindex = MenuIndex::atMainMenu;
      break;
    case MyButton::Cutomize:
      Cameras(m, true);
      open(m.CarCustomizeMenu);
      m.currentmenuindex = MenuIndex::atCustomizeMenu;
      m.recentmenuindex = MenuIndex::atMainMenu;
      break;
    case MyButton::MyCar:
      Cameras(m, false);
      open(m.GarageMenu);
      if (cars) cars->Dis_Cars();
      m.currentmenuindex = MenuIndex::atGarageMenu;
      m.recentmenuindex = MenuIndex::atMainMenu;
      break;
    case MyButton::Upgrade:
      // Unlike the purchase, customize and garage cases, this one leaves recentmenuindex as it
      // was.
      Cameras(m, false);
      open(m.CarUpgradeMenu);
      if (cars) cars->Dis_Cars();
      m.currentmenuindex = MenuIndex::atCarUpgradeMenu;
      break;
    case MyButton::Race:
      Cameras(m, false);
      open(m.MenuRace);
      // Back from the race menu hides its screen inside the panel; showing the panel alone
      // would open an empty race menu the second time.
      Show(m.RaceMenu, true);
      if (racemenu) racemenu->StreetRaceMenuFocus();
      Show(TopTimer, true);
      m.currentmenuindex = MenuIndex::atRaceMenu;
      m.recentmenuindex = MenuIndex::atMainMenu;
      break;
    case MyButton::BossRace:
      Cameras(m, false);
      // The boss card takes the place of the sub-menu column, so the column and its three screens
      // are hidden before the card appears.
      Show(m.RaceSubMenu, false);
      subMenusOff();
      if (racemenu) Show(racemenu->BossBattleMenu, true);
      Show(m.BossRaceMenu, true);
      if (racemenu) racemenu->ShowBossRaceMenu();
      m.currentmenuindex = MenuIndex::atBossRaceMenu;
      break;
    case MyButton::MostWanted:
      subMenusOff();
      if (racemenu) {
        Show(racemenu->Diffi_Score_Prnt, false);
        // ShowFileTimer sets isCriminalMenu to false and ShowMostwantedCriminal sets it to true,
        // so this order leaves the criminal screen's setting in force.
        racemenu->ShowFileTimer();
        racemenu->ShowMostwantedCriminal();
      }
      // Runs after ShowMostwantedCriminal, which writes atCriminalMenu; with one shared manager,
      // the sub-menu index is the one that remains.
      m.currentmenuindex = MenuIndex::atRaceSubMenu;
      break;
    case MyButton::QuickBoost: {
      // Read from the store at each click, with 0 for a missing value, so the boost is offered
      // when no boosted race is left.
      const int left = saved::ReadInt(engine().prefs(), keys::PowerBonus, 0);
      if (left <= 0) {
        Show(m.QuickBoostPopUp, true);
        m.currentmenuindex = MenuIndex::atQuickBoost;
        m.recentmenuindex = MenuIndex::atRaceMenu;
      } else {
        Show(m.PowerAlreadyActivatedPopUp, true);
        if (racemenu && racemenu->Racesleft) racemenu->Racesleft->SetText(std::to_string(left));
        m.currentmenuindex = MenuIndex::atBoostActivated;
      }
      break;
    }
    case MyButton::RankingRace:
      subMenusOff();
      if (racemenu) {
        Show(racemenu->RankingRaceMenu, true);
        racemenu->showRankingRaceMenu();
      }
      m.currentmenuindex = MenuIndex::atRaceSubMenu;
      break;
    case MyButton::StreetRace:
      subMenusOff();
      if (racemenu) {
        Show(racemenu->StreetRaceMenu, true);
        racemenu->SetSeasonsRanking();
        // Each call draws the win flag anew, while the opponent's score may be the one already
        // stored.
        racemenu->showStreetRaceMenu();
      }
      m.currentmenuindex = MenuIndex::atRaceSubMenu;
      break;
  }
}

}  // namespace zr

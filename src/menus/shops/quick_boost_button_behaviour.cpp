/*
 * Sells a number of boosted races for gold. A click either pays and goes on to QuickbootPressed,
 * which stores the count and closes the panel, or swaps the offer for the out-of-coins pop-up.
 */
#include "menus/shops/quick_boost_button_behaviour.h"

#include "menus/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "presentation/my_behaviour.h"
#include "profile/player/game_data.h"

namespace zr {

void QuickBoostButtonBehaviour::Awake() {
  if (UIButton* b = GetComponent<UIButton>()) b->onClick += [this] { Click(); };
}

void QuickBoostButtonBehaviour::Click() {
  if (!datamanager || !menumanager) {
    Log::Warn("quick boost '", gameObject().name(), "' has no profile or menu manager");
    return;
  }
  if (datamanager->CurrentGoldCoins >= MyGoldCOins) {
    // The offer shows a price: the boost is paid for, not only compared with the balance.
    datamanager->decGold(MyGoldCOins);
    QuickbootPressed();
    return;
  }
  MenuManager& m = *menumanager;
  Show(m.QuickBoostPopUp, false);
  Show(m.OutOfCOinsPopUp, true);
  // The free-reward button tests for this position to tell that it was reached from the quick
  // boost, so it has to be set whenever that pop-up is shown from here.
  m.currentmenuindex = MenuIndex::atNoCoins_frm_Quickboost;
  m.recentmenuindex = MenuIndex::atQuickBoost;
}

void QuickBoostButtonBehaviour::QuickbootPressed() {
  // The count left is replaced, not added to.
  engine().prefs().SetInt(datamanager ? datamanager->PowerBonusCountPref : keys::PowerBonus, MyRacesPowerUp);
  // Comes after the write, so that a read of the stored count finds the new one.
  if (datamanager) datamanager->UserPrefRead();
  MyBehaviour* panel = MyRootParent ? MyRootParent->GetComponent<MyBehaviour>() : nullptr;
  // The panel's own MyBehaviour handles the closing when there is one; otherwise the object is
  // just hidden.
  if (panel)
    panel->DisplayContents();
  else
    Show(MyRootParent, false);
}

}  // namespace zr

/*
 * Takes the player from a menu to the reward pop-up. A click records the menu position, lets the
 * pop-up note the cameras, and only then hides the menus and switches cameras, because the
 * pop-up's way back relies on both records.
 */
#include "menus/shops/free_rewardbehaviour.h"

#include "menus/menu_manager.h"
#include "menus/shops/video_add_review_pop_up.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"

namespace zr {

void FreeRewardbehaviour::Awake() {
  if (UIButton* b = GetComponent<UIButton>()) b->onClick += [this] { Click(); };
}

void FreeRewardbehaviour::Click() {
  if (!menumanager) {
    Log::Warn("free-reward button '", gameObject().name(), "' has no menu manager");
    return;
  }
  MenuManager& m = *menumanager;
  m.recentmenuindex = m.currentmenuindex;
  // The recorded position stays atNoCoins_frm_Quickboost; only the current one moves on, and only
  // for a button that is not on the top bar.
  if (m.currentmenuindex == MenuIndex::atNoCoins_frm_Quickboost && !isTopBar)
    m.currentmenuindex = MenuIndex::atRwrd_from_QuickBoost;
  if (m.VideoAddViewPopUp)
    if (auto* popUp = m.VideoAddViewPopUp->GetComponent<VideoAddReviewPopUp>()) popUp->RememberCameras();
  Show(m.Menues, false);
  Show(m.TopBar, false);
  Show(m.Rig_Cam, false);
  Show(m.QuickBoostPopUp, false);
  Show(m.Menu_Cam, true);
  Show(m.VideoAddViewPopUp, true);
}

}  // namespace zr

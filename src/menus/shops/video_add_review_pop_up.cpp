/*
 * Offers rewarded videos and brings the player back to where he came from. Opening it looks up the
 * ad manager and calls ShowContent, which enables the offers or covers them and asks again later.
 * The exchange screens replace the pop-up for a while and reopen it on their way back. GoBack then
 * works from the menu manager's current and recent positions, first restoring the original one
 * after an exchange, and finally puts the remembered cameras back.
 */
#include "menus/shops/video_add_review_pop_up.h"

#include <string>

#include "ads/add_manager.h"
#include "menus/menu_manager.h"
#include "menus/race/race_menu_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

// A component on RaceMenu itself wins; the children of MenuRace are searched only when that gives
// nothing. Null when neither has one.
RaceMenuBehaviour* RaceOf(const MenuManager& m) {
  if (m.RaceMenu)
    if (auto* r = m.RaceMenu->GetComponent<RaceMenuBehaviour>()) return r;
  return m.MenuRace ? m.MenuRace->GetComponentInChildren<RaceMenuBehaviour>(true) : nullptr;
}

}  // namespace

void VideoAddReviewPopUp::OnEnable() {
  // OpenExchange hides the content before the pop-up closes, so each opening has to show it again.
  Show(MyContent, true);
  if (menumanager) Show(menumanager->OutOfCOinsPopUp, false);
  GameObject* ads = engine().Find(AddManager::kObjectName);
  adManager = ads ? ads->GetComponent<AddManager>() : nullptr;
  ShowContent();
}

void VideoAddReviewPopUp::OnDisable() {
  // Deactivation ends the waiting retry with every other routine.
  retryPending_ = false;
}

// Blocks the clicks themselves, while the covers are only what the player sees. A missing object,
// or one without a UIButton, is passed over.
void VideoAddReviewPopUp::OfferButtons(bool enabled) {
  for (GameObject* o : {GoldRewardButton, SilverRewardButton, TokenRewardButton})
    if (UIButton* b = o ? o->GetComponent<UIButton>() : nullptr) b->interactable = enabled;
}

void VideoAddReviewPopUp::ShowContent() {
  GameCount = saved::ReadInt(engine().prefs(), keys::GameCount, 1);
  if (adManager && adManager->CheckAdvertisment()) {
    IsAdvAvailable = true;
    Show(VideoNotAvailDes, false);
    Show(VideoAvaileDes, true);
    for (GameObject* o : {GoldButtonBlocker, SilverButtonBlocker, TokenButtonBlocker}) Show(o, false);
    OfferButtons(true);
    return;
  }
  IsAdvAvailable = false;
  // Every opening and every collected screen asks again: one waiting check is enough.
  if (!retryPending_ && isActiveAndEnabled()) {
    // Set before the routine starts, so that further calls during the wait do not start a second
    // one. An inactive pop-up starts none, and its next opening asks again.
    retryPending_ = true;
    StartRoutine(RetryLater());
  }
  for (GameObject* o : {GoldButtonBlocker, SilverButtonBlocker, TokenButtonBlocker}) Show(o, true);
  Show(VideoAvaileDes, false);
  Show(VideoNotAvailDes, true);
  OfferButtons(false);
}

Routine VideoAddReviewPopUp::RetryLater() {
  co_await WaitForSeconds(kRetryDelay);
  // Cleared before ShowContent, which could not start the next wait otherwise. While no video is
  // ready this repeats every 3.1 seconds, and it stops once one is or the pop-up closes.
  retryPending_ = false;
  ShowContent();
}

void VideoAddReviewPopUp::ShowGoldRewardVideo() {
  if (adManager) adManager->ShowUnityRewrdedVideo(true);
  // The top bar's gold notice waits for the quits counted from here.
  engine().prefs().SetInt(keys::GameCount, 1);
  // The member follows the value just stored, without waiting for the next ShowContent to read it.
  GameCount = 1;
}

void VideoAddReviewPopUp::ShowSilverRewardVideo() {
  if (adManager) adManager->ShowUnityRewrdedVideo(false);
}

void VideoAddReviewPopUp::ShowTokenRewardVideo() {
  if (adManager) adManager->ShowTokenRewardVideo(true);
}

// Exactly one of the three icons ends up shown, so the token icon from an earlier reward has to be
// hidden here.
void VideoAddReviewPopUp::ShowRewardCollected(bool isGold, int Coins) {
  Show(RewardMenu, false);
  Show(RewardCollectedMenu, true);
  if (CoinLabel) CoinLabel->SetText(std::to_string(Coins));
  Show(GoldIcon, isGold);
  Show(SilverIcon, !isGold);
  Show(TokenIcon, false);
}

void VideoAddReviewPopUp::ShowTokenCollected(int Coins) {
  Show(RewardMenu, false);
  Show(RewardCollectedMenu, true);
  if (CoinLabel) CoinLabel->SetText(std::to_string(Coins));
  Show(GoldIcon, false);
  Show(SilverIcon, false);
  Show(TokenIcon, true);
}

void VideoAddReviewPopUp::RewardCollectedBack() {
  Show(RewardCollectedMenu, false);
  Show(RewardMenu, true);
  // Asks for availability again, since the video just watched may have been the last one ready.
  ShowContent();
}

void VideoAddReviewPopUp::ShowGoldExchangeMenu() { OpenExchange(menumanager ? menumanager->GoldExchangeMenu : nullptr); }
void VideoAddReviewPopUp::ShowSilverExchangeMenu() {
  OpenExchange(menumanager ? menumanager->SilverExchangeMenu : nullptr);
}

// The screen may be null when there is no menu manager; the pop-up still closes then.
void VideoAddReviewPopUp::OpenExchange(GameObject* screen) {
  Show(MyContent, false);
  if (menumanager) {
    Show(menumanager->Menues, false);
    Show(menumanager->TopBar, false);
  }
  // Afresh, for the same reason as the exchange's own back: a screen left less than 0.1 s ago is
  // still waiting to close itself.
  Show(screen, false);
  Show(screen, true);
  // The pop-up's object stays active for the delay because the routine runs on it; with its
  // content already hidden, the player sees only the new screen.
  StartRoutine(CloseLater());
}

Routine VideoAddReviewPopUp::CloseLater() {
  co_await WaitForSeconds(kCloseDelay);
  gameObject().SetActive(false);
}

void VideoAddReviewPopUp::RememberCameras() {
  if (!menumanager) return;
  haveCameras_ = true;
  // A missing camera object counts as off.
  rigCamWasOn_ = menumanager->Rig_Cam && menumanager->Rig_Cam->activeSelf();
  menuCamWasOn_ = menumanager->Menu_Cam && menumanager->Menu_Cam->activeSelf();
}

// Needs a menu manager, which GoBack has checked before calling. The recent position becomes the
// current one first, and the cases that stand for a route rather than a screen then replace it:
// from atGrg_frm_Cust the garage is shown and the position ends as atGarageMenu.
void VideoAddReviewPopUp::RestoreOpenedPosition() {
  MenuManager& m = *menumanager;
  m.currentmenuindex = m.recentmenuindex;
  switch (m.recentmenuindex) {
    case MenuIndex::atRaceMenu: Show(m.RaceMenu, true); break;
    case MenuIndex::atMostWantedMenu: Show(m.MostwantedMenu, true); break;
    case MenuIndex::atStreetRaceMenu: Show(m.StreetRaceMenu, true); break;
    case MenuIndex::atRankingRaceMenu: Show(m.RankingMenu, true); break;
    case MenuIndex::atMainMenu: Show(m.MainMenu, true); break;
    case MenuIndex::atCarUpgradeMenu: Show(m.CarUpgradeMenu, true); break;
    case MenuIndex::atPurchaseCarMenu: Show(m.PurchaseCarMenu, true); break;
    case MenuIndex::atPowerPreActivated: Show(m.PowerAlreadyActivatedPopUp, true); break;
    case MenuIndex::atGrg_frm_Cust:
      Show(m.GarageMenu, true);
      m.currentmenuindex = MenuIndex::atGarageMenu;
      break;
    case MenuIndex::atPur_frm_Cust:
      Show(m.PurchaseCarMenu, true);
      m.currentmenuindex = MenuIndex::atPurchaseCarMenu;
      break;
    // Two screens are shown here, and the position becomes the customize one.
    case MenuIndex::atCust_frm_Grg:
      Show(m.CarCustomizeMenu, true);
      Show(m.GarageMenu, true);
      m.currentmenuindex = MenuIndex::atCustomizeMenu;
      break;
    // Opened from the out-of-coins pop-up over the quick boost: that pop-up is gone.
    case MenuIndex::atNoCoins_frm_Quickboost: m.currentmenuindex = MenuIndex::atRwrd_from_QuickBoost; break;
    // The rest are shown still: hiding `Menues` left each screen's own state as it was.
    default: break;
  }
}

void VideoAddReviewPopUp::GoBack() {
  if (!menumanager) {
    gameObject().SetActive(false);
    return;
  }
  MenuManager& m = *menumanager;
  // Only a return from an exchange screen has this position. Otherwise the current position still
  // names the place the pop-up was opened at, and no restoring is needed.
  if (m.currentmenuindex == MenuIndex::atRewardMenu) RestoreOpenedPosition();
  Show(m.Menues, true);
  Show(m.TopBar, true);
  // Acts on the position as restored above, so the two switches can chain:
  // atNoCoins_frm_Quickboost first becomes atRwrd_from_QuickBoost, and the case for that here
  // shows the race menu and ends at atRaceMenu.
  switch (m.currentmenuindex) {
    case MenuIndex::atBossRaceMenu:
      Show(m.RaceMenu, true);
      Show(m.StreetRaceMenu, false);
      Show(m.RaceSubMenu, false);
      Show(m.BossRaceMenu, true);
      break;
    case MenuIndex::atGarageMenu:
    case MenuIndex::atCust_frm_Grg:
    case MenuIndex::atShowRoom:
      // A fallback for when no camera state was noted: these positions get the rig camera. With a
      // noted state, the block after the switch decides.
      if (!haveCameras_) {
        Show(m.Rig_Cam, true);
        Show(m.Menu_Cam, false);
      }
      break;
    case MenuIndex::atRwrd_from_QuickBoost:
      Show(m.Menues, true);
      Show(m.RaceMenu, true);
      m.currentmenuindex = MenuIndex::atRaceMenu;
      break;
    case MenuIndex::atCriminalMenu:
      Show(m.Menues, true);
      // The criminal screen sits inside `RaceSubMenu` here: hiding that would hide it too.
      Show(m.StreetRaceMenu, false);
      if (RaceMenuBehaviour* race = RaceOf(m)) Show(race->Diffi_Score_Prnt, false);
      Show(m.CriminalMenu, true);
      break;
    default: break;
  }
  // Comes after the switch so that the noted state has the last word over the cameras.
  if (haveCameras_) {
    Show(m.Rig_Cam, rigCamWasOn_);
    Show(m.Menu_Cam, menuCamWasOn_);
  }
  // Last, after the menus are back. Deactivation also ends a waiting retry.
  gameObject().SetActive(false);
}

}  // namespace zr

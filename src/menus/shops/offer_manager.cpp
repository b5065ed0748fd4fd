/*
 * Trades one currency for the other and reports the result. A MyOffer click passes its two amounts
 * to its OfferManager, which checks the balance, moves both amounts, calls UpdateScore and hands
 * over to Paid for the labels, the sound and the result pop-up. Short of funds, only the warning
 * appears and nothing changes. Leaving reopens the reward pop-up first and switches this screen
 * off a moment later.
 */
#include "menus/shops/offer_manager.h"

#include <cstdint>
#include <string>

#include "menus/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "presentation/audio_manager.h"
#include "profile/player/game_data.h"

namespace zr {

// Runs at each opening, so the audio manager is looked up afresh and may be null. The content is
// shown again because GoBack leaves it hidden.
void OfferManager::OnEnable() {
  GameObject* audio = engine().Find("AudioManager");
  audiomanager = audio ? audio->GetComponent<AudioManager>() : nullptr;
  Show(MyContent, true);
  Show(OutofCoinsWarning, false);  // a warning from the last visit is stale
  ShowBalances();
}

void OfferManager::ShowBalances() {
  if (!datamanager) return;
  if (GoldBalance) GoldBalance->SetText(std::to_string(datamanager->CurrentGoldCoins));
  if (SilverBalance) SilverBalance->SetText(std::to_string(datamanager->CurrentCoins));
}

// With 10 gold, an offer of 3 gold for 500 silver leaves 7 gold and adds 500 silver. Holding
// exactly the price is enough, since only a smaller balance is refused.
void OfferManager::GoldToSilverExchange(int gold, int silvercoin) {
  if (!datamanager) return;
  if (datamanager->CurrentGoldCoins < gold) {
    Show(OutofCoinsWarning, true);
    return;
  }
  // Balances saturate at the int limit rather than wrap round.
  datamanager->CurrentGoldCoins = GameData::SaturatingAdd(datamanager->CurrentGoldCoins, -static_cast<std::int64_t>(gold));
  datamanager->CurrentCoins = GameData::SaturatingAdd(datamanager->CurrentCoins, silvercoin);
  datamanager->UpdateScore();
  Paid(false, silvercoin);
}

void OfferManager::SilverToGoldExchange(int gold, int silvercoin) {
  if (!datamanager) return;
  if (datamanager->CurrentCoins < silvercoin) {
    Show(OutofCoinsWarning, true);
    return;
  }
  // The amount is widened to 64 bits before its sign changes, so the negation cannot overflow an
  // int.
  datamanager->CurrentCoins = GameData::SaturatingAdd(datamanager->CurrentCoins, -static_cast<std::int64_t>(silvercoin));
  datamanager->CurrentGoldCoins = GameData::SaturatingAdd(datamanager->CurrentGoldCoins, gold);
  datamanager->UpdateScore();
  Paid(true, gold);
}

// The common end of both exchanges, called after the balances have changed so that the labels show
// the new amounts. The amount is what came in, not what was paid.
void OfferManager::Paid(bool isGold, int amount) {
  Show(OutofCoinsWarning, false);
  ShowBalances();
  if (audiomanager) audiomanager->PlayCoins(kCoinsSoundDelay);
  showExchangedPopUP(isGold, amount);
}

void OfferManager::showExchangedPopUP(bool isGold, int ExchangedCoins) {
  Show(MyContent, false);
  Show(CoinsCollectedPopUP, true);
  Show(Gold, isGold);
  Show(Silver, !isGold);
  if (Coins) Coins->SetText(std::to_string(ExchangedCoins));
}

void OfferManager::ExchangedPopUPBack() {
  // Undoes showExchangedPopUP by swapping the two panels back; the balances were already redrawn
  // in Paid.
  Show(CoinsCollectedPopUP, false);
  Show(MyContent, true);
}

void OfferManager::GoBack() {
  Show(MyContent, false);
  if (menumanager) {
    // Reopened afresh: within its first 0.1 s here the pop-up is still up, waiting to close
    // itself, and would close over the player's return.
    Show(menumanager->VideoAddViewPopUp, false);
    Show(menumanager->VideoAddViewPopUp, true);
    Show(menumanager->Rig_Cam, false);
    Show(menumanager->Menu_Cam, true);
  }
  // The content is hidden at once, but the object must stay active until the delay has passed,
  // since the routine runs on it.
  StartRoutine(CloseLater());
}

Routine OfferManager::CloseLater() {
  co_await WaitForSeconds(kCloseDelay);
  gameObject().SetActive(false);
}

void MyOffer::Awake() {
  if (UIButton* b = GetComponent<UIButton>()) b->onClick += [this] { Click(); };
}

// The first label is what the player gives and the second what he gets. For 3 gold and 500 silver,
// a gold exchange shows 3 then 500, the other direction 500 then 3.
void MyOffer::OnEnable() {
  const std::string gold = std::to_string(Gold);
  const std::string coins = std::to_string(silver);
  if (_toconvert) _toconvert->SetText(isGoldExchange ? gold : coins);
  if (_inreturn) _inreturn->SetText(isGoldExchange ? coins : gold);
}

void MyOffer::Click() {
  if (!offermanager) {
    Log::Warn("offer '", gameObject().name(), "' has no offer manager");
    return;
  }
  if (isGoldExchange)
    offermanager->GoldToSilverExchange(Gold, silver);
  else
    offermanager->SilverToGoldExchange(Gold, silver);
}

}  // namespace zr

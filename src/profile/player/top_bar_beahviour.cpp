/*
 * Fills the bar in two steps: ReadUserData copies figures from the car catalogue and the profile
 * into the bar's own fields, and AssignUserData writes those fields to the labels and level
 * markers. The catalogue's reload message runs both, while enabling the bar refreshes just the
 * gold notice. A source that is unset leaves its fields as they were, so the last known values are
 * drawn again.
 */
#include "profile/player/top_bar_beahviour.h"

#include <cstddef>

#include "cars/cars_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

void ShowOn(GameObject* object, const std::string& text) {
  if (!object) return;
  if (UILabel* label = object->GetComponent<UILabel>()) label->SetText(text);
}

void Show(UILabel* label, int number) {
  if (label) label->SetText(std::to_string(number));
}

}  // namespace

// Registered at once, not on waking: the catalogue reloads the bar while it may still be hidden.
TopBarBeahviour::TopBarBeahviour() { On(CarsManager::kTopBarReload, [this] { ReadUserData(); }); }

void TopBarBeahviour::OnEnable() { ShowGoldNotification(); }

void TopBarBeahviour::ShowGoldNotification() {
  GameCount = saved::ReadInt(engine().prefs(), keys::GameCount, 1);
  // Once found, the object is kept; a failed search is tried again the next time the bar is
  // enabled.
  if (!GoldNotification) GoldNotification = engine().Find(kGoldNotificationName);
  if (GoldNotification) GoldNotification->SetActive(GameCount >= kGoldNoticeAfter);
}

void TopBarBeahviour::ReadUserData() {
  if (carmanager) {
    PlayerCurrentCarName = carmanager->C_CarName;
    PlayerCurrentCarScore = carmanager->C_CarScore;
  }
  if (DataManager) {
    PlayerLevel = DataManager->PlayerCurrentLevel;
    Coins = DataManager->CurrentCoins;
    GoldCoins = DataManager->CurrentGoldCoins;
    Tokens = DataManager->CurrentTokens;
  }
  AssignUserData();
}

void TopBarBeahviour::AssignUserData() {
  ShowOn(PlayerCarNameLabel, PlayerCurrentCarName);
  ShowOn(PlayerCarScoreLabel, std::to_string(PlayerCurrentCarScore));
  // All markers go dark first, so a level change cannot leave two lit.
  for (GameObject* marker : levelselection)
    if (marker) marker->SetActive(false);
  if (PlayerLevel > 0) {
    // Level 3 lights entry 2; level 0 or below never gets here and lights none.
    const auto index = static_cast<std::size_t>(PlayerLevel - 1);
    if (index < levelselection.size() && levelselection[index]) {
      levelselection[index]->SetActive(true);
    } else if (PlayerLevel != warnedLevel_) {
      // Remembered so that repeated reloads at the same level warn once.
      warnedLevel_ = PlayerLevel;
      Log::Warn("top bar: no marker for level ", PlayerLevel, " (", levelselection.size(), " markers); none is lit");
    }
  }
  Show(CoinsLabel, Coins);
  Show(GoldCoinsLabel, GoldCoins);
  Show(TokensLabel, Tokens);
}

}  // namespace zr

// The reward pop-up on the menu manager's `VideoAddViewPopUp`: three rewarded videos (gold,
// silver, tokens) with covers while none is ready, the way into the two exchange screens, and
// the screen that shows what a watched video paid.
#pragma once
#include "ads/reward_pop_up.h"

namespace zr {

class AddManager;
class GameData;
class GameObject;
class MenuManager;
class UILabel;

class VideoAddReviewPopUp : public RewardPopUp {
 public:
  static constexpr double kRetryDelay = 3.1;
  static constexpr double kCloseDelay = 0.1;

  GameObject* MyContent = nullptr;
  GameData* datamanager = nullptr;
  MenuManager* menumanager = nullptr;
  GameObject* GoldRewardButton = nullptr;
  GameObject* SilverRewardButton = nullptr;
  GameObject* TokenRewardButton = nullptr;
  GameObject* GoldButtonBlocker = nullptr;
  GameObject* SilverButtonBlocker = nullptr;
  GameObject* TokenButtonBlocker = nullptr;
  AddManager* adManager = nullptr;  // "AdManager", found each time the pop-up opens
  GameObject* VideoAvaileDes = nullptr;
  GameObject* VideoNotAvailDes = nullptr;
  bool IsAdvAvailable = false;
  GameObject* RewardMenu = nullptr;
  GameObject* RewardCollectedMenu = nullptr;
  GameObject* GoldIcon = nullptr;
  GameObject* SilverIcon = nullptr;
  GameObject* TokenIcon = nullptr;
  UILabel* CoinLabel = nullptr;
  int GameCount = 1;

  void ShowContent() override;
  void ShowGoldRewardVideo();
  void ShowSilverRewardVideo();
  void ShowTokenRewardVideo();
  void ShowGoldExchangeMenu();
  void ShowSilverExchangeMenu();
  void ShowRewardCollected(bool isGold, int Coins) override;
  void ShowTokenCollected(int Coins) override;
  void RewardCollectedBack();
  // The close button, and the menus' back control while the pop-up is open.
  void GoBack();

  // Called by whoever opens the pop-up from the menus, before it switches the cameras: closing
  // puts both back as they are now.
  void RememberCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OfferButtons(bool enabled);
  void OpenExchange(GameObject* screen);
  // Back from an exchange screen (position `atRewardMenu`): the position the pop-up was opened at.
  void RestoreOpenedPosition();
  Routine RetryLater();
  Routine CloseLater();

  bool retryPending_ = false;
  bool haveCameras_ = false;
  bool rigCamWasOn_ = false;
  bool menuCamWasOn_ = false;
};

}  // namespace zr

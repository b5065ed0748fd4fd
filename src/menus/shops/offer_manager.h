// The two exchange screens (`GoldExchangeMenu`, `SilverExchangeMenu`): `OfferManager` on each
// screen turns gold into silver coins or silver into gold at its offers' fixed rates and shows
// what came in; `MyOffer` is one offer button.
#pragma once
#include "platform/core/component.h"

namespace zr {

class AudioManager;
class GameData;
class GameObject;
class MenuManager;
class UILabel;

class OfferManager : public Component {
 public:
  static constexpr float kCoinsSoundDelay = 0.15f;
  static constexpr double kCloseDelay = 0.1;

  MenuManager* menumanager = nullptr;
  GameData* datamanager = nullptr;
  GameObject* OutofCoinsWarning = nullptr;
  AudioManager* audiomanager = nullptr;  // "AudioManager", found when the screen opens
  GameObject* CoinsCollectedPopUP = nullptr;
  GameObject* Gold = nullptr;
  GameObject* Silver = nullptr;
  UILabel* Coins = nullptr;
  GameObject* MyContent = nullptr;
  // The balances, shown on the screen itself: the top bar is hidden while it is open.
  UILabel* GoldBalance = nullptr;
  UILabel* SilverBalance = nullptr;

  void GoldToSilverExchange(int gold, int silvercoin);
  void SilverToGoldExchange(int gold, int silvercoin);
  void showExchangedPopUP(bool isGold, int ExchangedCoins);
  void ExchangedPopUPBack();
  // The screen's back button: back to the reward pop-up.
  void GoBack();

 protected:
  void OnEnable() override;

 private:
  void Paid(bool isGold, int amount);
  void ShowBalances();
  Routine CloseLater();
};

class MyOffer : public Component {
 public:
  bool isGoldExchange = false;  // gold to silver; otherwise silver to gold
  int Gold = 0;
  int silver = 0;
  UILabel* _toconvert = nullptr;
  UILabel* _inreturn = nullptr;
  OfferManager* offermanager = nullptr;

  void Click();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace zr

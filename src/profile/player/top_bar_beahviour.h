// The top bar of every menu: the current car's name and score, a marker on the player level,
// the three balances, and a gold notice once enough quits have gone by.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class CarsManager;
class GameData;
class GameObject;
class UILabel;

class TopBarBeahviour : public Component {
 public:
  static constexpr const char* kGoldNotificationName = "GoldNotification";
  // The notice shows from this many counted quits on.
  static constexpr int kGoldNoticeAfter = 5;

  TopBarBeahviour();

  GameData* DataManager = nullptr;
  std::string PlayerCurrentCarName;
  int PlayerCurrentCarScore = 0;
  int PlayerLevel = 0;
  int Coins = 0;
  int GoldCoins = 0;
  int Tokens = 0;
  GameObject* PlayerCarNameLabel = nullptr;   // carries a UILabel
  GameObject* PlayerCarScoreLabel = nullptr;  // carries a UILabel
  std::vector<GameObject*> levelselection;    // entry 0 marks level 1
  UILabel* CoinsLabel = nullptr;
  UILabel* GoldCoinsLabel = nullptr;
  UILabel* TokensLabel = nullptr;
  CarsManager* carmanager = nullptr;
  int GameCount = 0;
  GameObject* GoldNotification = nullptr;  // found by name when unset

  void ShowGoldNotification();
  void ReadUserData();
  void AssignUserData();

 protected:
  void OnEnable() override;

 private:
  int warnedLevel_ = 0;  // the level without a marker last warned about
};

}  // namespace zr

// The race summary panel: shows the result, both cars and the gold bonuses, and on continue pays
// the coins and the gold and writes the progression the race earned, all in one frame; retry
// after a loss.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace zr {

class GameObject;
class UILabel;

class Summary : public Component {
 public:
  // Coins for each perfect shift and for a perfect start; gold for a season best and a gold race.
  static constexpr int kPerfectShiftCoins = 15;
  static constexpr int kPerfectStartCoins = 30;
  static constexpr int kBestTimeGold = 3;
  static constexpr int kGoldRaceGold = 1;
  // The last career level; "CurrentLevel" never rises past it.
  static constexpr int kLastLevel = 5;
  static constexpr float kDistancePerRace = 0.8046f;

  UILabel* PlayeCarCategory = nullptr;
  UILabel* EnemyCarCategory = nullptr;
  UILabel* PlayerCarName = nullptr;
  UILabel* EnemyCarName = nullptr;
  UILabel* PlayerCarScore = nullptr;
  UILabel* EnemyCarScore = nullptr;
  GameObject* PlayerWin = nullptr;
  GameObject* EnemyWin = nullptr;
  std::vector<GameObject*> RewardCoinsGO;
  UILabel* VinylReward = nullptr;
  UILabel* RaceReward = nullptr;
  UILabel* PerfectShift = nullptr;
  UILabel* PerfectStart = nullptr;
  UILabel* GoldReward = nullptr;
  UILabel* OverallReward = nullptr;
  std::vector<GameObject*> PlayerCars;
  std::vector<GameObject*> CopCars;
  GameObject* GameEndUI = nullptr;
  GameObject* RetryButton = nullptr;
  GameObject* BestTimeObject = nullptr;
  GameObject* GoldCollectedObject = nullptr;
  int Gold = 0;

 private:
  bool isdone = false;
  int temp = 0;
  bool GoldAppear = false;
  // The bonus gold the panel shows, paid by Continue with the coins.
  int bonusGold_ = 0;
  bool paid_ = false;

 public:
  void Continue();
  void RetryMission();
  Routine DelayEnable(float delay, GameObject* Obj);

  // The retry draw: faces 0 … kRetryFaces - 1, a win on the listed ones.
  static constexpr int kRetryFaces = 20;
  static bool RetryDrawWins(int d);

 protected:
  void OnEnable() override;

 private:
  void CountBonusGold();
  void ShowPicture();
  void LeaveForMenu();
};

}  // namespace zr

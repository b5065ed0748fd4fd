// The player profile of the menu scene, on the object named "DataManager": level, the three
// balances, the quick-boost races, the season rankings and best times and the distance raced,
// loaded from the saved state. Its operations are the only ones that change balances in the
// menu scene; it also fills the local statistics screen.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "career/career_data.h"
#include "platform/core/component.h"
#include "profile/saved_keys.h"

namespace zr {

class CarsManager;
class GameObject;
class MenuManager;
class MyBossSpecifications;
class TopBarBeahviour;
class UILabel;

class GameData : public Component {
 public:
  static constexpr const char* kObjectName = "DataManager";
  static constexpr float kDistancePerRace = 0.8046f;

  std::string CurrentLevelPref = keys::CurrentLevel;
  std::string CurrentCoinsPref = keys::Coins;
  std::string CurrentTokensPref = keys::Tokens;
  std::string CurrentGoldCoinsPref = keys::Gold;
  std::string PowerBonusCountPref = keys::PowerBonus;
  int PlayerCurrentLevel = 1;
  int CurrentCoins = 0;
  int CurrentTokens = 0;
  int CurrentGoldCoins = 0;
  int PowerBonusCount = 0;
  MenuManager* menumanager = nullptr;
  CarsManager* carmanager = nullptr;
  std::array<MyBossSpecifications*, kCareerLevels> levels{};
  TopBarBeahviour* topbar = nullptr;
  int Season_1_Rank = 1;
  int Season_2_Rank = 1;
  int Season_3_Rank = 1;
  int Season_4_Rank = 1;
  int Season_5_Rank = 1;
  // The local statistics screen.
  UILabel* BestTime_Label = nullptr;
  UILabel* TotalDistance_Label = nullptr;
  UILabel* Coins_Label = nullptr;
  UILabel* Gold_Label = nullptr;
  UILabel* Season_1_besttime = nullptr;
  UILabel* Season_2_besttime = nullptr;
  UILabel* Season_3_besttime = nullptr;
  UILabel* Season_4_besttime = nullptr;
  UILabel* Season_5_besttime = nullptr;
  UILabel* CollectedCars_label = nullptr;
  UILabel* SelectedCarBestTime = nullptr;
  UILabel* CarScore_Label = nullptr;
  UILabel* SeasonLabel = nullptr;
  GameObject* ssn_1_NA = nullptr;
  GameObject* ssn_1_Label = nullptr;
  GameObject* ssn_2_NA = nullptr;
  GameObject* ssn_2_Label = nullptr;
  GameObject* ssn_3_NA = nullptr;
  GameObject* ssn_3_Label = nullptr;
  GameObject* ssn_4_NA = nullptr;
  GameObject* ssn_4_Label = nullptr;
  GameObject* ssn_5_NA = nullptr;
  GameObject* ssn_5_Label = nullptr;
  UILabel* C_CarName_Label = nullptr;
  float DistanceTravel = 0.0f;
  std::string ssn_1_BestTimeStr;
  std::string ssn_2_BestTimeStr;
  std::string ssn_3_BestTimeStr;
  std::string ssn_4_BestTimeStr;
  std::string ssn_5_BestTimeStr;
  int collectedcars = 0;
  std::string C_CarLastRunTime;
  int Ssn_1_RankLevel = 24;
  int Ssn_2_RankLevel = 24;
  int Ssn_3_RankLevel = 24;
  int Ssn_4_RankLevel = 24;
  int Ssn_5_RankLevel = 24;

  // Loads the profile from the store and refreshes the top bar.
  void UserPrefRead();
  // Saves the three in-memory balances and refreshes the top bar.
  void UpdateScore();
  void IncCoin(int coin);
  void IncGold(int coin);
  void IncToken(int token);
  // Nothing is checked: callers compare the balance with the price first.
  void decCoin(int coin);
  void decGold(int gold);
  void decToken(int token);
  bool CheckCoinsStatus(int coins) const;
  void ShowLocalStats();

  // a + b within the int range: a balance stops at the limit instead of wrapping round (the
  // shared helper of platform/core/saturate.h, kept here for the profile's callers).
  static int SaturatingAdd(int a, std::int64_t b);

 protected:
  void Awake() override;

 private:
  // Adds `amount` to the balance stored under `key` and reloads.
  void ChangeBalance(const std::string& key, std::int64_t amount);
};

}  // namespace zr

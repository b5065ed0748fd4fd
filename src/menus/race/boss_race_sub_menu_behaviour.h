// The second, simpler boss card: the current level's current boss with the difficulty marker,
// its own play buttons and prompts.
#pragma once
#include <array>
#include <string>

#include "career/career_data.h"
#include "platform/core/component.h"
#include "profile/scene_flow.h"

namespace zr {

class CarsManager;
class GameData;
class GameObject;
class MenuManager;
class MyBossSpecifications;
class OponentLockBehaviour;
class UILabel;

// Marks a race sub-menu object.
class RaceSubMenus : public Component {};

// Label pointers may stay null, since the text helper skips them. The class frees none of the
// objects it points to.
class BossRaceSubMenuBehaviour : public Component {
 public:
  enum class Submenus { BossRace = 0, MostwantedRace = 1, RankingRace = 2, StreetRace = 3 };

  Submenus submenus = Submenus::BossRace;
  MenuManager* menumanager = nullptr;
  GameData* datamanager = nullptr;
  CarsManager* carsmanager = nullptr;
  int PlayerLevel = 1;
  int CurrentOponent = 0;
  // One record per career level, level 1 at index 0. An unset entry makes OnEnable stop before the
  // card is filled.
  std::array<MyBossSpecifications*, kCareerLevels> MyLevel_Details{};
  GameObject* _0_lvl_hurdle = nullptr;
  GameObject* _1_lvl_hurdle = nullptr;
  GameObject* _2_lvl_hurdle = nullptr;
  GameObject* _3_lvl_hurdle = nullptr;
  UILabel* OponentName = nullptr;
  UILabel* RideName = nullptr;
  UILabel* RideLevel = nullptr;
  UILabel* Age = nullptr;
  UILabel* Profession = nullptr;
  UILabel* DriveStyle = nullptr;
  UILabel* Strength = nullptr;
  UILabel* RideScore = nullptr;
  bool isWin = false;
  // Set by NoThanks and cleared in OnEnable; while it is true, PlayBossRace starts the race
  // without the upgrade prompt.
  bool isNoUpgrade = false;
  OponentLockBehaviour* OponentsSpriteHandler = nullptr;
  UILabel* Season_Label = nullptr;
  std::string GameScene = SceneNames::MiamiDrag;
  std::string RunwayScene = SceneNames::Runway;

  void PlayBossRace();
  void PlayStreetRace();
  void PlayRankingRace();
  void PlayMostWanted();
  void NoThanks();
  void RaceAnyway();
  void UpgradeCar();
  void GoToGarage();

  int Hardness() const { return HardnessLvl; }

 protected:
  void OnEnable() override;

 private:
  void Play(bool win);
  void QuickRecord();
  // Picked from MyLevel_Details in OnEnable. It is null until then, which PlayBossRace and Play
  // treat as nothing to race.
  MyBossSpecifications* level = nullptr;
  // Bands 0-3 have a marker each. The value is refreshed in OnEnable, not by PlayBossRace.
  int HardnessLvl = 0;
};

}  // namespace zr

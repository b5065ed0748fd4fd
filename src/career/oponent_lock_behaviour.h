// The boss ladder's portraits: one per character on each of the first five stages, the lock,
// pointer and completed marks of each stage, and the large portrait of the current slot.
#pragma once
#include <array>
#include <vector>

#include "career/career_data.h"
#include "platform/core/component.h"

namespace zr {

class BossRaceSubMenuBehaviour;
class GameObject;
class MyBossSpecifications;

class OponentLockBehaviour : public Component {
 public:
  using Portraits = std::vector<GameObject*>;  // element c - 1 shows character number c

  BossRaceSubMenuBehaviour* bossracemenu = nullptr;
  std::array<MyBossSpecifications*, kCareerLevels> OponentsLevelSpecification{};
  Portraits Stage1_Oponents;
  Portraits Stage2_Oponents;
  Portraits Stage3_Oponents;
  Portraits Stage4_Oponents;
  Portraits Stage5_Oponents;
  Portraits Stage_OponentMainAvatar;
  Portraits Stage_OponentBannerAvatar;
  GameObject* FightsLevel = nullptr;
  std::vector<GameObject*> Stages_Lock;  // one per stage
  std::vector<GameObject*> Stages_Pointer;
  std::vector<GameObject*> Stages_Completed;
  std::array<int, 5> OponentsID{};
  int PlayerCurrentLevel = 1;
  int CurrentOponent = 0;

  void Enablehandler(int currentlevel, int currentoponent);
  void EnableMainOponentAvatar();
  void OponentsSpriteEnabling();

 private:
  void StageSpritesEnabling(const Portraits& stage_oponents, int OponentID);
  // The level shown; a stored level outside 1-5 stands in as the nearest one.
  MyBossSpecifications* Level() const;
};

}  // namespace zr

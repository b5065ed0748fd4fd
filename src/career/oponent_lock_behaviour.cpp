/*
 * Switches the boss ladder's portraits and marks on and off to match one career level.
 * Enablehandler comes first, as it stores the level and slot the other calls read and hides the
 * large portraits, of which EnableMainOponentAvatar then shows one. The level's OponentsID must
 * already be filled, which its OnEnable does.
 */
#include "career/oponent_lock_behaviour.h"

#include "career/my_boss_specifications.h"
#include "platform/core/game_object.h"

namespace zr {
namespace {

// Entry i of a list of marks, or null past its end (a slot past the five stages has none).
GameObject* At(const std::vector<GameObject*>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

MyBossSpecifications* OponentLockBehaviour::Level() const {
  return OponentsLevelSpecification[static_cast<std::size_t>(CareerLevelIndex(PlayerCurrentLevel))];
}

void OponentLockBehaviour::Enablehandler(int currentlevel, int currentoponent) {
  PlayerCurrentLevel = currentlevel;
  CurrentOponent = currentoponent;
  for (GameObject* o : Stage_OponentMainAvatar) Show(o, false);
}

void OponentLockBehaviour::EnableMainOponentAvatar() {
  const MyBossSpecifications* level = Level();
  if (!level) return;
  // After the last slot is beaten the number can be 10; no large portrait is shown then.
  if (CurrentOponent < 0 || CurrentOponent >= kBossSlots) return;
  const int c = level->OponentsID[static_cast<std::size_t>(CurrentOponent)];
  if (c >= 1 && c <= kOponents) Show(At(Stage_OponentMainAvatar, c - 1), true);
}

void OponentLockBehaviour::OponentsSpriteEnabling() {
  const MyBossSpecifications* level = Level();
  if (!level) return;
  const std::array<const Portraits*, 5> stages = {&Stage1_Oponents, &Stage2_Oponents, &Stage3_Oponents,
                                                  &Stage4_Oponents, &Stage5_Oponents};
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const int c = level->OponentsID[i];
    OponentsID[i] = c;
    StageSpritesEnabling(*stages[i], c);
  }
}

void OponentLockBehaviour::StageSpritesEnabling(const Portraits& stage, int c) {
  // Used without a null test, because the caller has already returned if there is no level.
  const MyBossSpecifications* level = Level();
  for (int j = 0; j < static_cast<int>(stage.size()); ++j) {
    Show(stage[static_cast<std::size_t>(j)], false);
    Show(At(Stages_Pointer, j), false);
    // With slot 2 current, stages 0 to 2 lose their lock and 3 onwards keep it.
    Show(At(Stages_Lock, j), CurrentOponent < j);
    const bool beaten = j < kBossSlots && level->OponenetsBeat[static_cast<std::size_t>(j)];
    Show(At(Stages_Completed, j), beaten);
  }
  // Has to follow the loop, which hides the pointers and portraits.
  Show(At(Stages_Pointer, CurrentOponent), true);
  if (c >= 1 && c <= kOponents) Show(At(stage, c - 1), true);
}

}  // namespace zr

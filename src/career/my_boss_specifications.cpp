/*
 * Holds one career level's ladder, loads the player's progress on it from the saved state, rates
 * the current car against the slot's ride and records wins. ConfigureLevel has to run first: Awake
 * and OnEnable build their saved keys from LevelID, and OnEnable expands the ten configured
 * characters into the per-slot arrays. CurrentOponent may lie outside the ladder, so the methods
 * here reach the slot arrays through CurrentSlot.
 */
#include "career/my_boss_specifications.h"

#include <algorithm>

#include "cars/cars_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

// Band edges in percent of the slot's ride level.
constexpr float kHardBelow = 75.0f;
constexpr float kMediumBelow = 88.0f;
constexpr float kEasyBelow = 95.0f;
constexpr float kFullScore = 100.0f;
constexpr float kNoScore = 1.0f;

}  // namespace

void MyBossSpecifications::Awake() {
  PrefStore& store = engine().prefs();
  CurrentOponent = saved::ReadInt(store, keys::LevelCurrentOponent(LevelID), 0);
  // Only warns; CurrentOponent keeps the stored number, and CurrentSlot does the clamping at each
  // use.
  if (CurrentOponent < 0 || CurrentOponent >= kBossSlots)
    Log::Warn("career level ", LevelID, ": stored current slot ", CurrentOponent, " is outside 0-", kBossSlots - 1,
              "; slot ", CurrentSlot(), " stands in for it");
  for (int k = 0; k < kBossSlots; ++k)
    OponenetsBeat[static_cast<std::size_t>(k)] = saved::ReadInt(store, keys::BossBeated(LevelID, k), 0) == 1;
}

void MyBossSpecifications::OnEnable() {
  // Position in this list is the slot index, so oponent1 fills slot 0 and oponent10 slot 9.
  const std::array<Oponent, kBossSlots> characters = {oponent1, oponent2, oponent3, oponent4, oponent5,
                                                        oponent6, oponent7, oponent8, oponent9, oponent10};
  for (int k = 0; k < kBossSlots; ++k) AssignOponentId(characters[static_cast<std::size_t>(k)], k);
  isFinished = saved::ReadInt(engine().prefs(), keys::LevelFinished(LevelID), 0) == 1;
}

void MyBossSpecifications::AssignOponentId(Oponent oponent, int index) {
  const OponentCharacter* c = FindOponentCharacter(oponent);
  // An unknown character or index leaves the slot's arrays as they were.
  if (c == nullptr || index < 0 || index >= kBossSlots) return;
  const auto k = static_cast<std::size_t>(index);
  OponentsID[k] = c->ID;
  OponentsName[k] = c->OponentsName;
  OponentsAge[k] = c->OponentsAge;
  OponentsProfession[k] = c->OponentsProfession;
  OponentsDriveStyle[k] = c->OponentsDriveStyle;
  OponentsStrenght[k] = c->OponentsStrenght;
}

int MyBossSpecifications::CurrentSlot() const { return std::clamp(CurrentOponent, 0, kBossSlots - 1); }

int MyBossSpecifications::DifficulityLevelCalculation() {
  // Without a catalogue the result is 0, the same number as the easiest band, and isUpgradeReq
  // keeps its last value.
  if (carsmanager == nullptr) {
    Log::Error("career level ", LevelID, ": no car catalogue to compare the boss with");
    return 0;
  }
  if (CurrentOponent != CurrentSlot())
    Log::Warn("career level ", LevelID, ": current slot ", CurrentOponent, " is outside 0-", kBossSlots - 1,
              "; rating slot ", CurrentSlot());
  PlayerCurrentCarScore = carsmanager->C_CarScore;
  return DifficultyBand(PlayerCurrentCarScore, OponentRidelvl[static_cast<std::size_t>(CurrentSlot())], &isUpgradeReq);
}

int DifficultyBand(int carScore, int ride, bool* isUpgradeReq) {
  // A car level with the ride or above it needs no share worked out; this also covers a score of 0
  // against a ride of 0.
  if (carScore >= ride) {
    *isUpgradeReq = false;
    return 0;
  }
  // A car score below a ride level of 0 or less has no meaningful share of it.
  if (ride <= 0) return 0;
  // Both operands become floats because integer division would give 0 for any score below the
  // ride. A score of 320 against 400 gives 80, which is band 2 with an upgrade asked for.
  const float p = static_cast<float>(carScore) / static_cast<float>(ride) * 100.0f;
  // Lower edges are inclusive and upper edges exclusive, so 300 against 400, exactly 75, already
  // belongs to band 2. A share under 1 matches none of the bands and leaves the flag untouched.
  if (p >= kNoScore && p < kHardBelow) {
    *isUpgradeReq = true;
    return 3;
  }
  if (p >= kHardBelow && p < kMediumBelow) {
    *isUpgradeReq = true;
    return 2;
  }
  if (p >= kMediumBelow && p < kEasyBelow) {
    *isUpgradeReq = false;
    return 1;
  }
  // From 95 up to 100 the band is 0, as for an equal car: 96 against 100 returns 0 and clears the
  // flag.
  if (p >= kEasyBelow && p < kFullScore) *isUpgradeReq = false;
  return 0;
}

void MyBossSpecifications::LevelComplete() {
  saved::WriteFlag(engine().prefs(), keys::LevelFinished(LevelID), true);
  // Mirrors the saved flag at once, since the store is otherwise read only in OnEnable.
  isFinished = true;
}

void MyBossSpecifications::OponentDefaeted() {
  if (CurrentOponent != CurrentSlot())
    Log::Warn("career level ", LevelID, ": current slot ", CurrentOponent, " is outside 0-", kBossSlots - 1,
              "; marking slot ", CurrentSlot(), " beaten");
  // The slot is fixed before CurrentOponent changes, so the saved key and the flag both name the
  // slot just beaten.
  const int k = CurrentSlot();
  saved::WriteFlag(engine().prefs(), keys::OponentBeated(LevelID, k), true);
  OponenetsBeat[static_cast<std::size_t>(k)] = true;
  // Counts on from the clamped slot: a stored 14 marks slot 9 and becomes 10. Ten is the step past
  // the ladder, which CurrentSlot turns back into 9.
  CurrentOponent = k + 1;
}

void ConfigureLevel(MyBossSpecifications& level, const CareerLevelData& data) {
  level.LevelID = data.LevelID;
  level.isAmLocked = data.isAmLocked;
  // Pointers let the loop write the ten separate character fields by slot index.
  const std::array<Oponent*, kBossSlots> characters = {&level.oponent1, &level.oponent2, &level.oponent3,
                                                       &level.oponent4, &level.oponent5, &level.oponent6,
                                                       &level.oponent7, &level.oponent8, &level.oponent9,
                                                       &level.oponent10};
  for (std::size_t k = 0; k < static_cast<std::size_t>(kBossSlots); ++k) {
    const BossSlotData& slot = data.bosses[k];
    *characters[k] = slot.oponent;
    level.OponentsRideName[k] = slot.OponentsRideName;
    level.OponentRidelvl[k] = slot.OponentRidelvl;
    level.RaceReward[k] = slot.RaceReward;
    level.CarsId[k] = slot.CarsId;
    level.ChalangeStrings[k] = slot.ChalangeStrings;
  }
}

int CareerLevelIndex(int level) {
  // Level 7 becomes 5 and returns index 4, with a warning; level 3 returns 2 silently.
  const int clamped = std::clamp(level, 1, kCareerLevels);
  if (clamped != level) Log::Warn("career level ", level, " is outside 1-", kCareerLevels, "; level ", clamped, " stands in for it");
  return clamped - 1;
}

}  // namespace zr

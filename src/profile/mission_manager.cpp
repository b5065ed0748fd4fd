/*
 * Reset puts the shared static fields back to their initial values. These must match the
 * initialisers in the header, so a new field needs a line here too.
 */
#include "profile/mission_manager.h"

namespace zr {

void MissionManager::Reset() {
  PlayerLevel = 0;
  SelectedSeason = 0;
  PlayerIndex = 0;
  PlayerCarName.clear();
  PlayerCarCategory.clear();
  PlayerCarScore = 0;
  EnemyIndex = 0;
  EnemyCarName.clear();
  EnemyCarCategory.clear();
  EnemyCarScore = 0;
  isWin = true;
  NitroStage = 0;
  VinylReward = 0;
  RaceReward = 0;
  RaceType.clear();
  OponentAvtar.clear();
  OponentType.clear();
  BossID = 0;
  CurrentOponent = 0;
  isRaceWon = false;
  perfectShifts = 0;
  isPerfectStart = false;
  GoldReward = 0;
  OverallScore = 0;
  // Empties the optional, which is not the same as holding an empty string.
  RaceTime.reset();
  isBestTime = false;
  isGoldReward = false;
  isRacemenu = false;
  ReplayRunId = 0;
}

}  // namespace zr

#include "race/finish/summary.h"

#include <cstdint>
#include <string>

#include "platform/clock/stored_moment.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturate.h"
#include "platform/ui/ui_label.h"
#include "profile/saved_keys.h"
#include "profile/mission_manager.h"
#include "profile/scene_flow.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

void SetLabel(UILabel* label, std::string_view text) {
  if (label) label->SetText(text);
}

// Entry `index` of a picture list, or entry 0 with a warning when the record points outside it.
GameObject* PictureAt(const std::vector<GameObject*>& list, int index, const char* what) {
  if (list.empty()) {
    Log::Warn("Summary: no ", what, " pictures");
    return nullptr;
  }
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    Log::Warn("Summary: ", what, " picture ", index, " out of range (", list.size(), "); showing 0");
    index = 0;
  }
  return list[static_cast<size_t>(index)];
}

}  // namespace

bool Summary::RetryDrawWins(int d) {
  switch (d) {
    case 3: case 6: case 9: case 11: case 14: case 16: case 17: case 18: return true;
    default: return false;
  }
}

void Summary::OnEnable() {
  using R = MissionManager;
  Show(GameEndUI, false);
  if (R::isRaceWon) {
    Show(EnemyWin, false);
    Show(PlayerWin, true);
    R::OverallScore = SaturateToInt(std::int64_t{R::VinylReward} + (R::isPerfectStart ? kPerfectStartCoins : 0) +
                                    R::RaceReward + std::int64_t{R::perfectShifts} * kPerfectShiftCoins);
    Show(RetryButton, false);
    CountBonusGold();
  } else {
    Show(EnemyWin, true);
    Show(PlayerWin, false);
    temp = R::isPerfectStart ? kPerfectStartCoins : 0;
    R::OverallScore = SaturateToInt(temp + std::int64_t{R::perfectShifts} * kPerfectShiftCoins);
    // A replay is watched, not raced again.
    Show(RetryButton, R::ReplayRunId == 0);
  }
  SetLabel(PlayerCarName, R::PlayerCarName);
  SetLabel(PlayerCarScore, std::to_string(R::PlayerCarScore));
  SetLabel(PlayeCarCategory, R::PlayerCarCategory);
  SetLabel(EnemyCarName, R::EnemyCarName);
  SetLabel(EnemyCarScore, std::to_string(R::EnemyCarScore));
  SetLabel(EnemyCarCategory, R::EnemyCarCategory);
  for (GameObject* row : RewardCoinsGO) Show(row, true);
  ShowPicture();
}

void Summary::CountBonusGold() {
  using R = MissionManager;
  const int shownBefore = Gold;
  if (R::isBestTime) {
    StartRoutine(DelayEnable(2.0f, BestTimeObject));
    R::isBestTime = false;
    Gold = SaturatingAdd(Gold, std::int64_t{R::GoldReward} + kBestTimeGold);
    GoldAppear = true;
    StartRoutine(DelayEnable(3.5f, GoldCollectedObject));
  }
  if (R::isGoldReward) {
    Gold = SaturatingAdd(Gold, std::int64_t{R::GoldReward} + kGoldRaceGold);
    if (!GoldAppear) StartRoutine(DelayEnable(3.5f, GoldCollectedObject));
    R::isGoldReward = false;
  }
  GoldAppear = false;
  // The store gets exactly what the panel shows, once, not the running total after each bonus;
  // and only at continue, with the rest of the race, so that no stop in between pays half a race.
  bonusGold_ = SaturatingAdd(bonusGold_, std::int64_t{Gold} - shownBefore);
}

void Summary::ShowPicture() {
  using R = MissionManager;
  GameObject* picture = R::RaceType == RaceTypes::MostWanted ? PictureAt(CopCars, R::SelectedSeason - 1, "police car")
                                                             : PictureAt(PlayerCars, R::PlayerIndex, "car");
  Show(picture, true);
}

Routine Summary::DelayEnable(float delay, GameObject* Obj) {
  co_await WaitForSeconds(delay);
  Show(Obj, true);
}

void Summary::Continue() {
  using R = MissionManager;
  // A second press before the scene goes would pay the race twice.
  if (paid_) return;
  paid_ = true;
  // A replay shows what its race earned and pays none of it again.
  if (R::ReplayRunId != 0) {
    bonusGold_ = 0;
    LeaveForMenu();
    return;
  }
  // Everything the race earns is written here, in one frame, so it reaches the store in one
  // commit: a stop before continue loses the whole race, never half of it.
  PrefStore& prefs = engine().prefs();
  prefs.SetFloat(keys::DistanceTravel,
                 SaturatingAddFloat(saved::ReadFloat(prefs, keys::DistanceTravel, 0.0f), kDistancePerRace));
  prefs.SetInt(keys::Coins, SaturatingAdd(saved::ReadInt(prefs, keys::Coins, 0), R::OverallScore));
  prefs.SetInt(keys::Gold,
               SaturatingAdd(saved::ReadInt(prefs, keys::Gold, 0), std::int64_t{bonusGold_} + R::GoldReward));
  bonusGold_ = 0;

  if (R::isRaceWon) {
    if (R::RaceType == RaceTypes::MostWanted) {
      const int id = R::EnemyIndex;
      prefs.SetInt(keys::CriminalBusted(id), 1);
      prefs.SetString(keys::CriminalBustedTime(id), ToStoredMoment(WallClock::Shared().Now()));
      prefs.SetInt(keys::CurrentCriminalId, SaturatingAdd(id, 1));
    } else if (R::RaceType == RaceTypes::BossRace) {
      const int level = R::PlayerLevel;
      prefs.SetInt(keys::BossBeated(level, R::CurrentOponent), 1);
      const std::string current = keys::LevelCurrentOponent(level);
      const int c = saved::ReadInt(prefs, current, 0);
      if (c == 9) {
        prefs.SetInt(keys::LevelFinished(level), 1);
        // The last boss unlocks the next level, in every season, up to the last level.
        const int playerLevel = saved::ReadInt(prefs, keys::CurrentLevel, 1);
        if (playerLevel < kLastLevel) prefs.SetInt(keys::CurrentLevel, playerLevel + 1);
      } else {
        prefs.SetInt(current, SaturatingAdd(c, 1));
      }
    } else if (R::RaceType == RaceTypes::RankingRace) {
      const std::string rank = keys::RankingRaceLevel(R::SelectedSeason);
      prefs.SetInt(rank, SaturatingSub(saved::ReadInt(prefs, rank, 24), 1));
      prefs.SetInt(keys::isRankingtRacePlayed, 1);
    } else if (R::RaceType == RaceTypes::StreetRace) {
      prefs.SetInt(keys::isStreetRacePlayed, 1);
    }
  }

  R::isRacemenu = true;
  LeaveForMenu();
}

void Summary::RetryMission() {
  using R = MissionManager;
  if (R::RaceType != RaceTypes::BossRace) R::isWin = RetryDrawWins(engine().random().Range(0, kRetryFaces));
  if (Scene* scene = engine().activeScene()) engine().LoadScene(scene->name());
}

void Summary::LeaveForMenu() {
  ChangeScene(engine(), SceneNames::Garage);
}

}  // namespace zr

/*
 * Readies the shared mission record for a replay of one stored run. PrepareReplay finds the run in
 * the engine's store, decodes it with LoadRunData, and, where the recording holds no mission,
 * rebuilds one from the run's row and the car catalogue. Every check comes before the first write
 * to MissionManager, so a refused run leaves that record as it was and returns only an error. On
 * success the caller gets the scene to load, and the nonzero ReplayRunId tells ReplayDriver which
 * run to play and RunLog not to store the race again.
 */
#include "race/analysis/replay.h"

#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/mission_manager.h"
#include "profile/scene_flow.h"
#include "race/analysis/run_log.h"

namespace zr::analysis {
namespace {

// The sign is tested first because the cast would turn -1 into a huge size_t. With 40 cars, 0 to
// 39 pass; -1 and 40 fail.
bool InCatalogue(int index, size_t cars) { return index >= 0 && static_cast<size_t>(index) < cars; }

}  // namespace

ReplayLaunch PrepareReplay(Engine& engine, int64_t runId) {
  ReplayLaunch out;
  const std::string name = "run " + std::to_string(runId);
  const RunRecord* run = engine.prefs().FindRun(runId);
  if (!run) {
    out.error = "there is no " + name;
    return out;
  }
  RaceSetup setup;
  // Not used further here: decoding it shows that the whole recording reads, and ReplayDriver
  // decodes it again for itself.
  DecisionScript script;
  RunMission m;
  std::string why;
  if (!LoadRunData(run->data, &setup, &script, &why, &m)) {
    out.error = name + " cannot be replayed: " + why;
    return out;
  }
  const size_t cars = GameContent::Shared().catalog.cars.size();
  if (!m.known) {
    // Kept before runs held their mission: what the run's row says, on the night strip.
    Log::Warn(name, " was recorded without its race's set-up; replaying it on ", SceneNames::MiamiDrag,
              " with the car indices it names");
    m.scene = SceneNames::MiamiDrag;
    m.RaceType = run->raceType;
    m.PlayerCarName = run->car;
    m.EnemyCarName = run->opponent;
    m.SelectedSeason = run->season;
    m.NitroStage = setup.player.NosLevel;
    m.isWin = setup.rival.isWin;
    const auto& list = GameContent::Shared().catalog.cars;
    // -1 stands for a car whose name matches no catalogue entry, and the index checks below turn
    // it into an error.
    m.PlayerIndex = m.EnemyIndex = -1;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].myName == run->car || list[i].CarName == run->car) m.PlayerIndex = static_cast<int>(i);
      if (list[i].myName == run->opponent || list[i].CarName == run->opponent) m.EnemyIndex = static_cast<int>(i);
    }
  }
  if (m.RaceType == RaceTypes::FirstRun) {
    out.error = name + " is a tutorial race, which is not replayed";
    return out;
  }
  // A most-wanted race drives a police car, picked by season.
  if (m.RaceType != RaceTypes::MostWanted && !InCatalogue(m.PlayerIndex, cars)) {
    out.error = name + " cannot be replayed: its car " + std::to_string(m.PlayerIndex) + " is not in the catalogue";
    return out;
  }
  if (!InCatalogue(m.EnemyIndex, cars)) {
    out.error = name + " cannot be replayed: its opponent's car " + std::to_string(m.EnemyIndex) +
                " is not in the catalogue";
    return out;
  }
  // The scene name comes from stored text and is handed back to be loaded, so just these two names
  // pass.
  if (m.scene != SceneNames::MiamiDrag && m.scene != SceneNames::Runway) {
    out.error = name + " cannot be replayed: it ran in '" + m.scene + "', which is no race scene";
    return out;
  }
  using M = MissionManager;
  M::PlayerLevel = m.PlayerLevel;
  M::SelectedSeason = m.SelectedSeason;
  M::PlayerIndex = m.PlayerIndex;
  M::PlayerCarName = m.PlayerCarName;
  M::PlayerCarCategory = m.PlayerCarCategory;
  M::PlayerCarScore = m.PlayerCarScore;
  M::EnemyIndex = m.EnemyIndex;
  M::EnemyCarName = m.EnemyCarName;
  M::EnemyCarCategory = m.EnemyCarCategory;
  M::EnemyCarScore = m.EnemyCarScore;
  M::isWin = m.isWin;
  M::NitroStage = m.NitroStage;
  M::VinylReward = m.VinylReward;
  M::RaceReward = m.RaceReward;
  M::RaceType = m.RaceType;
  M::OponentAvtar = m.OponentAvtar;
  M::OponentType = m.OponentType;
  M::BossID = m.BossID;
  M::CurrentOponent = m.CurrentOponent;
  M::GoldReward = m.GoldReward;
  M::isGoldReward = m.isGoldReward;
  M::isBestTime = m.isBestTime;
  // The outcome fields are not part of RunMission; they are reset so that the replay does not
  // start with the last race's result.
  M::isRaceWon = false;
  M::RaceTime.reset();
  M::ReplayRunId = runId;
  out.ok = true;
  out.scene = m.scene;
  return out;
}

}  // namespace zr::analysis

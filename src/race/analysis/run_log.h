// Every race kept in the saved state: once both cars are past the finish, the race's set-up and
// the player's decisions (enough for RaceSimulator to run it again step for step) go into the
// store's runs with what the race was, in the frame's own commit. Old runs are pruned to the
// last kRecentRuns plus each car's and each season's best.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/store/pref_store.h"
#include "race/analysis/race_run.h"

namespace zr::analysis {

class RaceRecorder;

inline constexpr size_t kRecentRuns = 200;

// The mission record as the run's race had it, and the race scene it ran in: what a replay
// launches the race scene with.
struct RunMission {
  bool known = false;  // false for runs recorded before these were kept
  std::string scene;
  int PlayerLevel = 0, SelectedSeason = 0, PlayerIndex = 0, PlayerCarScore = 0;
  std::string PlayerCarName, PlayerCarCategory;
  int EnemyIndex = 0, EnemyCarScore = 0;
  std::string EnemyCarName, EnemyCarCategory;
  bool isWin = true;
  int NitroStage = 0, VinylReward = 0, RaceReward = 0;
  std::string RaceType, OponentAvtar, OponentType;
  int BossID = 0, CurrentOponent = 0, GoldReward = 0;
  bool isGoldReward = false, isBestTime = false;
};
// The mission record now, and the active scene's name.
RunMission MissionNow(const std::string& scene);

// The set-up and decisions (and the mission, when given) as compact JSON text, and back. Floats
// survive exactly. A recording without the scene track or the mission reads with them unknown.
std::string SaveRunData(const RaceSetup& setup, const DecisionScript& script, const RunMission* mission = nullptr);
bool LoadRunData(std::string_view text, RaceSetup* setup, DecisionScript* script, std::string* error,
                 RunMission* mission = nullptr);

// The ids to drop so that the last `keep` runs and each car's and each season's fastest finish
// remain (the earlier run on a tie). Runs without a finish (0 or less) are never a best.
std::vector<int64_t> RunsToPrune(const std::map<int64_t, RunRecord>& runs, size_t keep = kRecentRuns);

// The player's finish in a recorded trace: the step the car touched the line, or none.
std::optional<float> PlayerFinish(const RunTrace& trace);

// Rides along in the persistent scene; finds each race scene's RaceRecorder and writes its run.
class RunLog : public Component {
 public:
  uint64_t seed = 0;  // the session's random seed, kept with each run
  // The run of the race scene last loaded, 0 before it is written or when it was not recorded.
  int64_t lastRunId() const { return lastRunId_; }

 protected:
  void Awake() override;

 private:
  void OnFrameEnd();
  void Write(const RaceRecorder& recorder);

  Handle<RaceRecorder> recorder_;
  int sceneLoads_ = -1;
  int lookFrames_ = 0;  // frames left to look for a recorder in this scene
  bool written_ = false;
  int64_t lastRunId_ = 0;
  int64_t unsaved_ = 0;  // written but not yet committed
  RunMission mission_;   // as at the player's finish: the summary clears its best-time flag
};

}  // namespace zr::analysis

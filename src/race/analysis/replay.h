// Watching a recorded run again: the mission record filled as the run's race had it, so the race
// scene replays it step for step with no rewards.
#pragma once
#include <cstdint>
#include <string>

namespace zr {
class Engine;
}

namespace zr::analysis {

struct ReplayLaunch {
  bool ok = false;
  std::string error;  // why the run cannot be replayed
  std::string scene;  // the race scene to load through the loader
};

// Sets MissionManager::ReplayRunId and the rest of the mission record for run `runId` of the
// engine's store.
ReplayLaunch PrepareReplay(Engine& engine, int64_t runId);

}  // namespace zr::analysis

#include "race/analysis/replay.h"

#include "platform/core/engine.h"

namespace zr::analysis {

ReplayLaunch PrepareReplay(Engine&, int64_t runId) {
  ReplayLaunch out;
  out.error = "run " + std::to_string(runId) + " cannot be replayed yet";
  return out;
}

}  // namespace zr::analysis

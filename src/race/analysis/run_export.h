// A recorded run's telemetry: the run re-run on RaceSimulator, one CSV row per fixed step from
// the signal to the step the player's car touched the finish, both cars side by side with the
// player's inputs at that step.
#pragma once
#include <string>

#include "platform/store/pref_store.h"

namespace zr::analysis {

// False with `error` set when the run's recording cannot be read or the file cannot be written.
bool ExportRunCsv(const RunRecord& run, const std::string& path, std::string* error);

}  // namespace zr::analysis

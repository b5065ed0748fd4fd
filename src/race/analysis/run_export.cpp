/*
 * Writes a stored run as a CSV table by racing it again. The recording holds the set-up and
 * decisions, not samples, so LoadRunData decodes them and RaceSimulator produces the trace that
 * the rows are taken from. The input columns are worked out by comparing each player sample with
 * the one before it.
 */
#include "race/analysis/run_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "race/analysis/race_simulator.h"
#include "race/analysis/run_log.h"

namespace zr::analysis {

bool ExportRunCsv(const RunRecord& run, const std::string& path, std::string* error) {
  RaceSetup setup;
  DecisionScript script;
  std::string why;
  if (!LoadRunData(run.data, &setup, &script, &why)) {
    *error = "run " + std::to_string(run.id) + " cannot be re-run: " + why;
    return false;
  }
  RaceSimulator sim;
  const RunTrace& trace = sim.Run(setup, script);

  // Opened only after the recording has been decoded and run, so an unreadable run does not empty
  // a file already at this path.
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fputs(
      "time,player_distance,player_speed,player_rpm,player_gear,player_nitrous,"
      "rival_distance,rival_speed,rival_rpm,rival_gear,rival_nitrous,shift_pressed,nitrous_pressed\n",
      f);
  // A row needs a sample from both cars, so the shorter trace sets the limit.
  const size_t steps = std::min(trace.player.size(), trace.rival.size());
  for (size_t i = 0; i < steps; ++i) {
    const CarSample& p = trace.player[i];
    const CarSample& r = trace.rival[i];
    // The inputs show where they took hold: the step the gear went up, the step nitrous lit.
    const bool shifted = i > 0 && p.gear > trace.player[i - 1].gear;
    // Marks the change from off to on: nitrous 0, 1, 1, 0 gives 0, 1, 0, 0. Nitrous already lit in
    // the first sample counts as fired there.
    const bool fired = p.nitrous && (i == 0 || !trace.player[i - 1].nitrous);
    std::fprintf(f, "%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%.9g,%.9g,%d,%d,%d,%d\n", p.t, p.distance, p.speed, p.rpm,
                 p.gear, p.nitrous ? 1 : 0, r.distance, r.speed, r.rpm, r.gear, r.nitrous ? 1 : 0, shifted ? 1 : 0,
                 fired ? 1 : 0);
    // Tested after the row is written, so the finishing step is the table's last row.
    if (p.braking) break;
  }
  // Must be read before fclose, after which the stream can't be used. fclose stands first in the
  // test below so that it runs even after a failed write, and its own result counts because
  // buffered rows may reach the disk only then.
  const bool failed = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || failed) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace zr::analysis

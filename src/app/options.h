// The zarvek command line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/date_time.h"

namespace zr {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> prefsPath;  // default: the per-user data folder
  uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<DateTime> now;           // local wall-clock time at start
  std::optional<int64_t> frames;
  std::optional<double> seconds;

  // A race straight from the command line, driven by the autoplay driver.
  std::optional<std::string> race;      // street | ranking | boss | mostwanted | firstrun
  std::optional<bool> win;              // overrides the win draw
  std::optional<std::string> autoplay;  // perfect | good | late | idle
  bool retry = false;                   // retry once after a lost race
  bool report = false;                  // print the race report as one JSON line
  std::optional<int64_t> replay;        // watch recorded run ID again in the race scene

  // The window and what to record from it.
  int windowWidth = 1280, windowHeight = 720;
  bool windowGiven = false;  // --window: that size in a window, over the saved ones
  struct Shot {
    std::string path;
    double at = 0.0;  // seconds of game time from the start
  };
  std::vector<Shot> screenshots;
  // Taps on named buttons at game times, as a player's finger would.
  struct Tap {
    std::string object;
    double at = 0.0;
  };
  std::vector<Tap> taps;
  // Taps without a time, taken in order, each once its button is shown and on top.
  std::vector<std::string> queuedTaps;
  bool state = false;  // print where the game stands as one JSON line at exit
  bool frameStats = false;
  bool timingTrace = false;  // start-up phases and the frames around scene switches, to stderr
  std::optional<std::string> audioDump;  // a WAV of everything the mixer played

  // Re-run a recorded race and write its per-step telemetry as CSV, then exit.
  struct ExportRun {
    int64_t id = 0;
    std::string path;
  };
  std::optional<ExportRun> exportRun;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the line was good
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// The default bindings of the race controls, as --help lists them.
std::string ControlsText();

}  // namespace zr

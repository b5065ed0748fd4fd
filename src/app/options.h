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
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the line was good
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace zr

// A race run from the command line. With the autoplay driver the splash leads through the loader
// to the menus, and the driver taps its way to the race as a player would; without one (nobody
// to tap) or for a tutorial a profile has finished, the loader goes straight into the race. The
// program ends once the menu scene is back.
#pragma once
#include <optional>
#include <string>

#include "app/autoplay.h"

namespace zr {

class Engine;
struct Options;

class CommandLineRace {
 public:
  // Readies the run; false with `error` set when the race cannot be run.
  bool Prepare(Engine& engine, const Options& options, std::string* error);
  bool done() const { return driver_ && driver_->finished(); }
  const Autoplay* driver() const { return driver_; }
  // At exit: prints the report lines when `report`, and what stopped the driver; returns the
  // exit code, `exitCode` unless the menus stopped the driver.
  int Finish(bool report, int exitCode) const;

 private:
  bool PrepareDirect(Engine& engine, const Options& options, std::string* error);

  std::string scene_;
  bool redirected_ = false;
  Autoplay* driver_ = nullptr;
};

}  // namespace zr

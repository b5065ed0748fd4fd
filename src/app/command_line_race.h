// A race run from the command line. With the autoplay driver the splash leads through the loader
// to the menus, and the driver taps its way to the race as a player would; without one (nobody
// to tap) or for a tutorial a profile has finished, the loader goes straight into the race. The
// program ends once the menu scene is back, or with exit 5 when nothing will bring it back.
#pragma once
#include <optional>
#include <string>

#include "app/autoplay.h"

namespace zr {

class Engine;
struct Options;

// A headless or driven --race run not back at the menus after this much game time, or a run of
// queued taps whose race has not ended this long after the last tap, waits on something nobody
// will do: it stops with kStuckExitCode and says what.
inline constexpr double kStuckSeconds = 600.0;
inline constexpr int kStuckExitCode = 5;

// What the game waits for and why nobody gives it, e.g. "in scene 'Miami_Drag' the tutorial panel
// waits for its OK; the idle driver does not tap".
std::string WhereWaiting(Engine& engine, const Autoplay* driver);

class CommandLineRace {
 public:
  // Readies the run; false with `error` set when the race cannot be run.
  bool Prepare(Engine& engine, const Options& options, std::string* error);
  // --replay: fills the mission record from the run and sends the loader to its race scene, as
  // a race without a driver goes; a driver that drives nothing presses the summary's Continue.
  bool PrepareReplay(Engine& engine, const Options& options, std::string* error);
  bool done() const { return driver_ && driver_->finished(); }
  const Autoplay* driver() const { return driver_; }
  // At exit: prints the report lines when `report`, and what stopped the driver; returns the
  // exit code, `exitCode` unless the menus stopped the driver.
  int Finish(bool report, int exitCode) const;
  // Set when the run has waited kStuckSeconds of game time without getting back to the menus;
  // `headless` says nobody at a window could be the one to tap.
  std::optional<std::string> Stuck(Engine& engine, bool headless) const;

 private:
  bool PrepareDirect(Engine& engine, const Options& options, std::string* error);
  void RedirectLoader(Engine& engine);

  std::string race_;
  std::string what_;  // the option that started the run, for messages
  std::string scene_;
  bool redirected_ = false;
  Autoplay* driver_ = nullptr;
};

}  // namespace zr

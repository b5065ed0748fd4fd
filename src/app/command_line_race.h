// A race run from the command line: the splash leads through the loader straight into it, the
// autoplay driver (if any) drives it, and the program ends once the menu scene is back.
#pragma once
#include <optional>
#include <string>

#include "app/autoplay.h"

namespace zr {

class Engine;
struct Options;

class CommandLineRace {
 public:
  // Fills the mission record; false with `error` set when the race cannot be run.
  bool Prepare(Engine& engine, const Options& options, std::string* error);
  bool done() const { return driver_ && driver_->finished(); }
  const Autoplay* driver() const { return driver_; }

 private:
  std::string scene_;
  bool redirected_ = false;
  Autoplay* driver_ = nullptr;
};

}  // namespace zr

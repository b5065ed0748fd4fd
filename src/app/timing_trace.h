// --timing-trace: when each start-up step ends, counted from the program's start, and the slowest
// frame around each scene switch (the frame that built the scene and the ones after it), on stderr.
#pragma once
#include <chrono>
#include <string>

namespace zr {

class Engine;

class TimingTrace {
 public:
  // Frames after a switch that still count as part of it.
  static constexpr int kSwitchFrames = 30;

  explicit TimingTrace(bool on);

  bool on() const { return on_; }
  // "start-up: <what> at <ms> ms".
  void Mark(const char* what);
  // Once per frame, after it was presented; `ms` is the frame's own time.
  void FrameDone(const Engine& engine, double ms);
  // Reports a switch whose frames were cut short by the end of the run.
  void Finish();

 private:
  void ReportSwitch();

  bool on_ = false;
  std::chrono::steady_clock::time_point start_;
  int loads_ = 0;
  int64_t frames_ = 0;
  std::string scene_;
  int switchFramesLeft_ = 0;
  double switchMax_ = 0.0;
};

}  // namespace zr

#include "app/timing_trace.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"

namespace zr {

TimingTrace::TimingTrace(bool on) : on_(on), start_(std::chrono::steady_clock::now()) {}

void TimingTrace::Mark(const char* what) {
  if (!on_) return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  std::fprintf(stderr, "start-up: %s at %.1f ms\n", what, ms);
}

void TimingTrace::FrameDone(const Engine& engine, double ms) {
  if (!on_) return;
  if (frames_++ == 0) Mark("first frame shown");
  if (engine.sceneLoadCount() != loads_) {
    // The frame that built the new scene opens its window; the start-up's first scene has the
    // first frame for that.
    if (switchFramesLeft_ > 0) ReportSwitch();
    loads_ = engine.sceneLoadCount();
    const Scene* scene = engine.activeScene();
    scene_ = scene ? scene->name() : "";
    switchFramesLeft_ = kSwitchFrames + 1;
    switchMax_ = 0.0;
  }
  if (switchFramesLeft_ > 0) {
    switchMax_ = std::max(switchMax_, ms);
    if (--switchFramesLeft_ == 0) ReportSwitch();
  }
}

void TimingTrace::Finish() {
  if (on_ && switchFramesLeft_ > 0) ReportSwitch();
}

void TimingTrace::ReportSwitch() {
  switchFramesLeft_ = 0;
  std::fprintf(stderr, "scene-switch: '%s': slowest frame %.1f ms\n", scene_.c_str(), switchMax_);
}

}  // namespace zr

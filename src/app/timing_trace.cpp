/*
 * Writes timing lines to stderr: start-up marks measured from construction, and the slowest frame
 * after each scene change. FrameDone notices a change by comparing the engine's load count with
 * the last one seen, then tracks a maximum over a countdown of frames. Finish must come last, to
 * flush a countdown still open and print the totals. When tracing is off, these calls return at
 * once.
 */
#include "app/timing_trace.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"

namespace zr {

TimingTrace::TimingTrace(bool on) : on_(on), start_(std::chrono::steady_clock::now()) {}

namespace {

// The process's resident memory now and at its peak, in MiB, where the system tells it.
bool ResidentMiB(double& now, double& peak) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return false;
  char line[256];
  int found = 0;
  while (std::fgets(line, sizeof line, f)) {
    long kb = 0;
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) {
      now = static_cast<double>(kb) / 1024.0;
      ++found;
    } else if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) {
      peak = static_cast<double>(kb) / 1024.0;
      ++found;
    }
  }
  std::fclose(f);
  // Both lines must have been found; otherwise the caller must not rely on either figure.
  return found == 2;
}

}  // namespace

void TimingTrace::Mark(const char* what) {
  if (!on_) return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  double rss = 0.0, peak = 0.0;
  if (ResidentMiB(rss, peak)) {
    std::fprintf(stderr, "start-up: %s at %.1f ms (resident %.0f MiB, peak %.0f MiB)\n", what, ms, rss, peak);
  } else {
    std::fprintf(stderr, "start-up: %s at %.1f ms\n", what, ms);
  }
}

void TimingTrace::FrameDone(const Engine& engine, double ms) {
  if (!on_) return;
  if (frames_++ == 0) Mark("first frame shown");
  // Several loads between two calls count as one switch, reported under the scene active now.
  if (engine.sceneLoadCount() != loads_) {
    // The frame that built the new scene opens its window; the start-up's first scene has the
    // first frame for that.
    if (switchFramesLeft_ > 0) ReportSwitch();
    loads_ = engine.sceneLoadCount();
    const Scene* scene = engine.activeScene();
    scene_ = scene ? scene->name() : "";
    // The extra one is the current frame, which the block below counts at once: 31 drops to 30,
    // and the report comes 30 frames later.
    switchFramesLeft_ = kSwitchFrames + 1;
    switchMax_ = 0.0;
  }
  if (switchFramesLeft_ > 0) {
    switchMax_ = std::max(switchMax_, ms);
    if (--switchFramesLeft_ == 0) ReportSwitch();
  }
}

void TimingTrace::Finish() {
  if (!on_) return;
  if (switchFramesLeft_ > 0) ReportSwitch();
  double rss = 0.0, peak = 0.0;
  if (ResidentMiB(rss, peak)) std::fprintf(stderr, "end: %lld frames, peak resident %.0f MiB\n", static_cast<long long>(frames_), peak);
}

void TimingTrace::ReportSwitch() {
  switchFramesLeft_ = 0;
  double rss = 0.0, peak = 0.0;
  // The result is ignored, so where memory cannot be read the line still appears, with zeros.
  ResidentMiB(rss, peak);
  std::fprintf(stderr, "scene-switch: '%s': slowest frame %.1f ms (resident %.0f MiB, peak %.0f MiB)\n", scene_.c_str(),
               switchMax_, rss, peak);
}

}  // namespace zr

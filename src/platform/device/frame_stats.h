// Frame time statistics: every frame's CPU and present time, summarised as median and 99th
// percentile for `--frame-stats`.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace zr {

struct FrameStats {
  int64_t frames = 0;
  double medianMs = 0.0;
  double p99Ms = 0.0;  // nearest rank: 99% of frames took at most this
};

FrameStats SummariseFrameTimes(std::span<const float> milliseconds);

class FrameTimes {
 public:
  FrameTimes() { samples_.reserve(1 << 16); }
  void Add(float milliseconds) { samples_.push_back(milliseconds); }
  FrameStats Summary() const { return SummariseFrameTimes(samples_); }

 private:
  std::vector<float> samples_;
};

}  // namespace zr

#include "platform/device/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace zr {

FrameStats SummariseFrameTimes(std::span<const float> milliseconds) {
  FrameStats s;
  s.frames = static_cast<int64_t>(milliseconds.size());
  if (milliseconds.empty()) return s;
  std::vector<float> sorted(milliseconds.begin(), milliseconds.end());
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  s.medianMs = n % 2 ? sorted[n / 2] : 0.5 * (static_cast<double>(sorted[n / 2 - 1]) + sorted[n / 2]);
  const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
  s.p99Ms = sorted[std::clamp<size_t>(rank, 1, n) - 1];
  return s;
}

}  // namespace zr

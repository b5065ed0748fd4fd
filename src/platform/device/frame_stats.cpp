/*
 * Sorts frame times into fixed bins as they arrive, then finds the median and 99th percentile by
 * walking the running count of the bins.
 */
#include "platform/device/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace zr {

void FrameTimes::Enable() {
  if (bins_.empty()) bins_.assign(kBins, Bin{});
}

void FrameTimes::Add(float milliseconds) {
  if (bins_.empty()) return;
  // A clock step backwards or a NaN counts as no time at all rather than indexing outside.
  const double ms = milliseconds > 0.0f ? static_cast<double>(milliseconds) : 0.0;
  const double scaled = ms / kBinMs;
  // The bound is checked as a double, before a huge time could overflow the cast; 16.67 ms scales
  // to 166.7 and lands in bin 166.
  const std::size_t bin = scaled < static_cast<double>(kBins - 1) ? static_cast<std::size_t>(scaled) : kBins - 1;
  ++bins_[bin].count;
  bins_[bin].sumMs += ms;
  ++frames_;
}

double FrameTimes::AtRank(int64_t rank) const {
  uint64_t seen = 0;
  for (const Bin& b : bins_) {
    seen += b.count;
    if (seen >= static_cast<uint64_t>(rank)) return b.sumMs / static_cast<double>(b.count);
  }
  return 0.0;
}

FrameStats FrameTimes::Summary() const {
  FrameStats s;
  s.frames = frames_;
  if (frames_ == 0) return s;
  const int64_t n = frames_;
  s.medianMs = n % 2 ? AtRank(n / 2 + 1) : 0.5 * (AtRank(n / 2) + AtRank(n / 2 + 1));
  // Nearest rank rounds up: 250 frames give 247.5, so rank 248.
  const auto rank = static_cast<int64_t>(std::ceil(0.99 * static_cast<double>(n)));
  s.p99Ms = AtRank(std::clamp<int64_t>(rank, 1, n));
  return s;
}

}  // namespace zr

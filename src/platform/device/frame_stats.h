// Frame time statistics for `--frame-stats`: each frame's CPU and present time, summarised as the
// median and the 99th percentile. Kept in a histogram of fixed size, so a run of ten hours holds
// the same memory as one of ten seconds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zr {

struct FrameStats {
  int64_t frames = 0;
  double medianMs = 0.0;
  double p99Ms = 0.0;  // nearest rank: 99% of frames took at most this
};

// Bins of 0.1 ms up to one second; each remembers its count and the sum of its times, and a rank
// reads as the mean of its bin, so the figures are within 0.1 ms of the exact ones (and exact
// when a bin's frames all took the same time). Frames of a second or more share the last bin.
class FrameTimes {
 public:
  static constexpr double kBinMs = 0.1;
  static constexpr std::size_t kBins = 10000;

  // Nothing is kept (and Add costs nothing) until this; only --frame-stats asks for it.
  void Enable();
  bool enabled() const { return !bins_.empty(); }
  void Add(float milliseconds);
  FrameStats Summary() const;
  // What the histogram holds, for checking that it does not grow.
  std::size_t capacityBytes() const { return bins_.capacity() * sizeof(Bin); }

 private:
  struct Bin {
    uint64_t count = 0;
    double sumMs = 0.0;
  };
  // The time of the frame at 1-based `rank` in sorted order.
  double AtRank(int64_t rank) const;

  std::vector<Bin> bins_;  // empty until enabled, then kBins for good
  int64_t frames_ = 0;
};

}  // namespace zr

/*
 * Checks PNG writing and frame-time statistics. An image is written to a temporary file and read
 * back with stb_image, both as given and turned upside down, and failed writes must report an
 * error. Frame times go into a FrameTimes, which must be enabled before it keeps anything, and its
 * summary is compared with hand-worked figures and with the exact ones from a sorted list. A last
 * test feeds in ten hours of frames to show that the memory used doesn't grow.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/frame_stats.h"
#include "platform/render/image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace zr::test {
namespace {

TEST(WritePng, RoundTripsAndTurnsGpuRowsTheRightWayUp) {
  const std::string path = (std::filesystem::temp_directory_path() / "zr_png_test.png").string();
  // Three by two; the GPU hands back the bottom row first.
  const std::vector<uint8_t> bottomUp = {
      10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255,  // bottom
      0, 10, 0, 128, 0, 20, 0, 255, 0, 30, 0, 0,    // top
  };
  for (bool flip : {true, false}) {
    std::string error;
    ASSERT_TRUE(WritePng(path, 3, 2, bottomUp.data(), flip, &error)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the buffer 3 * 2 * 4 = 24 bytes whatever the file stores.
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    const std::vector<uint8_t> got(read, read + 24);
    stbi_image_free(read);
    std::vector<uint8_t> want = bottomUp;
    // Twelve bytes are one row of three RGBA pixels, so rotating by 12 swaps the two rows.
    if (flip) std::rotate(want.begin(), want.begin() + 12, want.end());
    EXPECT_EQ(got, want) << (flip ? "flipped" : "as given");
  }
  std::filesystem::remove(path);

  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", 3, 2, bottomUp.data(), true, &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
  // A width of zero must be refused even though the path itself can be written.
  EXPECT_FALSE(WritePng(path, 0, 2, bottomUp.data(), true, &error));
}

FrameStats Summarise(const std::vector<float>& ms) {
  FrameTimes times;
  times.Enable();
  for (float m : ms) times.Add(m);
  return times.Summary();
}

// An even count averages the middle two: 4 and 2 give 3. The percentile takes the frame at rank
// ceil(0.99 * n), so five frames give ceil(4.95) = 5, the slowest, 40. No frames give zeros.
TEST(FrameStats, MedianAndNearestRankNinetyNinthPercentile) {
  struct Case {
    std::vector<float> ms;
    double median, p99;
  } cases[] = {
      {{}, 0.0, 0.0},
      {{5.0f}, 5.0, 5.0},
      {{4.0f, 2.0f}, 3.0, 4.0},
      {{16.0f, 17.0f, 16.5f, 40.0f, 15.0f}, 16.5, 40.0},
  };
  for (const Case& c : cases) {
    const FrameStats s = Summarise(c.ms);
    EXPECT_EQ(s.frames, static_cast<int64_t>(c.ms.size()));
    EXPECT_DOUBLE_EQ(s.medianMs, c.median);
    EXPECT_DOUBLE_EQ(s.p99Ms, c.p99);
  }
  // 200 frames with two slow ones: the 198th fastest is the 99th percentile.
  std::vector<float> ms(200, 10.0f);
  ms[7] = 50.0f;
  ms[100] = 60.0f;
  const FrameStats s = Summarise(ms);
  EXPECT_DOUBLE_EQ(s.medianMs, 10.0);
  EXPECT_DOUBLE_EQ(s.p99Ms, 10.0);
  // A third slow frame leaves 197 at 10 ms, so the 198th in order is now the fastest of the slow
  // ones, 50.
  ms[3] = 55.0f;
  EXPECT_DOUBLE_EQ(Summarise(ms).p99Ms, 50.0);
}

// The exact figures, from every frame kept and sorted.
FrameStats SortedReference(std::vector<float> ms) {
  FrameStats s;
  s.frames = static_cast<int64_t>(ms.size());
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  // Needs at least one frame, which all the cases below provide.
  s.medianMs = n % 2 ? ms[n / 2] : 0.5 * (static_cast<double>(ms[n / 2 - 1]) + ms[n / 2]);
  // The rank counts from 1, hence the final - 1: 10001 frames give ceil(9900.99) = 9901, index
  // 9900. The clamp keeps the rank within the list.
  s.p99Ms = ms[std::clamp<size_t>(static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n))), 1, n) - 1];
  return s;
}

TEST(FrameStats, HistogramFiguresAreWithinATenthOfAMillisecondOfTheSortedOnes) {
  struct Case {
    const char* name;
    size_t frames;
    std::function<float(std::mt19937&)> draw;
  };
  const Case cases[] = {
      {"steady_60_fps", 10001, [](std::mt19937& r) { return std::normal_distribution<float>(16.67f, 0.4f)(r); }},
      {"uniform_0_to_50", 10000, [](std::mt19937& r) { return std::uniform_real_distribution<float>(0.0f, 50.0f)(r); }},
      {"under_a_bin", 5000, [](std::mt19937& r) { return std::uniform_real_distribution<float>(0.001f, 0.09f)(r); }},
      {"long_tail", 20000, [](std::mt19937& r) { return 2.0f + std::exponential_distribution<float>(0.2f)(r); }},
      {"two_rates_and_stalls", 30000,
       [](std::mt19937& r) {
         const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(r);
         // About 0.4 % of frames, fewer than the 1 % above the percentile, so p99 still falls in
         // the 33 ms group.
         if (u < 0.004f) return 1500.0f + 1000.0f * u;  // a few stalls past the last bin
         return u < 0.7f ? 16.6f + u : 33.3f + u;
       }},
      {"on_bin_edges", 4000, [](std::mt19937& r) { return 0.1f * static_cast<float>(r() % 400); }},
  };
  for (const Case& c : cases) {
    // Seeded afresh for each case, so a case draws the same numbers whatever runs before it.
    std::mt19937 random(11);
    std::vector<float> ms(c.frames);
    for (float& m : ms) m = c.draw(random);
    const FrameStats want = SortedReference(ms);
    const FrameStats got = Summarise(ms);
    EXPECT_EQ(got.frames, want.frames) << c.name;
    // A histogram knows a frame only to its bin, so one bin width is the error allowed.
    EXPECT_NEAR(got.medianMs, want.medianMs, FrameTimes::kBinMs) << c.name;
    EXPECT_NEAR(got.p99Ms, want.p99Ms, FrameTimes::kBinMs) << c.name;
  }
}

TEST(FrameStats, KeepNothingUntilAskedThenAFixedSizeForTenHours) {
  FrameTimes times;
  times.Add(16.0f);
  EXPECT_EQ(times.Summary().frames, 0);
  EXPECT_EQ(times.capacityBytes(), 0u);

  times.Enable();
  const size_t fixed = times.capacityBytes();
  EXPECT_GT(fixed, 0u);
  EXPECT_LE(fixed, size_t{256} << 10);
  // Ten hours at 60 frames a second: 2,160,000 frames.
  constexpr int64_t kTenHours = 10LL * 3600 * 60;
  // Exactly one frame in a hundred is slow, 21,600 in all. That leaves 2,138,400 at 16 ms, which
  // is just the 99th percentile's rank, so p99 is still 16.
  for (int64_t i = 0; i < kTenHours; ++i) times.Add(i % 100 == 0 ? 40.0f : 16.0f);
  EXPECT_EQ(times.capacityBytes(), fixed);
  const FrameStats s = times.Summary();
  EXPECT_EQ(s.frames, kTenHours);
  EXPECT_DOUBLE_EQ(s.medianMs, 16.0);
  EXPECT_DOUBLE_EQ(s.p99Ms, 16.0);
  // Bad clock readings land in the first bin instead of outside the histogram.
  times.Add(-3.0f);
  times.Add(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(times.Summary().frames, kTenHours + 2);
}

}  // namespace
}  // namespace zr::test

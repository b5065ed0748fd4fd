#include <cstdio>
#include <filesystem>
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
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    const std::vector<uint8_t> got(read, read + 24);
    stbi_image_free(read);
    std::vector<uint8_t> want = bottomUp;
    if (flip) std::rotate(want.begin(), want.begin() + 12, want.end());
    EXPECT_EQ(got, want) << (flip ? "flipped" : "as given");
  }
  std::filesystem::remove(path);

  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", 3, 2, bottomUp.data(), true, &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
  EXPECT_FALSE(WritePng(path, 0, 2, bottomUp.data(), true, &error));
}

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
    const FrameStats s = SummariseFrameTimes(c.ms);
    EXPECT_EQ(s.frames, static_cast<int64_t>(c.ms.size()));
    EXPECT_DOUBLE_EQ(s.medianMs, c.median);
    EXPECT_DOUBLE_EQ(s.p99Ms, c.p99);
  }
  // 200 frames with two slow ones: the 198th fastest is the 99th percentile.
  std::vector<float> ms(200, 10.0f);
  ms[7] = 50.0f;
  ms[100] = 60.0f;
  const FrameStats s = SummariseFrameTimes(ms);
  EXPECT_DOUBLE_EQ(s.medianMs, 10.0);
  EXPECT_DOUBLE_EQ(s.p99Ms, 10.0);
  ms[3] = 55.0f;
  EXPECT_DOUBLE_EQ(SummariseFrameTimes(ms).p99Ms, 50.0);
}

}  // namespace
}  // namespace zr::test

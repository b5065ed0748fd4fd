/*
 * Checks HalfSize on tiny images whose expected reds are written out by hand. FromRows builds the
 * inputs, and the test compares the size and each pixel of the half. Green, blue and alpha are
 * constant, so averaging must leave them alone.
 */
#include "platform/render/image.h"

#include <gtest/gtest.h>

namespace zr::test {
namespace {

// Value i goes to column i % w, row i / w: in a 4x2 image the sixth value (i = 5) lands at (1, 1).
Image FromRows(int w, int h, std::initializer_list<uint8_t> reds) {
  Image img(w, h, glm::u8vec4(0, 0, 0, 255));
  int i = 0;
  for (uint8_t r : reds) {
    img.Set(i % w, i / w, glm::u8vec4(r, 200, 9, 255));
    ++i;
  }
  return img;
}

TEST(HalfSize, AveragesEachBlockRoundedAndKeepsAnOddEdgeWithItself) {
  // In the first row (0 + 1 + 1 + 0) / 4 is 0.5 and must give 1, so truncating would fail.
  const struct {
    const char* what;
    Image in;
    int w, h;
    std::vector<uint8_t> reds;  // the half's red channel, row by row
  } cases[] = {
      {"2x2 to 1x1, rounded to nearest", FromRows(2, 2, {0, 1, 1, 0}), 1, 1, {1}},
      {"4x2 to 2x1", FromRows(4, 2, {0, 0, 100, 200, 0, 0, 100, 200}), 2, 1, {0, 150}},
      {"3x1 to 1x1: the odd column is dropped, the single row averaged with itself", FromRows(3, 1, {10, 30, 250}), 1,
       1, {20}},
      {"1x4 to 1x2", FromRows(1, 4, {0, 40, 80, 120}), 1, 2, {20, 100}},
      {"1x1 stays 1x1", FromRows(1, 1, {77}), 1, 1, {77}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Image half = HalfSize(c.in);
    ASSERT_EQ(half.width, c.w);
    ASSERT_EQ(half.height, c.h);
    ASSERT_TRUE(half.valid());
    for (int i = 0; i < c.w * c.h; ++i) {
      const glm::u8vec4 p = half.At(i % c.w, i / c.w);
      EXPECT_EQ(p.r, c.reds[static_cast<size_t>(i)]);
      EXPECT_EQ(p.g, 200) << "channels kept apart";
      EXPECT_EQ(p.b, 9);
      EXPECT_EQ(p.a, 255);
    }
  }
  EXPECT_FALSE(HalfSize(Image()).valid());
}

}  // namespace
}  // namespace zr::test

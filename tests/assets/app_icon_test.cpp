// The desktop icon at the sizes a desktop asks for: square at that size, a rounded square that
// leaves the corners clear and covers the middle, and art in it rather than one flat colour.
#include "assets/app_icon.h"

#include <gtest/gtest.h>

#include <set>

namespace zr::test {
namespace {

TEST(AppIcon, IsARoundedSquareWithArtAtEverySize) {
  struct Case {
    int asked;
    int size;
  };
  const Case cases[] = {{48, 48}, {64, 64}, {128, 128}, {512, 512}, {4, 16}, {5000, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const Image icon = assetgen::PaintAppIcon(c.asked);
    ASSERT_EQ(icon.width, c.size);
    ASSERT_EQ(icon.height, c.size);
    ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(c.size) * static_cast<size_t>(c.size) * 4);
    const int last = c.size - 1;
    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(last, 0), glm::ivec2(0, last), glm::ivec2(last, last)})
      EXPECT_EQ(icon.At(corner.x, corner.y).a, 0) << corner.x << "," << corner.y;
    std::set<unsigned> colours;
    for (int y = c.size / 4; y < c.size * 3 / 4; ++y) {
      for (int x = c.size / 4; x < c.size * 3 / 4; ++x) {
        const glm::u8vec4 p = icon.At(x, y);
        EXPECT_EQ(p.a, 255) << x << "," << y;
        colours.insert((unsigned{p.r} >> 4) << 8 | (unsigned{p.g} >> 4) << 4 | (unsigned{p.b} >> 4));
      }
    }
    EXPECT_GT(colours.size(), 20u) << "the middle is nearly one colour";
  }
}

}  // namespace
}  // namespace zr::test

// Sums at the int limits stop there, whichever side and however far the step reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/saturate.h"

namespace zr::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(Saturate, IntSumsStopAtTheLimits) {
  struct Case {
    int a;
    std::int64_t b;
    int sum, difference;  // a + b, a - b
  };
  // The step has 64 bits, so kMax64 passes the int range by itself, and kMax - kMin64 would
  // overflow even 64 bits. Some results sit on a limit with nothing cut off: -1 - kMin is -1 +
  // 2147483648, exactly kMax. In {kMin, kMax} the sum fits, at -1, and just the difference stops.
  const Case cases[] = {
      {100, 50, 150, 50},
      {kMax, 1715, kMax, kMax - 1715},
      {kMax - 5, 10, kMax, kMax - 15},
      {kMin + 5, -10, kMin, kMin + 15},
      {kMin, kMax, -1, kMin},
      {0, kMax64, kMax, kMin},
      {0, kMin64, kMin, kMax},
      {kMax, kMin64, kMin, kMax},
      {-1, std::int64_t{kMin}, kMin, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
  }
}

TEST(Saturate, FloatTotalsStayFinite) {
  const float top = std::numeric_limits<float>::max();
  EXPECT_FLOAT_EQ(SaturatingAddFloat(1.5f, 0.8046f), 2.3046f);
  EXPECT_EQ(SaturatingAddFloat(top, top), top);
  // Infinity comes down to the largest finite float. In the next check NaN counts as zero, so the
  // step alone, 0.8046, is the total.
  EXPECT_EQ(SaturatingAddFloat(std::numeric_limits<float>::infinity(), 1.0f), top);
  EXPECT_FLOAT_EQ(SaturatingAddFloat(std::nanf(""), 0.8046f), 0.8046f);
}

}  // namespace
}  // namespace zr::test

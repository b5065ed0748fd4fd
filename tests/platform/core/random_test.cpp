/*
 * Checks a seeded generator: equal seeds give equal draws, integer ranges leave out their upper
 * end, and decimal ranges stay inside both.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace zr::test {
namespace {

TEST(Random, SameSeedSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // One differing draw in the hundred is enough, since two seeds may still agree on single
    // values.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesItsUpperBound) {
  struct Case { int a, b; std::set<int> expected; };
  // An empty or reversed range, 7..7 or 9..4, must give its first argument instead of failing.
  const Case cases[] = {{0, 3, {0, 1, 2}}, {-2, 0, {-2, -1}}, {5, 6, {5}}, {7, 7, {7}}, {9, 4, {9}}};
  Random r(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(r.Range(c.a, c.b));
    EXPECT_EQ(seen, c.expected) << c.a << ".." << c.b;
  }
}

TEST(Random, DecimalRangeStaysWithinBothEnds) {
  Random r(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    float u = r.value();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace zr::test

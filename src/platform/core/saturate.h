// Sums that stop at the limits instead of wrapping round. Balances, scores and counters come from
// the saved state and the data files, and neither can be trusted to stay small: a balance at the
// int limit plus a race's pay must stay at the limit, not turn negative.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace zr {

// v clamped into the int range.
constexpr int SaturateToInt(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

// a + b, clamped into the int range; b may be any 64-bit value.
constexpr int SaturatingAdd(int a, std::int64_t b) {
  // Past ±2^32 the result is clamped anyway; bounding b first keeps the sum itself in range.
  constexpr std::int64_t reach = std::int64_t{1} << 32;
  const std::int64_t step = b < -reach ? -reach : b > reach ? reach : b;
  return SaturateToInt(std::int64_t{a} + step);
}

constexpr int SaturatingSub(int a, std::int64_t b) {
  return b == std::numeric_limits<std::int64_t>::min() ? SaturatingAdd(a, std::numeric_limits<std::int64_t>::max())
                                                       : SaturatingAdd(a, -b);
}

// a + b for a stored float total (the distance raced): the largest finite float instead of
// infinity, and a total that was not a number starts again from b.
inline float SaturatingAddFloat(float a, float b) {
  if (std::isnan(a)) a = 0.0f;
  const float sum = a + b;
  if (std::isnan(sum)) return 0.0f;
  constexpr float hi = std::numeric_limits<float>::max();
  return sum > hi ? hi : sum < -hi ? -hi : sum;
}

}  // namespace zr

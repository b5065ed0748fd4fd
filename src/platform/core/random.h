// The one seedable random generator; same seed, same draws, on every platform.
#pragma once
#include <cstdint>

namespace zr {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  // a … b-1; a when the range is empty (b <= a).
  int Range(int a, int b);
  // a … b, both ends included.
  float Range(float a, float b);
  // [0, 1], both ends included.
  float value();

  uint64_t NextU64();

 private:
  uint64_t s_[4];
};

}  // namespace zr

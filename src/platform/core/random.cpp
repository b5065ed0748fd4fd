#include "platform/core/random.h"

namespace zr {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: portable, unlike the standard distributions.
uint64_t Random::NextU64() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Spans fit in 33 bits, so the top 31 bits of a draw times the span never overflow 64 bits.
  uint64_t m = (NextU64() >> 33) * span;
  return static_cast<int>(a + static_cast<int64_t>(m >> 31));
}

float Random::value() {
  constexpr uint32_t kSteps = (1u << 24) - 1;
  uint32_t r = static_cast<uint32_t>(NextU64() >> 40) % (kSteps + 1);
  return static_cast<float>(r) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) {
  float t = value();
  float r = a + (b - a) * t;
  if (t >= 1.0f) return b;
  return r;
}

}  // namespace zr

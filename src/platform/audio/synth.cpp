/*
 * Makes mono samples by formula and shapes them. Tone wraps the result of ToneSamples in a clip,
 * and ToneSamples runs Generate, then ApplyEnvelope, then the gain. No state is kept between
 * calls. The envelope needs the finished length, because its release is measured back from the
 * last sample.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/random.h"

namespace zr::synth {
namespace {

// The attack-decay-sustain level `t` seconds in.
float HeldLevel(const Adsr& e, double t) {
  // A zero attack or decay fails its test and is skipped, so neither division can be by zero. With
  // the defaults, t = 0.03 is 0.025 into the decay, giving 1 - 0.2 * 0.5 = 0.9.
  if (t < e.attack) return static_cast<float>(t / e.attack);
  t -= std::max(0.0, e.attack);
  if (t < e.decay) return static_cast<float>(1.0 - (1.0 - e.sustain) * (t / e.decay));
  return e.sustain;
}

}  // namespace

std::vector<float> Generate(Wave wave, float hz, double seconds, int rate, uint64_t seed) {
  // Written as a negation so that a NaN length is refused too.
  if (rate <= 0 || !(seconds > 0.0)) return {};
  // Rounds to the nearest sample, so a length under half a sample gives an empty result.
  const auto n = static_cast<size_t>(std::llround(seconds * rate));
  std::vector<float> out(n);
  if (wave == Wave::Noise) {
    Random random(seed);
    for (float& s : out) s = random.Range(-1.0f, 1.0f);
    return out;
  }
  for (size_t i = 0; i < n; ++i) {
    // From the index, not a running sum, so long tones keep their pitch exactly.
    const double phase = std::fmod(static_cast<double>(i) * hz / rate, 1.0);
    switch (wave) {
      case Wave::Sine:
        out[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        break;
      case Wave::Square:
        out[i] = phase < 0.5 ? 1.0f : -1.0f;
        break;
      case Wave::Saw:
        out[i] = static_cast<float>(2.0 * phase - 1.0);
        break;
      case Wave::Noise:
        break;
    }
  }
  return out;
}

void ApplyEnvelope(std::vector<float>& samples, int rate, const Adsr& envelope) {
  if (rate <= 0 || samples.empty()) return;
  const size_t n = samples.size();
  // Capped at n because the subtraction below is unsigned and would wrap.
  const auto releaseFrames = std::min(n, static_cast<size_t>(std::llround(std::max(0.0, envelope.release) * rate)));
  const size_t releaseStart = n - releaseFrames;
  // The release falls from the level reached at this point, not from the sustain level, so a sound
  // that ends in mid-decay doesn't jump.
  const float releaseFrom = HeldLevel(envelope, static_cast<double>(releaseStart) / rate);
  for (size_t i = 0; i < n; ++i) {
    // With n = 10 and 4 release frames, samples 6 to 9 get 3/4, 2/4, 1/4 and 0 of releaseFrom.
    // With no release frames the second branch is never reached, so nothing is divided by zero.
    float level = i < releaseStart ? HeldLevel(envelope, static_cast<double>(i) / rate)
                                   : releaseFrom * static_cast<float>(n - 1 - i) / static_cast<float>(releaseFrames);
    samples[i] *= level;
  }
}

std::vector<float> ToneSamples(Wave wave, float hz, double seconds, const Adsr& envelope, float gain, int rate,
                               uint64_t seed) {
  std::vector<float> samples = Generate(wave, hz, seconds, rate, seed);
  ApplyEnvelope(samples, rate, envelope);
  for (float& s : samples) s *= gain;
  return samples;
}

AudioClipPtr Tone(std::string name, Wave wave, float hz, double seconds, const Adsr& envelope, float gain, int rate,
                  uint64_t seed) {
  return AudioClip::FromSamples(std::move(name), rate, 1, ToneSamples(wave, hz, seconds, envelope, gain, rate, seed));
}

}  // namespace zr::synth

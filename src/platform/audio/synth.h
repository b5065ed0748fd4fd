// Tiny deterministic synthesis: tone and noise generators and an ADSR envelope, making clips for
// tests and for the game's generated sounds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zr::synth {

enum class Wave { Sine, Square, Saw, Noise };

// Mono samples of amplitude 1 starting at phase 0 (a rising sine; a square high for the first
// half period; a saw from -1 up). Noise ignores `hz` and is decided by `seed` alone.
std::vector<float> Generate(Wave wave, float hz, double seconds, int rate = AudioClip::kDefaultRate, uint64_t seed = 1);

// Seconds, apart from the sustain level.
struct Adsr {
  double attack = 0.005;
  double decay = 0.05;
  float sustain = 0.8f;
  double release = 0.05;
};

// Shapes `samples` in place: up to 1 over the attack, down to the sustain level over the decay,
// held, then down to 0 at the last sample over the final `release` seconds.
void ApplyEnvelope(std::vector<float>& samples, int rate, const Adsr& envelope);

// Mono samples of the wave, shaped by the envelope and scaled by `gain`.
std::vector<float> ToneSamples(Wave wave, float hz, double seconds, const Adsr& envelope, float gain = 1.0f,
                               int rate = AudioClip::kDefaultRate, uint64_t seed = 1);
// A mono clip of those samples.
AudioClipPtr Tone(std::string name, Wave wave, float hz, double seconds, const Adsr& envelope, float gain = 1.0f,
                  int rate = AudioClip::kDefaultRate, uint64_t seed = 1);

}  // namespace zr::synth

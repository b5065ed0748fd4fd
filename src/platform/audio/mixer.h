// The software mixer's building blocks: one playing voice, resampled and summed into stereo.
#pragma once
#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace zr {

// What the mixer needs to know about one playing sound.
struct MixVoice {
  AudioClipPtr clip;
  double position = 0.0;  // in clip frames
  double pitch = 1.0;     // playback rate
  float gain = 1.0f;      // volume × scale; 0 when muted
  bool loop = false;
  uint64_t id = 0;  // a new id whenever the sound starts or jumps
};

// Adds `frames` of the voice, read from `start` (clip frames) with linear interpolation, into
// interleaved stereo `out`; mono feeds both sides. Returns the position after the last frame
// (wrapped when looping; past the end it is silence).
double MixVoiceInto(const MixVoice& voice, double start, float* out, int frames, int outputRate);

// Master volume, then a soft knee: unchanged up to 0.75, approaching ±1 beyond.
void FinishMix(float* out, int frames, float masterVolume);
float SoftClip(float x);

}  // namespace zr

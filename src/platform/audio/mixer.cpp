#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace zr {
namespace {

constexpr float kKnee = 0.75f;

}  // namespace

double MixVoiceInto(const MixVoice& voice, double start, float* out, int frames, int outputRate) {
  const AudioClip* clip = voice.clip.get();
  if (!clip || frames <= 0 || outputRate <= 0) return start;
  const int n = clip->samples();
  const double step = voice.pitch * clip->sampleRate() / outputRate;
  double p = std::max(0.0, start);
  if (n == 0) return p + step * frames;
  const double length = n;
  if (voice.loop && p >= length) p = std::fmod(p, length);
  // A clip not made yet is as silent as a muted one; its position moves on all the same.
  const float* s = clip->readySamples();
  if (voice.gain == 0.0f || !s) {
    p += step * frames;
    return voice.loop ? std::fmod(p, length) : p;
  }

  const bool stereo = clip->channels() == 2;
  const float g = voice.gain;
  for (int k = 0; k < frames; ++k) {
    if (p >= length) {
      if (!voice.loop) return p + step * (frames - k);
      p = std::fmod(p, length);
    }
    const int i = static_cast<int>(p);
    const float t = static_cast<float>(p - i);
    const bool last = i + 1 >= n;
    const int j = last ? 0 : i + 1;
    // Past its last frame a loop runs into its first; anything else into silence.
    const float next = last && !voice.loop ? 0.0f : 1.0f;
    if (stereo) {
      float l = s[2 * i] + (next * s[2 * j] - s[2 * i]) * t;
      float r = s[2 * i + 1] + (next * s[2 * j + 1] - s[2 * i + 1]) * t;
      out[2 * k] += l * g;
      out[2 * k + 1] += r * g;
    } else {
      float m = s[i] + (next * s[j] - s[i]) * t;
      out[2 * k] += m * g;
      out[2 * k + 1] += m * g;
    }
    p += step;
  }
  if (voice.loop && p >= length) p = std::fmod(p, length);
  return p;
}

float SoftClip(float x) {
  if (std::isnan(x)) return 0.0f;
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  // Slope 1 at the knee, so loud mixes bend instead of breaking.
  float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return x < 0.0f ? -y : y;
}

void FinishMix(float* out, int frames, float masterVolume) {
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i] * masterVolume);
}

}  // namespace zr

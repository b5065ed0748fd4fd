#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace zr {

AudioClip::AudioClip(std::string name, int rate, int channels, std::vector<float> data)
    : name_(std::move(name)),
      rate_(rate),
      channels_(channels),
      frames_(static_cast<int>(data.size()) / channels),
      data_(std::move(data)) {}

AudioClipPtr AudioClip::FromSamples(std::string name, int rate, int channels, std::vector<float> samples) {
  if (rate <= 0 || (channels != 1 && channels != 2)) {
    Log::Error("audio clip '", name, "': bad format (", rate, " Hz, ", channels, " channels)");
    return nullptr;
  }
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Warn("audio clip '", name, "': incomplete last frame dropped");
    samples.pop_back();
  }
  // NaN would poison every mix it is summed into.
  for (float& s : samples) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
  return AudioClipPtr(new AudioClip(std::move(name), rate, channels, std::move(samples)));
}

}  // namespace zr

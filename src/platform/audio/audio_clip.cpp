/*
 * Creates clips either with their samples or with a function that makes them on first use. Both
 * routes end in Finish, which cleans the samples, stores them and then raises the ready flag. That
 * flag and the once flag are what let several threads ask for the data: one makes it, the others
 * wait or read the finished buffer.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace zr {
namespace {

bool GoodFormat(const std::string& name, int rate, int channels) {
  if (rate > 0 && (channels == 1 || channels == 2)) return true;
  Log::Error("audio clip '", name, "': bad format (", rate, " Hz, ", channels, " channels)");
  return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, int rate, int channels, int frames)
    : name_(std::move(name)), rate_(rate), channels_(channels), frames_(frames) {}

AudioClipPtr AudioClip::FromSamples(std::string name, int rate, int channels, std::vector<float> samples) {
  if (!GoodFormat(name, rate, channels)) return nullptr;
  // The format check comes first, so this cannot divide by zero. With at most two channels there
  // is at most one stray sample, and a single pop_back is enough.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Warn("audio clip '", name, "': incomplete last frame dropped");
    samples.pop_back();
  }
  const int frames = static_cast<int>(samples.size()) / channels;
  auto clip = AudioClipPtr(new AudioClip(std::move(name), rate, channels, frames));
  std::call_once(clip->once_, [&] { clip->Finish(std::move(samples)); });
  return clip;
}

AudioClipPtr AudioClip::Deferred(std::string name, int rate, int channels, int frames, Maker make) {
  if (!GoodFormat(name, rate, channels)) return nullptr;
  if (frames < 0 || !make) {
    Log::Error("audio clip '", name, "': nothing to make ", frames, " frames from");
    return nullptr;
  }
  auto clip = AudioClipPtr(new AudioClip(std::move(name), rate, channels, frames));
  clip->make_ = std::move(make);
  return clip;
}

const std::vector<float>& AudioClip::data() const {
  // This acquire pairs with the release in Finish: a thread that sees true also sees the filled
  // buffer.
  if (ready_.load(std::memory_order_acquire)) return data_;
  std::call_once(once_, [this] {
    std::vector<float> samples = make_();
    // Frees whatever the maker captured, as it is not needed again.
    make_ = nullptr;
    const size_t want = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    if (samples.size() != want) {
      Log::Error("audio clip '", name_, "': made ", samples.size(), " samples for ", want, "; fitted");
      // The frame count was announced at creation, so the data must match it: 100 stereo frames
      // want 200 samples, and 150 get 50 zeros appended.
      samples.resize(want, 0.0f);
    }
    Finish(std::move(samples));
  });
  return data_;
}

void AudioClip::Finish(std::vector<float> samples) const {
  // NaN would poison every mix it is summed into.
  for (float& s : samples) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
  // The buffer must be in place before the flag is raised, because readers who see the flag take
  // no lock.
  data_ = std::move(samples);
  ready_.store(true, std::memory_order_release);
}

}  // namespace zr

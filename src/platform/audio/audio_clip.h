// A sound as PCM frames: immutable once made, so the game and the audio thread share it freely.
// A deferred clip knows its length from the start and makes its samples on first need (or when a
// worker prepares it), so a run nobody listens to never pays for them.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zr {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kDefaultRate = 44100;
  // Makes the interleaved samples of a deferred clip; called at most once, on any thread.
  using Maker = std::function<std::vector<float>()>;

  // `samples` are interleaved when stereo and clamped to [-1, 1]; an incomplete last frame is
  // dropped. Null (and an error logged) for a rate <= 0 or channels other than 1 or 2.
  static AudioClipPtr FromSamples(std::string name, int rate, int channels, std::vector<float> samples);
  // `frames` long whatever `make` returns: a short result is padded with silence, a long one cut
  // (with an error logged), then clamped as above. Null for a bad format or frames < 0.
  static AudioClipPtr Deferred(std::string name, int rate, int channels, int frames, Maker make);

  const std::string& name() const { return name_; }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  // Frames, not individual channel samples.
  int samples() const { return frames_; }
  double length() const { return static_cast<double>(frames_) / rate_; }
  // Makes the samples first if they are not yet (waiting for another thread that is making them).
  const std::vector<float>& data() const;
  void Prepare() const { data(); }
  // The samples if made, else null; never waits, so the audio thread can ask.
  const float* readySamples() const { return ready_.load(std::memory_order_acquire) ? data_.data() : nullptr; }
  bool ready() const { return ready_.load(std::memory_order_acquire); }

 private:
  AudioClip(std::string name, int rate, int channels, int frames);
  void Finish(std::vector<float> samples) const;

  std::string name_;
  int rate_;
  int channels_;
  int frames_;
  mutable Maker make_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> ready_{false};
  mutable std::vector<float> data_;
};

}  // namespace zr

// A sound as PCM frames: immutable once made, so the game and the audio thread share it freely.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace zr {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kDefaultRate = 44100;

  // `samples` are interleaved when stereo and clamped to [-1, 1]; an incomplete last frame is
  // dropped. Null (and an error logged) for a rate <= 0 or channels other than 1 or 2.
  static AudioClipPtr FromSamples(std::string name, int rate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  // Frames, not individual channel samples.
  int samples() const { return frames_; }
  double length() const { return static_cast<double>(frames_) / rate_; }
  const std::vector<float>& data() const { return data_; }

 private:
  AudioClip(std::string name, int rate, int channels, std::vector<float> data);

  std::string name_;
  int rate_;
  int channels_;
  int frames_;
  std::vector<float> data_;
};

}  // namespace zr

// Shared by the audio tests: simple clips and an engine with an empty scene to put speakers in.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace zr::test {

inline AudioClipPtr ConstantClip(float value, double seconds, int rate = 1000) {
  return AudioClip::FromSamples("constant", rate, 1, std::vector<float>(static_cast<size_t>(seconds * rate), value));
}

inline AudioClipPtr StereoClip(float left, float right, double seconds, int rate = 1000) {
  std::vector<float> s;
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i) s.insert(s.end(), {left, right});
  return AudioClip::FromSamples("stereo", rate, 2, std::move(s));
}

// Sample i is i / frames: linear interpolation reads position p back as p / frames.
inline AudioClipPtr RampClip(int frames, int rate = 1000) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
  return AudioClip::FromSamples("ramp", rate, 1, std::move(s));
}

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() {
    engine.RegisterScene("Stage", [](Scene&) {});
    engine.LoadSceneNow("Stage");
  }

  AudioSystem& audio() { return engine.Get<AudioSystem>(); }

  // A speaker object with a source holding `clip`; `setup` runs before it wakes.
  AudioSource& AddSource(AudioClipPtr clip, const std::function<void(AudioSource&)>& setup = {},
                         GameObject* parent = nullptr) {
    AudioSource* source = nullptr;
    engine.activeScene()->Spawn(
        "Speaker",
        [&](GameObject& o) {
          source = &o.AddComponent<AudioSource>();
          source->clip = std::move(clip);
          if (setup) setup(*source);
        },
        parent);
    return *source;
  }

  std::vector<float> MixNow(int frames, int rate = 1000) {
    std::vector<float> out(2 * static_cast<size_t>(frames), -9.0f);
    audio().Mix(out.data(), frames, rate);
    return out;
  }

  Engine engine;
};

}  // namespace zr::test

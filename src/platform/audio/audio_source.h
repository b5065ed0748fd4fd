// A component that plays a clip (looping or not) and layers fire-and-forget one-shots on top.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace zr {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;         // what Play starts; changing it takes effect at the next Play
  bool loop = false;         // read live: turning it off lets the current pass end
  float volume = 1.0f;       // [0, 1]
  float pitch = 1.0f;        // playback rate, used within [0.01, 16]: 1 s at pitch 2 lasts 0.5 s
  bool mute = false;         // silent, but the position still advances
  bool playOnAwake = false;  // plays each time the source becomes active

  // From the start. Nothing while the source is disabled, its object inactive, or it has not
  // woken yet (a builder sets playOnAwake instead).
  void Play();
  // Stop and Pause also cover the one-shots; Play and Stop clear a pause.
  void Stop();
  void Pause();
  void UnPause();
  // Layers `oneShot` over whatever plays, with this source's volume, pitch and mute.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

  // The main clip plays (not paused, not finished); one-shots do not count.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // Seconds into the main clip. Hides Component::time(); engine time is engine().time().
  double time() const;
  void SetTime(double seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;

  struct OneShot {
    AudioClipPtr clip;
    double position;
    float scale;
    uint64_t id;
  };

  double EffectivePitch() const;
  float EffectiveGain() const;
  // Moves every voice on by `seconds` of real time and retires those that ended.
  void Advance(double seconds);
  // Appends the sounding voices; `system` mixes them from their current positions.
  void CollectVoices(std::vector<MixVoice>& out) const;

  AudioSystem* system_ = nullptr;  // set while registered
  AudioClipPtr current_;           // the clip the last Play started
  double position_ = 0.0;          // clip frames
  uint64_t voiceId_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace zr

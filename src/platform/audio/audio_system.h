// The audio service: advances every source's play position each frame, holds the listener pause
// and master volume, and mixes what plays into stereo for a device or a headless capture.
//
// It works in the EndFrame phase, once the frame's game logic has issued its Plays and Stops.
// Threads: the game thread owns sources and positions and publishes a snapshot of the sounding voices
// under a mutex each EndFrame; Mix (audio thread) mixes from its own copy of the newest one, keeping
// its own position for a voice it already plays unless the game's jumped or drifted far.
// Clips are made on first need, and the need is being heard: once a device mixes or a capture runs,
// the game thread has each published or captured clip made (or waits for the worker making it), so
// the audio thread never synthesises or waits. Until then nothing asks for samples.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/core/engine.h"

namespace zr {

class AudioSource;

class AudioSystem : public EngineService {
 public:
  // A voice the audio thread already plays keeps its own position while within this of the game's.
  static constexpr double kResyncSeconds = 0.2;

  explicit AudioSystem(Engine& engine);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Freezes every source where it is (they still report isPlaying) and silences the mix.
  void SetListenerPaused(bool paused) { listenerPaused_ = paused; }
  bool listenerPaused() const { return listenerPaused_; }
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  // Audio thread (one caller at a time, stopped before the engine goes): fills `frames` of
  // interleaved stereo at `outputRate` from the last published frame. A clip whose samples are
  // not made yet is silent here; from the first call on, the game thread makes them before it
  // publishes them.
  void Mix(float* interleavedStereo, int frames, int outputRate);

  // From now on each frame appends exactly the stereo frames its unscaled time covers at
  // `outputRate`, carrying the fraction over, so the total always matches the time played.
  void EnableCapture(int outputRate);
  const std::vector<float>& capture() const { return capture_; }
  int captureRate() const { return captureRate_; }

  size_t sourceCount() const { return sources_.size(); }

 private:
  friend class AudioSource;

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  uint64_t NextVoiceId() { return ++lastVoiceId_; }

  // The EndFrame hook: capture this frame, advance, publish.
  void EndFrame();
  void CaptureFrame(double frameStart, double frameEnd);
  void Publish();
  // Audio thread: adopts a fresh snapshot, keeping positions of voices it already plays.
  void TakeSnapshot();

  Engine& engine_;
  std::vector<AudioSource*> sources_;
  uint64_t lastVoiceId_ = 0;
  bool listenerPaused_ = false;
  float masterVolume_ = 1.0f;
  std::atomic<bool> heard_{false};  // a device has mixed
  bool haveLastTime_ = false;
  double lastTime_ = 0.0;

  int captureRate_ = 0;
  double captureStart_ = 0.0;
  int64_t captured_ = 0;  // frames
  std::vector<float> capture_;
  std::vector<MixVoice> scratch_;

  // Game thread to audio thread.
  struct Snapshot {
    std::vector<MixVoice> voices;
    bool paused = false;
    float master = 1.0f;
  };
  std::mutex mutex_;
  Snapshot pending_;     // guarded by mutex_
  bool fresh_ = false;   // guarded by mutex_
  Snapshot publishing_;  // game thread only
  Snapshot mixing_;      // audio thread only
};

}  // namespace zr

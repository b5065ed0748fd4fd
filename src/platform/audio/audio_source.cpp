/*
 * Tracks the playback positions of one main clip and a list of one-shots, in fractional clip
 * frames. Play and PlayOneShot start voices, Advance moves them and retires the finished ones, and
 * CollectVoices describes the current ones for the mixer. Starting requires registration with the
 * audio system, which also hands out the voice ids. A pause freezes and silences everything
 * together.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace zr {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 16.0f;
// Sums of frame times drift by a few ulps; a clip due to end "now" must not play a frame more.
constexpr double kEndEpsilon = 1e-6;  // clip frames

// In a 100-frame clip, position 99.9999995 already counts as ended.
bool Ended(double position, int frames) { return position >= frames - kEndEpsilon; }

}  // namespace

void AudioSource::OnEnable() {
  // Registration has to come first, since Play does nothing without a system.
  engine().Get<AudioSystem>().Register(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (system_) system_->Unregister(*this);
}

void AudioSource::OnDestroy() {
  if (system_) system_->Unregister(*this);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !system_) return;
  paused_ = false;
  position_ = 0.0;
  if (!clip || clip->samples() == 0) {
    playing_ = false;
    current_.reset();
    return;
  }
  // Holds its own reference, so reassigning `clip` does not disturb what is playing.
  current_ = clip;
  playing_ = true;
  voiceId_ = system_->NextVoiceId();
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0;
  current_.reset();
  oneShots_.clear();
}

void AudioSource::Pause() {
  // An idle source does not become paused.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !system_ || !oneShot || oneShot->samples() == 0) return;
  // Negative and NaN scales become 0. A one-shot added during a pause waits for UnPause.
  float scale = volumeScale > 0.0f ? volumeScale : 0.0f;
  oneShots_.push_back({std::move(oneShot), 0.0, scale, system_->NextVoiceId()});
}

double AudioSource::time() const { return current_ ? position_ / current_->sampleRate() : 0.0; }

void AudioSource::SetTime(double seconds) {
  if (!playing_ || !current_ || !system_) return;
  const int n = current_->samples();
  // NaN is handled separately because clamp would pass it through.
  double frames = std::isnan(seconds) ? 0.0 : std::clamp(seconds * current_->sampleRate(), 0.0, double(n));
  if (loop && Ended(frames, n)) frames = 0.0;
  position_ = frames;
  // A jump: the audio thread must not keep its own position for this voice.
  voiceId_ = system_->NextVoiceId();
}

double AudioSource::EffectivePitch() const {
  // Written as a negation so that a NaN pitch also falls back to the minimum.
  if (!(pitch > kMinPitch)) return kMinPitch;
  return std::min(pitch, kMaxPitch);
}

float AudioSource::EffectiveGain() const {
  if (mute || !(volume > 0.0f)) return 0.0f;
  return std::min(volume, 1.0f);
}

void AudioSource::Advance(double seconds) {
  if (paused_) return;
  const double rate = EffectivePitch() * seconds;
  if (playing_) {
    const int n = current_->samples();
    // Half a second at pitch 2 moves a 44100 Hz clip on by 44100 frames.
    position_ += rate * current_->sampleRate();
    if (Ended(position_, n)) {
      if (loop) {
        // Keeps the overshoot, so position 250 in a 100-frame clip becomes 50. A remainder within
        // the epsilon of the end restarts at 0.
        position_ = std::fmod(position_, n);
        if (Ended(position_, n)) position_ = 0.0;
      } else {
        playing_ = false;
        position_ = 0.0;
        current_.reset();
      }
    }
  }
  for (OneShot& s : oneShots_) s.position += rate * s.clip->sampleRate();
  std::erase_if(oneShots_, [](const OneShot& s) { return Ended(s.position, s.clip->samples()); });
}

// Muted voices are still listed, with a gain of 0.
void AudioSource::CollectVoices(std::vector<MixVoice>& out) const {
  if (paused_) return;
  const double p = EffectivePitch();
  const float gain = EffectiveGain();
  if (playing_) out.push_back({current_, position_, p, gain, loop, voiceId_});
  for (const OneShot& s : oneShots_) out.push_back({s.clip, s.position, p, gain * s.scale, false, s.id});
}

}  // namespace zr

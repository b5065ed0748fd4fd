#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace zr {
namespace {

// Summed frame times drift by a few ulps; a sample due exactly at a frame's end belongs to the next.
constexpr double kSampleEpsilon = 1e-4;

bool CloseEnough(const MixVoice& mine, const MixVoice& game) {
  double diff = mine.position - game.position;
  const double n = game.clip->samples();
  if (game.loop && n > 0) diff = std::remainder(diff, n);
  return std::fabs(diff) <= AudioSystem::kResyncSeconds * game.clip->sampleRate();
}

}  // namespace

// EndFrame: by then the frame's game logic has issued every Play and Stop, so the frame's span of
// time plays out with all of them, and the snapshot the audio thread sees is the frame's last word.
AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  engine.AddHook(FramePhase::EndFrame, [this] { EndFrame(); });
}

void AudioSystem::SetMasterVolume(float volume) { masterVolume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
  source.system_ = this;
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
  source.system_ = nullptr;
}

void AudioSystem::EndFrame() {
  const Time& t = engine_.time();
  const double end = t.unscaledTime;
  // The first frame has no previous end to measure from.
  const double start = haveLastTime_ ? lastTime_ : end - t.unscaledDeltaTime;
  haveLastTime_ = true;
  lastTime_ = end;
  if (captureRate_ > 0) CaptureFrame(start, end);
  if (!listenerPaused_) {
    const double seconds = std::max(0.0, end - start);
    for (AudioSource* s : sources_) s->Advance(seconds);
  }
  Publish();
}

void AudioSystem::EnableCapture(int outputRate) {
  capture_.clear();
  captured_ = 0;
  captureStart_ = engine_.time().unscaledTime;
  captureRate_ = std::max(0, outputRate);
  if (outputRate <= 0) Log::Error("audio capture needs a positive rate, not ", outputRate);
}

void AudioSystem::CaptureFrame(double frameStart, double frameEnd) {
  const int rate = captureRate_;
  // Sample k sounds at captureStart_ + k / rate: the frame owns those before its end.
  const auto target = static_cast<int64_t>(std::ceil((frameEnd - captureStart_) * rate - kSampleEpsilon));
  const int64_t frames = target - captured_;
  if (frames <= 0) return;
  const size_t at = capture_.size();
  capture_.resize(at + 2 * static_cast<size_t>(frames), 0.0f);
  if (!listenerPaused_) {
    // The first sample falls a fraction of a sample after the frame starts.
    const double lead = std::max(0.0, captureStart_ + static_cast<double>(captured_) / rate - frameStart);
    scratch_.clear();
    for (const AudioSource* s : sources_) s->CollectVoices(scratch_);
    for (const MixVoice& v : scratch_) v.clip->Prepare();
    float* out = capture_.data() + at;
    for (const MixVoice& v : scratch_)
      MixVoiceInto(v, v.position + lead * v.pitch * v.clip->sampleRate(), out, static_cast<int>(frames), rate);
    FinishMix(out, static_cast<int>(frames), masterVolume_);
    scratch_.clear();
  }
  captured_ = target;
}

void AudioSystem::Publish() {
  publishing_.voices.clear();
  for (const AudioSource* s : sources_) s->CollectVoices(publishing_.voices);
  if (captureRate_ > 0 || heard_.load(std::memory_order_relaxed))
    for (const MixVoice& v : publishing_.voices) v.clip->Prepare();
  publishing_.paused = listenerPaused_;
  publishing_.master = masterVolume_;
  std::lock_guard lock(mutex_);
  // The audio thread's old copy comes back here and is freed on this thread next frame.
  std::swap(pending_, publishing_);
  fresh_ = true;
}

void AudioSystem::TakeSnapshot() {
  std::lock_guard lock(mutex_);
  if (!fresh_) return;
  for (MixVoice& v : pending_.voices) {
    for (const MixVoice& mine : mixing_.voices) {
      if (mine.id != v.id) continue;
      // Device blocks and game frames never line up; jumping back to the game's position each
      // frame would repeat audio. Only a big drift resyncs.
      if (CloseEnough(mine, v)) v.position = mine.position;
      break;
    }
  }
  std::swap(mixing_, pending_);
  fresh_ = false;
}

void AudioSystem::Mix(float* interleavedStereo, int frames, int outputRate) {
  if (!interleavedStereo || frames <= 0) return;
  std::fill(interleavedStereo, interleavedStereo + 2 * static_cast<size_t>(frames), 0.0f);
  if (outputRate <= 0) return;
  heard_.store(true, std::memory_order_relaxed);
  TakeSnapshot();
  if (mixing_.paused) return;
  for (MixVoice& v : mixing_.voices) v.position = MixVoiceInto(v, v.position, interleavedStereo, frames, outputRate);
  FinishMix(interleavedStereo, frames, mixing_.master);
}

}  // namespace zr

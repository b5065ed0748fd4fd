// The rev meter's sound cue for players who cannot tell its zone colours apart: a short tone each
// time the rising fill enters the perfect zone, the launch zone before the start and each gear's
// shift zone after it.
#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace zr {

class AudioSource;
class MeterScript;
class UISprite;

class ZoneCue : public Component {
 public:
  MeterScript* myMeter = nullptr;
  UISprite* GasFill = nullptr;
  AudioSource* ToneSource = nullptr;
  AudioClipPtr Tone;

  int tonesPlayed() const { return tonesPlayed_; }

 protected:
  void Start() override;
  // After every Update, so it sees the fill the meter left for this frame.
  void LateUpdate() override;

 private:
  float lastFill_ = 0.0f;
  bool lastLaunched_ = false;
  int tonesPlayed_ = 0;
};

}  // namespace zr

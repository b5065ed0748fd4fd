// The engine loop's pitch follows the rev meter's fill.
#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace zr {

class AudioSource;
class UISprite;

class ZR_CarAudio : public Component {
 public:
  static constexpr float kPitchPerFill = 1.65f;

  AudioClipPtr idleClip;
  AudioSource* EngineSource = nullptr;
  UISprite* GasFill = nullptr;

 protected:
  void FixedUpdate() override;
};

}  // namespace zr

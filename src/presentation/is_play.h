// Silences the audio source of its object for the object's life when sound effects are off
// (objects that play their own sounds).
#pragma once
#include "platform/core/component.h"

namespace zr {

class AudioManager;

class IsPlay : public Component {
 public:
  AudioManager* audiomanager = nullptr;  // found by name when created

 protected:
  void Awake() override;

 private:
  bool isFX = false;
};

}  // namespace zr

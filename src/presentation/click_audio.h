// Plays a button's click sound through the scene's AudioManager when the button on the same
// object is clicked.
#pragma once
#include "platform/core/component.h"
#include "presentation/audio_manager.h"

namespace zr {

class UIButton;

class ClickAudio : public Component {
 public:
  AudioManager* audiomanager = nullptr;  // found by name each time it becomes active
  MyAudio myaudio = MyAudio::CarEquip;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Clicked();

  int audioID = 0;
  int clickConnection_ = 0;
  Handle<UIButton> button_;
};

}  // namespace zr

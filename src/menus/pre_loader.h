// The splash intro: two rollers swish in, an interstitial on phones, then the menu scene
// through the loader.
#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace zr {

class AddManager;
class GameObject;

class PreLoader : public Component {
 public:
  GameObject* RightRoller = nullptr;
  float rightAnim = 0.0f;
  GameObject* LeftRoller = nullptr;
  float LeftAnim = 0.0f;
  AudioClipPtr Swish1;
  AudioClipPtr Swish2;
  AddManager* adManager = nullptr;

  void LoadLevel();

 protected:
  void Awake() override;

 private:
  Routine RightRollerRoutine();
  Routine LeftRollerRoutine();
  void PlaySwish(const AudioClipPtr& clip);
};

}  // namespace zr

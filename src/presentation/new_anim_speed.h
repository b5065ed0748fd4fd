// AnimSpeed for menu panels with a back button: plays in after a delay, and ReverseAnim plays the
// clip out at its own speed, keeping the back button off until the panel (or its parent) hides.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace zr {

class AnimationState;

class NewAnimSpeed : public Component {
 public:
  std::string Anim;
  float Speed = 1.0f;
  float myDelay = 0.0f;
  bool SelfOff = false;
  float RevSpeed = 1.0f;         // times the hiding: clip length / RevSpeed - 0.01 s
  bool StopBackButton = false;
  GameObject* BackButton = nullptr;  // holds a UIButton
  bool HasParentOff = false;
  GameObject* Parent = nullptr;  // hidden instead of the own object when HasParentOff
  bool StartSelfOff = false;     // no hiding after the forward play

  void AnimateNow();
  void Offme();
  // Also reachable by the message "ReverseAnim".
  void ReverseAnim();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine AnimateNowRoutine();
  Routine OffmeRoutine();
  void SetBackButton(bool interactable);
  AnimationState* State() const;
};

}  // namespace zr

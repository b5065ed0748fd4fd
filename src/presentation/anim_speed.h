// Plays a clip of its object's Animation a delay after each activation, optionally hiding the
// object when it ends; "ReverseAnim" plays it out backwards and hides the object (a panel leaving).
#pragma once
#include <string>

#include "platform/core/component.h"

namespace zr {

class AnimationState;

class AnimSpeed : public Component {
 public:
  std::string Anim;       // clip name
  float Speed = 1.0f;     // playback speed
  float myDelay = 0.0f;   // seconds before playing
  bool SelfOff = false;   // hide the object once the clip has played
  bool StatsSummary = false;  // also play the object's own audio source

  // Each starts its timed routine on this component (ended if the object is deactivated).
  void AnimateNow();
  void Offme();
  // Also reachable by the message "ReverseAnim".
  void ReverseAnim();

  // Seconds the play-in lasts at Speed: clip length / Speed.
  float PlayInSeconds() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine AnimateNowRoutine();
  Routine OffmeRoutine();
  Routine ReverseAnimRoutine();
  AnimationState* State() const;
};

}  // namespace zr

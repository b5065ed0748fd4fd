// Plays a named clip of its object's Animation a delay after becoming active or after AnimateNow.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace zr {

class AnimDelay : public Component {
 public:
  std::string MyAnim;
  float AnimAppearSpeed = 1.0f;
  float myDelay = 0.0f;

  void AnimateNow();

 protected:
  void OnEnable() override;

 private:
  Routine AnimateRoutine();
};

}  // namespace zr

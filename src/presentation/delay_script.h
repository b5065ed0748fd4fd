// Reveals the label of its object with the typewriter after a delay, then shows a follow-up
// object (a tutorial hint and its button) one second later.
#pragma once
#include "platform/core/component.h"

namespace zr {

class DelayScript : public Component {
 public:
  GameObject* ShowMe = nullptr;  // shown after the text
  float delay = 0.0f;            // seconds

 protected:
  void OnEnable() override;

 private:
  Routine RevealRoutine();
  Routine ShowRoutine();
};

}  // namespace zr

// Switches a camera object off each time its own object becomes active.
#pragma once
#include "platform/core/component.h"

namespace zr {

class CamDisable : public Component {
 public:
  GameObject* Cam = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace zr

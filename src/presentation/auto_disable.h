// Hides its object a fixed time after each activation (toasts, flashes).
#pragma once
#include "platform/core/component.h"

namespace zr {

class AutoDisable : public Component {
 public:
  float Delay = 0.0f;  // seconds

 protected:
  void OnEnable() override;

 private:
  Routine DisableRoutine();
};

}  // namespace zr

// Scrolls the environment texture of its renderer's material ("_EnvTimer") at a steady rate.
#pragma once
#include "platform/core/component.h"

namespace zr {

class SetScrollSpeed : public Component {
 public:
  bool flipDirection = false;
  float speed = 0.0f;

 protected:
  void Update() override;

 private:
  float timer = 0.0f;
};

}  // namespace zr

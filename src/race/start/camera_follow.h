// A plain chase camera: keeps the offset it had from the player car when it was enabled.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class CameraFollow : public Component {
 public:
  float smoothing = 6.0f;  // per second; higher follows tighter

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  Handle<GameObject> target_;
  glm::vec3 offset_{0.0f};
};

}  // namespace zr

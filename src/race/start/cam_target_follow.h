// Keeps the chase-camera rig's target on the player's car: the car that counts is only known once
// the activator has switched it on.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class CamTargetFollow : public Component {
 public:
  glm::vec3 offset{0.0f, 0.0f, 0.0f};

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Handle<GameObject> target_;
};

}  // namespace zr

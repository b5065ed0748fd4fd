// Spins a decoration at a steady rate, starting from a random turn so copies do not move in step.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class Rotate : public Component {
 public:
  glm::vec3 speed{0.0f};  // degrees per second about x, y, z

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace zr

// A light the renderer shades with: the sun (directional, along the transform's forward) or a
// point light.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

enum class LightType { Directional, Point };

class Light final : public Component {
 public:
  LightType type = LightType::Directional;
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights only: distance at which the light has faded out
};

}  // namespace zr

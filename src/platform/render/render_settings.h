// A scene's look beyond its objects: ambient light, distance fog toward the sky, and the sky
// drawn behind cameras that clear to the skybox. One per scene, on any object; it leaves with its
// scene. Without one the renderer uses these defaults and no fog.
#pragma once
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace zr {

class RenderSettings final : public Component {
 public:
  glm::vec3 ambientColor{0.22f, 0.22f, 0.3f};
  // Exponential-squared fog: what is left of a surface's colour at distance d is exp(-(d·density)²).
  float fogDensity = 0.0f;
  // The colour fog fades to; unset: the sky's horizon colour, else the camera's clear colour.
  std::optional<glm::vec3> fogColor;
  // A "sky" material: "_TopColor", "_HorizonColor", "_BottomColor" gradient, or "_Cube".
  std::shared_ptr<Material> skybox;
};

}  // namespace zr

// The tutorial race's set-up: the player is set to win, and the first-run car wears its
// configured paint and vinyl.
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class Material;

class FirstRun : public Component {
 public:
  std::shared_ptr<Material> CarMaterial;
  glm::vec4 CarColor{1.0f};
  glm::vec4 VinylColor{1.0f};
  std::string Vinyl;  // texture name

 protected:
  void Awake() override;
};

}  // namespace zr

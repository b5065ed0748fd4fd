// Plays a sprite sheet on a material by moving the "_MainTex" offset tile by tile.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class Material;

class UVAnimation : public Component {
 public:
  int uvTileY = 4;
  int uvTileX = 4;
  int fps = 30;

 private:
  int index = 0;
  glm::vec2 size{0.0f};
  glm::vec2 offset{0.0f};

 public:
  std::shared_ptr<Material> mat;

  int frameIndex() const { return index; }

 protected:
  void LateUpdate() override;
};

}  // namespace zr

// Draws a mesh with its materials (one per submesh) at its object's transform.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace zr {

class MeshRenderer final : public Component {
 public:
  std::string meshName;             // an asset the renderer resolves, when `mesh` is null
  std::shared_ptr<const Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  bool visible = true;              // hidden without disabling the component
  float drawDistance = 0.0f;        // not drawn when all of it lies farther from the eye; 0: any distance

  // Enabled on an active object, visible, and with something to draw.
  bool ShouldDraw() const { return isActiveAndEnabled() && visible && (mesh || !meshName.empty()); }

  // The material in `index`, first copied if anyone else holds it, so changes show on this
  // renderer only (a car's own paint). Null when there is no such material.
  Material* UniqueMaterial(size_t index = 0);
};

}  // namespace zr

/*
 * Gives a renderer its own material, storing the copy back so later calls reuse it.
 */
#include "platform/render/mesh_renderer.h"

namespace zr {

Material* MeshRenderer::UniqueMaterial(size_t index) {
  if (index >= materials.size() || !materials[index]) return nullptr;
  std::shared_ptr<Material>& m = materials[index];
  if (m.use_count() > 1) m = std::make_shared<Material>(*m);
  return m.get();
}

}  // namespace zr

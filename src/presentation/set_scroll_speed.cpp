#include "presentation/set_scroll_speed.h"

#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"

namespace zr {

void SetScrollSpeed::Update() {
  timer += time().deltaTime * speed * (flipDirection ? -1.0f : 1.0f);
  // The renderer's own copy, so decorations sharing a material scroll independently.
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
    if (Material* material = renderer->UniqueMaterial(0)) material->SetFloat("_EnvTimer", timer);
}

}  // namespace zr

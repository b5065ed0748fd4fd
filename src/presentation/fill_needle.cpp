#include "presentation/fill_needle.h"

#include <glm/glm.hpp>

#include "platform/core/transform.h"
#include "platform/ui/ui_sprite.h"

namespace zr {

void FillNeedle::LateUpdate() {
  if (!fill || fill->fillAmount() == shown_) return;
  shown_ = fill->fillAmount();
  // The fill's edge, anticlockwise from pointing right: it starts at the bottom and runs clockwise.
  const float edge = -90.0f - 360.0f * shown_;
  transform().localRotation = glm::angleAxis(glm::radians(edge - restAngle), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace zr

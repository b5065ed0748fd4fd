#include "platform/ui/ui_canvas.h"

#include <algorithm>
#include <cmath>

namespace zr {

float UICanvas::ComputeScale(glm::vec2 screen, glm::vec2 reference, float match) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  const float byWidth = screen.x / reference.x;
  const float byHeight = screen.y / reference.y;
  if (match < 0.0f) return std::min(byWidth, byHeight);
  const float t = std::min(match, 1.0f);
  // Logarithmic: halfway between a screen twice as wide and one twice as tall is 1, not 1.25.
  return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
}

}  // namespace zr

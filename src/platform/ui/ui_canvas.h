// The root of a widget tree: lays its widgets out on a reference canvas (1280×720 units) scaled
// to the screen, and orders them against other canvases (a higher sortingOrder draws, and is
// touched, on top).
//
// Scaling is "match width or height": match 0 scales by the width ratio, 1 by the height ratio,
// values between blend the two logarithmically. The default, kMatchFit, picks per screen the one
// that keeps the whole reference area visible: the height on screens at least 16:9 (every
// landscape phone from 16:9 to 20:9: the 720 units fill the height, the extra width goes to the
// sides, where edge-anchored widgets follow it), the width on narrower ones (16:10 and 4:3
// desktop windows: nothing designed for 1280×720 is cut off).
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class UICanvas : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};
  static constexpr float kMatchFit = -1.0f;

  glm::vec2 referenceResolution = kReferenceResolution;
  float match = kMatchFit;  // 0..1, or kMatchFit
  int sortingOrder = 0;
  // Arrow keys, Tab and the d-pad move a focus between its buttons (see UiSystem). Off by
  // default: in a race, space and up are the pedal and the shift.
  bool focusNavigation = false;

  // Screen pixels per reference unit.
  float ScaleFactor(glm::vec2 screen) const { return ComputeScale(screen, referenceResolution, match); }
  static float ComputeScale(glm::vec2 screen, glm::vec2 reference = kReferenceResolution, float match = kMatchFit);
};

}  // namespace zr

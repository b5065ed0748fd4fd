// Base of the drawn widgets (labels, sprites): tint colour, alpha and the values animation drives
// on them ("alpha", "color.r/g/b/a", "scale.x/y" — the last on the object's localScale).
#pragma once
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/animatable.h"
#include "platform/core/component.h"

namespace zr {

class UIGraphic : public Component, public Animatable {
 public:
  glm::vec4 color{1.0f};
  // Multiplies color.a, so a fade leaves the colour (a zone tint, a palette) alone.
  float alpha = 1.0f;
  // Stops pointers reaching buttons drawn under it (a modal panel); a touch on it goes to the
  // nearest button on its object or above it, if any.
  bool raycastTarget = false;

  glm::vec4 DrawColor() const { return {color.r, color.g, color.b, color.a * alpha}; }

  bool SetAnimatedValue(std::string_view property, float value) override;
  std::optional<float> GetAnimatedValue(std::string_view property) const override;

 protected:
  // Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zr

// An image from the sprite atlas, tinted, optionally only partly filled: horizontal and vertical
// progress bars, the radial sweep of the rev-meter dial.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/ui_graphic.h"

namespace zr {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal fills use Left/Right (others read as Left), vertical ones Bottom/Top (others read as
// Bottom); a radial fill starts from the given edge's midpoint.
enum class FillOrigin { Bottom, Right, Top, Left };

class UISprite : public UIGraphic {
 public:
  UISprite() = default;
  explicit UISprite(std::string sprite) : spriteName(std::move(sprite)) {}

  std::string spriteName;  // name in the atlas
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;  // radial only

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);

  // Whether the point (0..1 across the rect, y up) is inside the filled part: the same rule the
  // renderer applies per pixel.
  bool IsFilledAt(glm::vec2 uv) const;

  // Adds "fillAmount" to the graphic's values.
  bool SetAnimatedValue(std::string_view property, float value) override;
  std::optional<float> GetAnimatedValue(std::string_view property) const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace zr

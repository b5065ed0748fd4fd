/*
 * Keeps a sprite's fill fraction in range and answers whether a point of its rect is filled, by a
 * straight cut along one axis or by an angle swept from an edge's midpoint. Animation reaches the
 * fraction through the same setter, and other property names go to the base class.
 */
#include "platform/ui/ui_sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zr {

void UISprite::SetFillAmount(float amount) {
  // NaN fails both of clamp's comparisons and would be stored as it is, so it becomes 0 first.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool UISprite::IsFilledAt(glm::vec2 uv) const {
  const float f = fillAmount_;
  if (fillMethod == FillMethod::None || f >= 1.0f) return true;
  // Empty is settled before the cuts, whose <= would still pass a point exactly on the origin
  // edge.
  if (f <= 0.0f) return false;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      return (fillOrigin == FillOrigin::Right ? 1.0f - uv.x : uv.x) <= f;
    case FillMethod::Vertical:
      return (fillOrigin == FillOrigin::Top ? 1.0f - uv.y : uv.y) <= f;
    case FillMethod::Radial360: {
      constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
      float start = 0.0f;  // angle of the origin edge's midpoint, counter-clockwise from +x
      switch (fillOrigin) {
        case FillOrigin::Right: start = 0.0f; break;
        case FillOrigin::Top: start = 0.25f * kTurn; break;
        case FillOrigin::Left: start = 0.5f * kTurn; break;
        case FillOrigin::Bottom: start = 0.75f * kTurn; break;
      }
      const glm::vec2 d = uv - glm::vec2(0.5f);
      // The centre has no angle, so it counts as filled at any amount above 0.
      if (d.x == 0.0f && d.y == 0.0f) return true;
      // From Top, clockwise, the left edge's midpoint has angle 180° - 90° = 90°, negated to -90°
      // and wrapped to 270°, so it fills at about 0.75.
      float swept = std::atan2(d.y, d.x) - start;
      if (fillClockwise) swept = -swept;
      swept = std::fmod(swept, kTurn);
      // fmod keeps the sign of its input, so a negative remainder needs one more turn to land in
      // 0..kTurn.
      if (swept < 0.0f) swept += kTurn;
      return swept <= f * kTurn;
    }
    case FillMethod::None: break;
  }
  return true;
}

bool UISprite::SetAnimatedValue(std::string_view property, float value) {
  if (property == "fillAmount") {
    SetFillAmount(value);
    return true;
  }
  return UIGraphic::SetAnimatedValue(property, value);
}

std::optional<float> UISprite::GetAnimatedValue(std::string_view property) const {
  if (property == "fillAmount") return fillAmount_;
  return UIGraphic::GetAnimatedValue(property);
}

}  // namespace zr

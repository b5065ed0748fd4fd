/*
 * Maps animation property names onto a widget's alpha, tint and scale, and registers the widget
 * with the UiSystem while it is enabled. Setter and getter accept the same names, so a value that
 * can be driven can also be read back.
 */
#include "platform/ui/ui_graphic.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace zr {
namespace {

// Works for const and mutable colours alike; the typed null at the end keeps the deduced return
// type the same on each path.
template <class Colour>
auto* Channel(Colour& c, std::string_view property) {
  using Ptr = decltype(&c.r);
  if (property == "color.r") return &c.r;
  if (property == "color.g") return &c.g;
  if (property == "color.b") return &c.b;
  if (property == "color.a") return &c.a;
  return Ptr{nullptr};
}

}  // namespace

bool UIGraphic::SetAnimatedValue(std::string_view property, float value) {
  if (property == "alpha") {
    alpha = value;
    return true;
  }
  if (float* c = Channel(color, property)) {
    *c = value;
    return true;
  }
  if (property == "scale.x") {
    // This writes the object's own transform, so UIRects laid out under it scale too.
    transform().localScale.x = value;
    return true;
  }
  if (property == "scale.y") {
    transform().localScale.y = value;
    return true;
  }
  return false;
}

std::optional<float> UIGraphic::GetAnimatedValue(std::string_view property) const {
  if (property == "alpha") return alpha;
  if (const float* c = Channel(color, property)) return *c;
  if (property == "scale.x") return transform().localScale.x;
  if (property == "scale.y") return transform().localScale.y;
  return std::nullopt;
}

void UIGraphic::OnEnable() { engine().Get<UiSystem>().Register(*this); }

void UIGraphic::OnDisable() {
  // Without a UiSystem there is nothing to leave, hence TryGet here.
  if (UiSystem* ui = engine().TryGet<UiSystem>()) ui->Unregister(*this);
}

}  // namespace zr

#include "platform/ui/ui_rect.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

namespace zr {
namespace {

// A rect in the unscaled space it was laid out in, the map from that space to the screen
// (p -> p * scale + offset), and the canvas's pixels per reference unit.
struct Frame {
  PixelRect layout;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
  float unit = 1.0f;
};

Frame ScreenFrame(glm::vec2 screen, float unit) {
  Frame f;
  f.layout = {glm::vec2(0.0f), screen};
  f.unit = unit;
  return f;
}

Frame Resolve(const GameObject& object, glm::vec2 screen);

Frame ParentFrame(const GameObject& object, glm::vec2 screen) {
  for (const GameObject* p = object.parent(); p; p = p->parent())
    if (p->GetComponent<UICanvas>() || p->GetComponent<UIRect>()) return Resolve(*p, screen);
  return ScreenFrame(screen, UICanvas::ComputeScale(screen));
}

Frame Resolve(const GameObject& object, glm::vec2 screen) {
  if (const UICanvas* canvas = object.GetComponent<UICanvas>()) return ScreenFrame(screen, canvas->ScaleFactor(screen));
  const UIRect* rect = object.GetComponent<UIRect>();
  Frame parent = ParentFrame(object, screen);
  if (!rect) return parent;

  const PixelRect& p = parent.layout;
  const glm::vec2 anchorMin = p.min + p.size() * rect->anchorMin;
  const glm::vec2 anchorMax = p.min + p.size() * rect->anchorMax;
  const glm::vec2 size = anchorMax - anchorMin + rect->sizeDelta * parent.unit;
  const glm::vec2 pivot = anchorMin + (anchorMax - anchorMin) * rect->pivot + rect->anchoredPosition * parent.unit;

  Frame f;
  f.unit = parent.unit;
  f.layout.min = pivot - size * rect->pivot;
  f.layout.max = f.layout.min + size;
  // Own scale about the pivot, then the parent's map: p -> ((p - pivot) * s + pivot) * S + O.
  const glm::vec2 s(object.transform().localScale);
  f.scale = parent.scale * s;
  f.offset = (pivot - pivot * s) * parent.scale + parent.offset;
  return f;
}

}  // namespace

UIRect& UIRect::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

UIRect& UIRect::Stretch(float inset) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(-2.0f * inset);
  return *this;
}

PixelRect UIRect::ScreenRect() const { return ScreenRect(engine().Get<UiSystem>().screenSize()); }

PixelRect UIRect::ScreenRect(glm::vec2 screen) const {
  const Frame f = Resolve(gameObject(), screen);
  const glm::vec2 a = f.layout.min * f.scale + f.offset;
  const glm::vec2 b = f.layout.max * f.scale + f.offset;
  // A negative scale mirrors the rect; it still covers the same pixels.
  return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 UIRect::PixelsPerUnit() const {
  const Frame f = Resolve(gameObject(), engine().Get<UiSystem>().screenSize());
  return glm::abs(f.scale) * f.unit;
}

UICanvas* UIRect::CanvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (UICanvas* c = o->GetComponent<UICanvas>()) return c;
  return nullptr;
}

}  // namespace zr

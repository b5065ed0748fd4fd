#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"

namespace zr {
namespace {

int Depth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// Depth-first order: whether `a` comes after `b`.
bool AfterInHierarchy(const GameObject& a, const GameObject& b) {
  if (&a == &b) return false;
  const GameObject* x = &a;
  const GameObject* y = &b;
  int dx = Depth(a);
  int dy = Depth(b);
  for (; dx > dy; --dx) {
    x = x->parent();
    if (x == y) return true;  // b is an ancestor of a
  }
  for (; dy > dx; --dy) {
    y = y->parent();
    if (y == x) return false;  // a is an ancestor of b
  }
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (!x->parent()) return x->serial() > y->serial();
  for (const GameObject* sibling : x->parent()->children()) {
    if (sibling == y) return true;
    if (sibling == x) return false;
  }
  return false;
}

int SortingOrder(const GameObject& o) {
  const UICanvas* c = UIRect::CanvasOf(o);
  return c ? c->sortingOrder : 0;
}

// A disabled canvas hides, and stops touches to, everything on it.
bool CanvasShows(const GameObject& o) {
  const UICanvas* c = UIRect::CanvasOf(o);
  return !c || c->isActiveAndEnabled();
}

}  // namespace

UiSystem::UiSystem(Engine&) {}

void UiSystem::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warn("ui: ignoring screen size ", width, "x", height);
    return;
  }
  screen_ = {static_cast<float>(width), static_cast<float>(height)};
}

bool UiSystem::DrawnAbove(const GameObject& a, const GameObject& b) {
  const int sa = SortingOrder(a);
  const int sb = SortingOrder(b);
  if (sa != sb) return sa > sb;
  return AfterInHierarchy(a, b);
}

bool UiSystem::Touchable(const UIButton& b) const {
  return b.isActiveAndEnabled() && b.interactable && b.touchEnabled && CanvasShows(b.gameObject());
}

UIButton* UiSystem::ButtonAt(glm::vec2 p) const {
  const GameObject* top = nullptr;
  UIButton* topButton = nullptr;
  auto consider = [&](const GameObject& o, UIButton* button) {
    // On one object the button wins over its own graphic.
    if (!top || DrawnAbove(o, *top) || (&o == top && button)) {
      top = &o;
      topButton = button;
    }
  };
  PixelRect r;
  for (UIButton* b : buttons_)
    if (Touchable(*b) && b->TouchRect(r) && r.Contains(p)) consider(b->gameObject(), b);
  for (UIGraphic* g : graphics_) {
    if (!g->raycastTarget || !CanvasShows(g->gameObject())) continue;
    const UIRect* rect = g->GetComponent<UIRect>();
    if (rect && rect->ScreenRect(screen_).Contains(p)) consider(g->gameObject(), nullptr);
  }
  if (topButton || !top) return topButton;
  // A blocking graphic: the touch belongs to the button it is part of, if any.
  for (const GameObject* o = top; o; o = o->parent())
    if (UIButton* b = o->GetComponent<UIButton>(); b && Touchable(*b)) return b;
  return nullptr;
}

UIButton* UiSystem::ButtonFor(std::string_view control) const {
  UIButton* best = nullptr;
  for (UIButton* b : buttons_) {
    if (b->control != control || !b->isActiveAndEnabled() || !b->interactable || !CanvasShows(b->gameObject())) continue;
    if (!best || DrawnAbove(b->gameObject(), best->gameObject())) best = b;
  }
  return best;
}

void UiSystem::DrawOrder(std::vector<UIGraphic*>& out) const {
  out.clear();
  for (UIGraphic* g : graphics_)
    if (CanvasShows(g->gameObject())) out.push_back(g);
  std::stable_sort(out.begin(), out.end(),
                   [](const UIGraphic* x, const UIGraphic* y) { return DrawnAbove(y->gameObject(), x->gameObject()); });
}

// ---------------------------------------------------------------- routing

void UiSystem::PointerDown(int pointer, glm::vec2 p) {
  // A pointer that goes down again without having lifted lost its up: let go of what it held.
  for (size_t i = 0; i < pointerPresses_.size(); ++i) {
    if (pointerPresses_[i].pointer != pointer) continue;
    UIButton* held = pointerPresses_[i].button;
    pointerPresses_.erase(pointerPresses_.begin() + static_cast<std::ptrdiff_t>(i));
    Release(*held, false);
    break;
  }
  UIButton* b = ButtonAt(p);
  if (!b) return;
  pointerPresses_.push_back({pointer, b});
  Press(*b);
}

void UiSystem::PointerUp(int pointer, glm::vec2 p) {
  auto it = std::find_if(pointerPresses_.begin(), pointerPresses_.end(),
                         [&](const PointerPress& pp) { return pp.pointer == pointer; });
  if (it == pointerPresses_.end()) return;
  UIButton* b = it->button;
  pointerPresses_.erase(it);
  Release(*b, ButtonAt(p) == b);
}

void UiSystem::ControlDown(std::string_view control) {
  for (const ControlPress& cp : controlPresses_)
    if (cp.control == control) return;
  UIButton* b = ButtonFor(control);
  if (!b) return;
  controlPresses_.push_back({std::string(control), b});
  Press(*b);
}

void UiSystem::ControlUp(std::string_view control) {
  auto it = std::find_if(controlPresses_.begin(), controlPresses_.end(),
                         [&](const ControlPress& cp) { return cp.control == control; });
  if (it == controlPresses_.end()) return;
  UIButton* b = it->button;
  controlPresses_.erase(it);
  Release(*b, b->interactable);
}

void UiSystem::CancelAll() {
  // One at a time from the live lists: a release handler may switch other buttons off.
  while (!pointerPresses_.empty()) {
    UIButton* b = pointerPresses_.back().button;
    pointerPresses_.pop_back();
    Release(*b, false);
  }
  while (!controlPresses_.empty()) {
    UIButton* b = controlPresses_.back().button;
    controlPresses_.pop_back();
    Release(*b, false);
  }
}

void UiSystem::Press(UIButton& b) {
  if (b.presses_++ == 0) b.onPress.Emit();
}

void UiSystem::Release(UIButton& b, bool click) {
  if (b.presses_ == 0 || --b.presses_ > 0) return;
  b.onRelease.Emit();
  // A release handler may have switched the button off.
  if (click && b.isActiveAndEnabled()) b.onClick.Emit();
}

// ---------------------------------------------------------------- registration

void UiSystem::Register(UIButton& button) {
  if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
}

void UiSystem::Unregister(UIButton& button) {
  std::erase(buttons_, &button);
  std::erase_if(pointerPresses_, [&](const PointerPress& pp) { return pp.button == &button; });
  std::erase_if(controlPresses_, [&](const ControlPress& cp) { return cp.button == &button; });
  if (button.presses_ > 0) {
    button.presses_ = 0;
    button.onRelease.Emit();
  }
}

void UiSystem::Register(UIGraphic& graphic) {
  if (std::find(graphics_.begin(), graphics_.end(), &graphic) == graphics_.end()) graphics_.push_back(&graphic);
}

void UiSystem::Unregister(UIGraphic& graphic) { std::erase(graphics_, &graphic); }

}  // namespace zr

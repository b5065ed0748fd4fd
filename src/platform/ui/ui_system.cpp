/*
 * Decides which button a pointer, a bound control or the focus means, and turns holds on it into
 * press, release and click events. Hit tests, draw order and the choice of focus canvas all rest
 * on DrawnAbove, so what is touched agrees with what is seen. A press is recorded with its button,
 * and the matching up removes that record before Release runs. Press and Release share a count on
 * the button, so several fingers and keys can hold it at once. Unregister drops the records and
 * the focus that point at a button, so none outlives its registration.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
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
  // An object does not come after itself; sorting needs this strict order.
  if (&a == &b) return false;
  const GameObject* x = &a;
  const GameObject* y = &b;
  int dx = Depth(a);
  int dy = Depth(b);
  // Lift the deeper object until both are at one depth; meeting the other on the way means it is
  // an ancestor, which comes first.
  for (; dx > dy; --dx) {
    x = x->parent();
    if (x == y) return true;  // b is an ancestor of a
  }
  for (; dy > dx; --dy) {
    y = y->parent();
    if (y == x) return false;  // a is an ancestor of b
  }
  // Climb in step until the two are siblings. Objects in separate trees stop at their roots, whose
  // parents are both null.
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (!x->parent()) return x->serial() > y->serial();
  // Whichever of the two turns up first in the child list is the earlier one.
  for (const GameObject* sibling : x->parent()->children()) {
    if (sibling == y) return true;
    if (sibling == x) return false;
  }
  return false;
}

int SortingOrder(const GameObject& o) {
  const UICanvas* c = UIRect::CanvasOf(o);
  // Objects without a canvas sort as order 0, level with a canvas whose order is 0.
  return c ? c->sortingOrder : 0;
}

// A disabled canvas hides, and stops touches to, everything on it.
bool CanvasShows(const GameObject& o) {
  const UICanvas* c = UIRect::CanvasOf(o);
  return !c || c->isActiveAndEnabled();
}

const GameObject* CanvasObjectOf(const GameObject& o) {
  const UICanvas* c = UIRect::CanvasOf(o);
  return c ? &c->gameObject() : nullptr;
}

glm::vec2 CentreOf(const UIButton& b) {
  PixelRect r;
  return b.TouchRect(r) ? r.center() : glm::vec2(0.0f);
}

// Reading order: higher rows first, then left to right; creation order breaks ties.
bool ReadsBefore(const UIButton& a, const UIButton& b) {
  // Whole pixels keep a row together: centres at y 300.2 and 299.8 both round to 300, so x decides
  // between them.
  const glm::vec2 pa = glm::round(CentreOf(a));
  const glm::vec2 pb = glm::round(CentreOf(b));
  if (pa.y != pb.y) return pa.y > pb.y;
  if (pa.x != pb.x) return pa.x < pb.x;
  return a.gameObject().serial() < b.gameObject().serial();
}

}  // namespace

UiSystem::UiSystem(Engine& engine) {
  // A pop-up that covers the focused button, or one that switches it off, takes the focus away.
  engine.AddHook(FramePhase::Animate, [this] {
    // focused_ is the stored choice and focused() the checked one. Forgetting the choice here
    // keeps the focus from coming back by itself once the button is uncovered.
    if (focused_ && !focused()) focused_ = nullptr;
  });
}

void UiSystem::SetScreenSize(int width, int height) {
  // The last good size stays in force, so layouts never resolve against an empty screen.
  if (width <= 0 || height <= 0) {
    Log::Warn("ui: ignoring screen size ", width, "x", height);
    return;
  }
  screen_ = {static_cast<float>(width), static_cast<float>(height)};
}

bool UiSystem::DrawnAbove(const GameObject& a, const GameObject& b) {
  const int sa = SortingOrder(a);
  const int sb = SortingOrder(b);
  // Within one sorting order the hierarchy decides, even between objects on different canvases.
  if (sa != sb) return sa > sb;
  return AfterInHierarchy(a, b);
}

bool UiSystem::Touchable(const UIButton& b) const {
  return b.isActiveAndEnabled() && b.interactable && b.touchEnabled && CanvasShows(b.gameObject());
}

// Finds the topmost thing under the point among buttons and blocking graphics together, then works
// out which button that thing stands for.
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
  // Graphics take part so that a panel can block the buttons beneath it; those that are not
  // raycast targets let the touch through.
  for (UIGraphic* g : graphics_) {
    if (!g->raycastTarget || !CanvasShows(g->gameObject())) continue;
    const UIRect* rect = g->GetComponent<UIRect>();
    if (rect && rect->ScreenRect(screen_).Contains(p)) consider(g->gameObject(), nullptr);
  }
  // A null top means nothing was hit. Otherwise a graphic is on top, and the climb from it takes
  // the nearest touchable button: a label passes the touch to its button, while a panel with no
  // button above it swallows the touch.
  if (topButton || !top) return topButton;
  // A blocking graphic: the touch belongs to the button it is part of, if any.
  for (const GameObject* o = top; o; o = o->parent())
    if (UIButton* b = o->GetComponent<UIButton>(); b && Touchable(*b)) return b;
  return nullptr;
}

UIButton* UiSystem::ButtonFor(std::string_view control) const {
  UIButton* best = nullptr;
  for (UIButton* b : buttons_) {
    // touchEnabled is not asked for here, so a button closed to touches still answers its control.
    if (b->control != control || !b->isActiveAndEnabled() || !b->interactable || !CanvasShows(b->gameObject())) continue;
    if (!best || DrawnAbove(b->gameObject(), best->gameObject())) best = b;
  }
  return best;
}

void UiSystem::DrawOrder(std::vector<UIGraphic*>& out) const {
  out.clear();
  for (UIGraphic* g : graphics_)
    if (CanvasShows(g->gameObject())) out.push_back(g);
  // The swapped arguments put the lower graphic first. Graphics on one object compare as equal,
  // and the stable sort leaves them in registration order.
  std::stable_sort(out.begin(), out.end(),
                   [](const UIGraphic* x, const UIGraphic* y) { return DrawnAbove(y->gameObject(), x->gameObject()); });
}

// ---------------------------------------------------------------- routing

void UiSystem::PointerDown(int pointer, glm::vec2 p) {
  // A pointer that goes down again without having lifted lost its up: let go of what it held.
  for (size_t i = 0; i < pointerPresses_.size(); ++i) {
    if (pointerPresses_[i].pointer != pointer) continue;
    UIButton* held = pointerPresses_[i].button;
    // The record goes before Release, because handlers may disable buttons and so change this list
    // through Unregister.
    pointerPresses_.erase(pointerPresses_.begin() + static_cast<std::ptrdiff_t>(i));
    Release(*held, false);
    break;
  }
  UIButton* b = ButtonAt(p);
  if (!b) return;
  // Recorded before Press, so that if an onPress handler disables the button, Unregister finds the
  // record and removes it.
  pointerPresses_.push_back({pointer, b});
  Press(*b);
}

void UiSystem::PointerUp(int pointer, glm::vec2 p) {
  auto it = std::find_if(pointerPresses_.begin(), pointerPresses_.end(),
                         [&](const PointerPress& pp) { return pp.pointer == pointer; });
  if (it == pointerPresses_.end()) return;
  // Copied out because the erase invalidates the iterator.
  UIButton* b = it->button;
  pointerPresses_.erase(it);
  // The hit test is an argument, so it is made before any onRelease handler can move or hide
  // things.
  Release(*b, ButtonAt(p) == b);
}

void UiSystem::ControlDown(std::string_view control) {
  // A control that is already held is ignored, so repeated downs do not raise the press count.
  for (const ControlPress& cp : controlPresses_)
    if (cp.control == control) return;
  // Navigation gets the first say; a control it does not take goes on to the button bound to it.
  if (FocusControl(control)) return;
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
  // A control has no position to test, so it clicks wherever the button is, provided that it is
  // still interactable.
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

// ---------------------------------------------------------------- focus

bool UiSystem::FocusActive() const {
  // Canvases are reached through the registered buttons, so one without any does not switch focus
  // on.
  for (const UIButton* b : buttons_) {
    const UICanvas* c = UIRect::CanvasOf(b->gameObject());
    if (c && c->focusNavigation && c->isActiveAndEnabled()) return true;
  }
  return false;
}

bool UiSystem::Focusable(const UIButton& b, const GameObject* top) const {
  if (!Touchable(b)) return false;
  if (top && CanvasObjectOf(b.gameObject()) != top) return false;
  PixelRect r;
  if (!b.TouchRect(r)) return false;
  const glm::vec2 c = r.center();
  // Off screen is out of reach for a finger too.
  if (c.x < 0.0f || c.y < 0.0f || c.x > screen_.x || c.y > screen_.y) return false;
  // The same test as a touch at the centre: a button covered there fails, while one covered by its
  // own label passes, since ButtonAt climbs from the label to it.
  return ButtonAt(c) == &b;
}

const GameObject* UiSystem::FocusCanvas() const {
  if (!FocusActive()) return nullptr;
  const GameObject* top = nullptr;
  for (const UIButton* b : buttons_) {
    const GameObject* canvas = CanvasObjectOf(b->gameObject());
    // Another button on the canvas already chosen cannot change the result, so its hit test is
    // skipped.
    if (!canvas || canvas == top || !Focusable(*b, nullptr)) continue;
    if (!top || DrawnAbove(*canvas, *top)) top = canvas;
  }
  return top;
}

// Checked afresh at each call, since buttons, canvases and layout may have changed since the focus
// was set.
UIButton* UiSystem::focused() const {
  if (!focused_) return nullptr;
  const GameObject* top = FocusCanvas();
  return top && Focusable(*focused_, top) ? focused_ : nullptr;
}

void UiSystem::MoveFocus(glm::vec2 direction) {
  const GameObject* top = FocusCanvas();
  if (!top) return;
  UIButton* from = focused();
  // A zero direction cannot be normalized, so it steps to the next button instead.
  if (!from || glm::dot(direction, direction) <= 0.0f) {
    CycleFocus(+1);
    return;
  }
  const glm::vec2 dir = glm::normalize(direction);
  const glm::vec2 origin = CentreOf(*from);
  UIButton* best = nullptr;
  bool bestInCone = false;
  float bestDistance = 0.0f;
  for (UIButton* b : buttons_) {
    if (b == from || !Focusable(*b, top)) continue;
    const glm::vec2 d = CentreOf(*b) - origin;
    const float along = glm::dot(d, dir);
    // Less than half a pixel ahead counts as beside or behind.
    if (along < 0.5f) continue;
    // With dir of length 1, the cross product's size is the sideways distance in pixels.
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Within 45° of the direction beats anything further round, however near; and a step
    // sideways costs twice a step ahead, so the next button in a row wins over a nearer one
    // in the row below.
    const bool inCone = across <= along;
    // Moving right, a button 200 ahead in the row scores 200; one 120 ahead and 60 down scores 120
    // + 2 * 60 = 240 and loses, though it is nearer in a straight line.
    const float distance = along + 2.0f * across;
    if (!best || (inCone && !bestInCone) || (inCone == bestInCone && distance < bestDistance)) {
      best = b;
      bestInCone = inCone;
      bestDistance = distance;
    }
  }
  if (best) focused_ = best;
}

// Finds both answers in one pass over the unsorted list. With A, B, C in reading order, +1 from C
// finds nothing after it and wraps to A; with nothing focused, next stays null and wrap gives the
// first. If the focused button is the sole candidate, the focus stays.
void UiSystem::CycleFocus(int step) {
  const GameObject* top = FocusCanvas();
  if (!top) return;
  UIButton* from = focused();
  // The nearest after (before) `from` in reading order, else wrap to the first (last).
  UIButton* next = nullptr;
  UIButton* wrap = nullptr;
  for (UIButton* b : buttons_) {
    if (b == from || !Focusable(*b, top)) continue;
    const bool forward = step >= 0;
    // Swapping the arguments reverses the order, so one loop serves both directions.
    auto earlier = [&](const UIButton& x, const UIButton& y) { return forward ? ReadsBefore(x, y) : ReadsBefore(y, x); };
    if (!wrap || earlier(*b, *wrap)) wrap = b;
    if (from && earlier(*from, *b) && (!next || earlier(*b, *next))) next = b;
  }
  if (next) {
    focused_ = next;
  } else if (wrap) {
    focused_ = wrap;
  }
}

bool UiSystem::FocusControl(std::string_view control) {
  static constexpr struct {
    std::string_view control;
    glm::vec2 direction;
  } kMoves[] = {{controls::kFocusUp, {0.0f, 1.0f}},
                {controls::kFocusDown, {0.0f, -1.0f}},
                {controls::kFocusLeft, {-1.0f, 0.0f}},
                {controls::kFocusRight, {1.0f, 0.0f}}};
  const bool isMove = std::any_of(std::begin(kMoves), std::end(kMoves), [&](const auto& m) { return m.control == control; });
  if (!isMove && control != controls::kFocusNext && control != controls::kFocusPrevious && control != controls::kSubmit)
    return false;
  // With focus off the name is not consumed, and ControlDown may still find a button bound to it.
  if (!FocusActive()) return false;
  for (const auto& m : kMoves)
    if (m.control == control) MoveFocus(m.direction);
  if (control == controls::kFocusNext) CycleFocus(+1);
  if (control == controls::kFocusPrevious) CycleFocus(-1);
  if (control == controls::kSubmit) {
    UIButton* b = focused();
    // Submit is consumed even with nothing focused, so it does not fall through to a bound button.
    if (!b) return true;
    // Held like a bound control: ControlUp releases it with a click.
    controlPresses_.push_back({std::string(control), b});
    Press(*b);
  }
  return true;
}

void UiSystem::Press(UIButton& b) {
  // Only the first holder fires onPress; later ones just raise the count.
  if (b.presses_++ == 0) b.onPress.Emit();
}

void UiSystem::Release(UIButton& b, bool click) {
  // With two fingers down, the first lift takes the count from 2 to 1 and fires nothing; the
  // second reaches 0 and fires. A count already at 0 is left alone.
  if (b.presses_ == 0 || --b.presses_ > 0) return;
  b.onRelease.Emit();
  // A release handler may have switched the button off.
  if (click && b.isActiveAndEnabled()) b.onClick.Emit();
}

// ---------------------------------------------------------------- registration

void UiSystem::Register(UIButton& button) {
  // Registering twice must not list a button twice, as Unregister and the searches expect one
  // entry per button.
  if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) buttons_.push_back(&button);
}

void UiSystem::Unregister(UIButton& button) {
  std::erase(buttons_, &button);
  if (focused_ == &button) focused_ = nullptr;
  // With its records gone, a later up for this pointer or control finds nothing and does no harm
  // to the button.
  std::erase_if(pointerPresses_, [&](const PointerPress& pp) { return pp.button == &button; });
  std::erase_if(controlPresses_, [&](const ControlPress& cp) { return cp.button == &button; });
  if (button.presses_ > 0) {
    // Zeroed before the handlers run, so the hold is already over for them. They get the release
    // that pairs with onPress, but no click.
    button.presses_ = 0;
    button.onRelease.Emit();
  }
}

void UiSystem::Register(UIGraphic& graphic) {
  if (std::find(graphics_.begin(), graphics_.end(), &graphic) == graphics_.end()) graphics_.push_back(&graphic);
}

void UiSystem::Unregister(UIGraphic& graphic) { std::erase(graphics_, &graphic); }

}  // namespace zr

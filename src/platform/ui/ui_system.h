// The widget service: the screen size layouts resolve against, the live buttons and graphics,
// their draw order, and the routing of pointer and control presses to buttons. The Input
// service calls the routing functions while it applies events, in FramePhase::Input.
//
// Draw order, which is also touch order from the bottom up: canvases by sortingOrder, then the
// hierarchy depth first (a child over its parent, a later sibling over an earlier one's whole
// subtree); separate roots in creation order.
//
// Focus: on a canvas with focusNavigation set, keys and gamepad reach every button, not only the
// bound ones. The candidates are the live, interactable buttons of the topmost canvas that holds
// any, whose centre a pointer would hit (so covered ones are left out). A direction moves to the
// nearest candidate that way, Next/Previous cycle in reading order, Submit presses and releases
// the focused button as a pointer would. Nothing is focused until a direction or Next/Previous
// arrives, and the focus drops when its button stops being a candidate.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"

namespace zr {

// The navigation controls; Input binds their keys.
namespace controls {
inline constexpr std::string_view kFocusUp = "FocusUp";        // up, pad_up
inline constexpr std::string_view kFocusDown = "FocusDown";    // down, pad_down
inline constexpr std::string_view kFocusLeft = "FocusLeft";    // left, pad_left
inline constexpr std::string_view kFocusRight = "FocusRight";  // right, pad_right
inline constexpr std::string_view kFocusNext = "FocusNext";    // tab, pad_rb
inline constexpr std::string_view kFocusPrevious = "FocusPrevious";  // shift+tab, pad_lb
inline constexpr std::string_view kSubmit = "Submit";          // return, keypad enter, space, pad_a
}  // namespace controls

class GameObject;
class UIButton;
class UIGraphic;

class UiSystem : public EngineService {
 public:
  explicit UiSystem(Engine& engine);

  // Pixels; 1280×720 until the device layer says otherwise.
  void SetScreenSize(int width, int height);
  glm::vec2 screenSize() const { return screen_; }

  // The topmost button a pointer at `p` (pixels, origin bottom-left) would press, or null.
  UIButton* ButtonAt(glm::vec2 p) const;
  // The topmost live, interactable button bound to `control`, or null.
  UIButton* ButtonFor(std::string_view control) const;
  // Live graphics, back to front.
  void DrawOrder(std::vector<UIGraphic*>& out) const;
  // Whether `a` is drawn over `b`.
  static bool DrawnAbove(const GameObject& a, const GameObject& b);

  // --- routing (the Input service calls these)
  // Presses the button under the pointer; it stays captured by that pointer until it lifts.
  void PointerDown(int pointer, glm::vec2 p);
  // Releases the captured button; a click when it is still the button under the pointer.
  void PointerUp(int pointer, glm::vec2 p);
  void ControlDown(std::string_view control);
  void ControlUp(std::string_view control);
  // Releases every pressed button without a click (focus lost).
  void CancelAll();

  // --- focus
  // Whether some showing canvas with a button on it asks for focus navigation.
  bool FocusActive() const;
  // The focused button while it is still a candidate, else null.
  UIButton* focused() const;
  // `direction` in screen space, y up; with nothing focused, the first in reading order.
  void MoveFocus(glm::vec2 direction);
  // +1 next, -1 previous in reading order (top row first, left to right), wrapping.
  void CycleFocus(int step);
  void ClearFocus() { focused_ = nullptr; }

  // --- for the widgets' OnEnable / OnDisable
  void Register(UIButton& button);
  void Unregister(UIButton& button);
  void Register(UIGraphic& graphic);
  void Unregister(UIGraphic& graphic);

 private:
  struct PointerPress {
    int pointer;
    UIButton* button;
  };
  struct ControlPress {
    std::string control;
    UIButton* button;
  };

  bool Touchable(const UIButton& b) const;
  // Whether `b` is a candidate on canvas `top` (null: any canvas).
  bool Focusable(const UIButton& b, const GameObject* top) const;
  // The canvas object the candidates live on, or null when focus is off or nothing qualifies.
  const GameObject* FocusCanvas() const;
  // Handles a navigation control; false when it is not one or focus is off.
  bool FocusControl(std::string_view control);
  void Press(UIButton& b);
  void Release(UIButton& b, bool click);

  glm::vec2 screen_{1280.0f, 720.0f};
  // Registered while enabled, so never dangling.
  std::vector<UIButton*> buttons_;
  std::vector<UIGraphic*> graphics_;
  std::vector<PointerPress> pointerPresses_;
  std::vector<ControlPress> controlPresses_;
  UIButton* focused_ = nullptr;  // cleared on Unregister, so never dangling
};

}  // namespace zr

// The widget service: the screen size layouts resolve against, the live buttons and graphics,
// their draw order, and the routing of pointer and control presses to buttons. The Input
// service calls the routing functions while it applies events, in FramePhase::Input.
//
// Draw order, which is also touch order from the bottom up: canvases by sortingOrder, then the
// hierarchy depth first (a child over its parent, a later sibling over an earlier one's whole
// subtree); separate roots in creation order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"

namespace zr {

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
  void Press(UIButton& b);
  void Release(UIButton& b, bool click);

  glm::vec2 screen_{1280.0f, 720.0f};
  // Registered while enabled, so never dangling.
  std::vector<UIButton*> buttons_;
  std::vector<UIGraphic*> graphics_;
  std::vector<PointerPress> pointerPresses_;
  std::vector<ControlPress> controlPresses_;
};

}  // namespace zr

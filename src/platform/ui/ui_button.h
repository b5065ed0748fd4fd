// A touchable widget: the gas pedal (held), shift and nitrous (tapped), pause, menu buttons.
// Pressed by a pointer inside its touch area or by its bound control's keys; the UiSystem routes
// both. onPress when the first press arrives, onRelease when the last one lets go, then onClick
// if that was a key, or a pointer still over the button. Deactivating or disabling a pressed
// button releases it without a click.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_signal.h"

namespace zr {

class UIButton : public Component {
 public:
  UIButton() = default;
  explicit UIButton(std::string boundControl) : control(std::move(boundControl)) {}

  UISignal onClick;
  UISignal onPress;
  UISignal onRelease;

  // Off: neither pointers nor keys reach it; one already pressed still gets its release, unclicked.
  bool interactable = true;
  // Off: pointers pass through it; its control still presses it.
  bool touchEnabled = true;
  // Reference units added to each side of the touch area (negative shrinks it).
  glm::vec2 touchPadding{0.0f};
  // The named control ("GasPedal", "Shift", "Nitrous", "Back") whose keys press it; "" for none.
  std::string control;

  bool isPressed() const { return presses_ > 0; }
  // The UIRect of its object grown by the padding, in screen pixels; false without a UIRect.
  bool TouchRect(PixelRect& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  int presses_ = 0;  // pointers and controls holding it
};

}  // namespace zr

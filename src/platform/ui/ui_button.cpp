/*
 * Registers the button with the UiSystem while enabled and computes its touch area.
 */
#include "platform/ui/ui_button.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace zr {

bool UIButton::TouchRect(PixelRect& out) const {
  const UIRect* rect = GetComponent<UIRect>();
  if (!rect) return false;
  // Padding is in reference units: 10 at 1.5 pixels per unit adds 15 pixels per side.
  out = rect->ScreenRect().Expanded(touchPadding * rect->PixelsPerUnit());
  return true;
}

void UIButton::OnEnable() { engine().Get<UiSystem>().Register(*this); }

void UIButton::OnDisable() {
  if (UiSystem* ui = engine().TryGet<UiSystem>()) ui->Unregister(*this);
}

}  // namespace zr

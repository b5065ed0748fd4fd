/*
 * Turns each accepted tap into the next gear for the meter, then keeps the button off for
 * shiftDelay seconds.
 */
#include "race/meter/shift_gear.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "race/meter/meter_script.h"

namespace zr {

void ZR_ShiftGear::Awake() {
  UIButton* button = GetComponent<UIButton>();
  if (!button) {
    Log::Warn("ZR_ShiftGear on '", gameObject().name(), "' has no button to listen to");
    return;
  }
  // The handler holds a handle, so a click after the component is gone does nothing.
  button->onClick += [self = handle<ZR_ShiftGear>()] {
    if (ZR_ShiftGear* s = self.get()) s->OnShiftClicked();
  };
}

void ZR_ShiftGear::OnShiftClicked() {
  // With MaxGears at 5, a tap at gear 5 neither shifts nor holds the button off.
  if (currentGear >= MaxGears) return;
  ++currentGear;
  if (myMeter) myMeter->ShiftNow(currentGear);
  StartRoutine(HoldTouchOff());
}

Routine ZR_ShiftGear::HoldTouchOff() {
  UIButton* button = GetComponent<UIButton>();
  if (!button) co_return;
  // The shift key must not slip a second shift past a dead touch area either.
  button->touchEnabled = false;
  button->interactable = false;
  co_await WaitForSeconds(shiftDelay);
  button->touchEnabled = true;
  button->interactable = true;
}

}  // namespace zr

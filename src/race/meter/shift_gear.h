// The shift button: each tap moves the meter up one gear, then the button stays dead for a moment.
#pragma once
#include "platform/core/component.h"

namespace zr {

class MeterScript;

class ZR_ShiftGear : public Component {
 public:
  int currentGear = 0;
  MeterScript* myMeter = nullptr;
  float shiftDelay = 0.0f;  // seconds the touch area stays off after a tap
  int MaxGears = 0;

  // What a tap does (the button's click handler).
  void OnShiftClicked();

 protected:
  void Awake() override;

 private:
  Routine HoldTouchOff();
};

}  // namespace zr

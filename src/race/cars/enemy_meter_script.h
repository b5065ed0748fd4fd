// The opponent's rev meter: nobody judges it; its fill tells the opponent car when to shift.
#pragma once
#include "platform/core/component.h"

namespace zr {

class CarActivator;
class Transform;
class UISprite;
class ZR_DragAIController;

class EnemyMeterScript : public Component {
 public:
  static constexpr float kRestFill = 0.25f;

  bool isAccel = false;
  bool launched = false;
  UISprite* GasFill = nullptr;
  Transform* Needle = nullptr;
  float RPMNeedleRotation = 0.0f;  // degrees
  float MeterSpeed = 0.7f;
  float MeterUpSpeed = 70.0f;

 private:
  float ShiftUp = 0.0f;
  float shiftDown = 0.18f;

 public:
  int currentGear = 0;
  float shiftDelay = 0.4f;
  bool changingGear = false;
  ZR_DragAIController* Enemy = nullptr;
  bool RaceEnded = false;

 private:
  bool gearsEnd = false;

 public:
  float fill_diff = 0.003475f;
  CarActivator* carActivator = nullptr;

  // The launch; called by the opponent car's EnableControls.
  void StarterLaunched();
  void ShiftNow(int gear);
  Routine ShiftGears();

  bool gearsEnded() const { return gearsEnd; }
  float shiftUpValue() const { return ShiftUp; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void ApplyNeedle();
};

}  // namespace zr

// The player's car: the race cars' motion model (CarMotion), moved into the next gear by the rev
// meter's judgements, with the nitrous boost, shift sound and flames, speed streaks and backdrop.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "race/cars/car_motion.h"

namespace zr {

class CarActivator;
class GameObject;
class Transform;
class UISprite;
class ZR_DragAIController;

class ZR_DragCarController : public Component, private CarMotion<ZR_DragCarController> {
 public:
  std::string CarName;
  std::string OldCarName;
  bool move = false;
  bool isHandbrake = false;
  float BrakePower = 0.0f;
  int MaxSpeed = 0;
  float currentSpeed = 0.0f;
  float RPM = 0.0f;
  float RMP_Multiplier = 0.0f;
  std::vector<int> GearSpeed;
  int currentgear = 0;
  std::vector<GameObject*> Wheeles;
  bool changingGear = false;
  GameObject* Anim = nullptr;

 private:
  float wheelSpeed = 4.5f;

 public:
  GameObject* SpeedFx = nullptr;

 private:
  bool showFx = false;

 public:
  float Early_multiplier = 1.5f;
  float Perfect_multiplier = 8.0f;
  float late_multiplier = 0.5f;
  Transform* FinisObj = nullptr;
  float distance = 0.0f;

 private:
  float totalDistance = 0.0f;
  bool DistanceCheck = false;

 public:
  float distancePercentage = 0.0f;
  UISprite* PosFill = nullptr;
  std::vector<float> Nos_Multiplier;
  int NosLevel = 0;
  bool NosStarted = false;
  float NosSpeed = 3.2f;
  float NosValue = 1.0f;
  std::vector<GameObject*> NosEffect;
  int MeterUp = 30;
  ZR_DragAIController* Enemy = nullptr;
  CarActivator* carActivator = nullptr;

  // The start; also invoked by name ("EnableControls").
  void EnableControls();
  // The rev meter's judgements: next gear at the matching growth rate.
  void EarlyShift();
  void PerfectShift();
  void LateShift();
  // The finish: brake to a stop.
  void StopCar();
  Routine ChangingGear();

  float wheelSpeedValue() const { return wheelSpeed; }
  float totalDistanceValue() const { return totalDistance; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  friend class CarMotion<ZR_DragCarController>;

  void Shift(float rate);
  Routine FlameFlash();
  void ShowFlames(bool show);
  float* NosEntry();

  bool warnedNos_ = false;
};

}  // namespace zr

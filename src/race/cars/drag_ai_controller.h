// The opponent's car: the race cars' motion model (CarMotion) without nitrous, shifting by itself whenever
// its own meter passes the threshold, with a quality drawn by its difficulty.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "race/cars/car_motion.h"

namespace zr {

class CarActivator;
class EnemyMeterScript;
class GameObject;
class Transform;
class UISprite;
class ZR_DragCarController;

// Which growth rate a drawn shift gets.
enum class ShiftQuality { None, Early, Perfect, Late };

class ZR_DragAIController : public Component, private CarMotion<ZR_DragAIController> {
 public:
  // The meter fill past which the opponent shifts.
  static constexpr float kShiftFill = 0.72f;
  // Faces of the quality draw: d is 0 … kDrawFaces - 1.
  static constexpr int kDrawFaces = 15;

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

 private:
  bool changeNow = false;

 public:
  GameObject* Anim = nullptr;
  float wheelSpeed = 4.5f;
  float Early_multiplier = 1.5f;
  float Perfect_multiplier = 8.0f;
  float late_multiplier = 0.5f;
  bool isEasy = false;
  bool isMedium = false;
  bool isBoss = false;
  Transform* FinisObj = nullptr;
  float distance = 0.0f;

 private:
  float totalDistance = 0.0f;
  bool DistanceCheck = false;

 public:
  float distancePercentage = 0.0f;
  UISprite* PosFill = nullptr;
  UISprite* GasFill = nullptr;
  bool isWin = false;
  int MeterUp = 30;
  ZR_DragCarController* PlayerCar = nullptr;
  EnemyMeterScript* myMeter = nullptr;
  bool once = false;
  CarActivator* PlayerActivator = nullptr;
  // A replay shifts the car itself (ScriptedShift, at the steps its race shifted): no draws and
  // no shifts of its own.
  bool scripted = false;

  // The start; also invoked by name ("EnableControls").
  void EnableControls();
  // One shift with a quality drawn by the difficulty.
  void ChangeGear();
  void EarlyShift();
  void PerfectShift();
  void LateShift();
  // A shift of the given quality, as a drawn one goes (its meter included).
  void ScriptedShift(ShiftQuality quality);
  // Once per race: every gear tops out one above the player's.
  void SetSpeed();
  // The finish: brake to a stop.
  void StopCar();
  Routine ChangingGear();

  // The quality a draw d (0 … 14) gives under the difficulty flags, the first set one counting.
  static ShiftQuality QualityFor(int d, bool easy, bool medium, bool boss);

  bool changeNowValue() const { return changeNow; }
  float totalDistanceValue() const { return totalDistance; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  friend class CarMotion<ZR_DragAIController>;

  void Shift(float rate);
  float RateOf(ShiftQuality quality) const;
  // Rewrites each own gear from the player's entry of the same index plus `delta`.
  void CopyPlayerGears(int delta);
};

}  // namespace zr

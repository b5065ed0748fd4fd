/*
 * Swings the opponent's needle and gauge. StarterLaunched and ShiftNow both start ShiftGears, a
 * timed routine that sets the flags and speed which Update reads each frame to raise or lower the
 * needle. Nothing moves until StarterLaunched has set launched, and RaceEnded rules out any
 * further rise.
 */
#include "race/cars/enemy_meter_script.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_sprite.h"
#include "race/cars/car_lookup.h"
#include "race/cars/drag_ai_controller.h"

namespace zr {

namespace {
constexpr float kDropSpeed = 150.0f;
constexpr float kBlip = 0.05f;
constexpr int kTopGear = 5;
}  // namespace

void EnemyMeterScript::Start() {
  Enemy = FindCarComponent<ZR_DragAIController>(engine(), "Enemy", carActivator);
  if (!Enemy) Log::Warn("EnemyMeterScript on '", gameObject().name(), "': no opponent car");
}

void EnemyMeterScript::StarterLaunched() {
  currentGear = 1;
  if (Enemy) MeterUpSpeed = static_cast<float>(Enemy->MeterUp);
  isAccel = false;
  launched = true;
  StartRoutine(ShiftGears());
}

void EnemyMeterScript::ShiftNow(int gear) {
  isAccel = false;
  currentGear = gear;
  ShiftUp = shiftDelay - 0.29f;
  StartRoutine(ShiftGears());
}

Routine EnemyMeterScript::ShiftGears() {
  // The needle falls for as long as changingGear is set, which covers both blips as well. A delay
  // of 0.3 s therefore gives 0.4 s at 150 degrees per second, a drop of up to 60 degrees.
  MeterSpeed = kDropSpeed;
  changingGear = true;
  shiftDelay = engine().random().Range(0.22f, 0.32f);
  co_await WaitForSeconds(shiftDelay);
  isAccel = true;
  co_await WaitForSeconds(kBlip);
  isAccel = false;
  co_await WaitForSeconds(kBlip);
  isAccel = true;
  shiftDelay = ShiftUp;
  MeterSpeed = MeterUpSpeed;
  changingGear = false;
}

void EnemyMeterScript::Update() {
  if (currentGear == kTopGear) gearsEnd = true;
  if (!launched) return;
  const float dt = time().deltaTime;
  // Without a gauge the fill is worked out from the angle: 100 degrees gives 0.25 + 0.3475 =
  // 0.5975. Falling stops once the fill is no longer above kRestFill.
  const float fill = GasFill ? GasFill->fillAmount() : kRestFill + fill_diff * RPMNeedleRotation;
  if (isAccel && !changingGear && !RaceEnded) {
    RPMNeedleRotation += MeterSpeed * dt;
  } else if (fill > kRestFill) {
    RPMNeedleRotation -= MeterSpeed * dt;
  } else {
    return;
  }
  ApplyNeedle();
}

void EnemyMeterScript::ApplyNeedle() {
  if (Needle) Needle->localRotation = glm::angleAxis(glm::radians(-RPMNeedleRotation), glm::vec3(0.0f, 0.0f, 1.0f));
  if (GasFill) GasFill->SetFillAmount(kRestFill + fill_diff * RPMNeedleRotation);
}

}  // namespace zr

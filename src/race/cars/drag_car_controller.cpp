#include "race/cars/car_clips.h"
#include "race/cars/drag_car_controller.h"

#include <glm/glm.hpp>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/scroll_car_env.h"
#include "profile/mission_manager.h"
#include "race/cars/car_lookup.h"
#include "race/cars/drag_ai_controller.h"

namespace zr {

namespace {
constexpr float kShiftPause = 0.8f;
constexpr float kFlameFlash = 1.1f;
constexpr float kShiftWheelSpeed = 8.0f;
constexpr float kStopSpeed = 0.2f;
constexpr float kWheelBrake = 3.5f;
constexpr float kFxSpeed = 10.0f;
}  // namespace

void ZR_DragCarController::Awake() {
  NosLevel = MissionManager::NitroStage;
  On("EnableControls", [this] { EnableControls(); });
}

void ZR_DragCarController::Start() {
  Enemy = FindCarComponent<ZR_DragAIController>(engine(), "Enemy", carActivator);
}

void ZR_DragCarController::EnableControls() {
  currentgear = 1;
  move = true;
  PlayWheels();
}

void ZR_DragCarController::EarlyShift() { Shift(Early_multiplier); }
void ZR_DragCarController::PerfectShift() { Shift(Perfect_multiplier); }
void ZR_DragCarController::LateShift() { Shift(late_multiplier); }

void ZR_DragCarController::Shift(float rate) {
  StartRoutine(ChangingGear());
  ++currentgear;
  RMP_Multiplier = rate;
  if (auto* shiftSound = GetComponent<AudioSource>()) shiftSound->Play();
  StartRoutine(FlameFlash());
}

Routine ZR_DragCarController::ChangingGear() {
  changingGear = true;
  wheelSpeed = kShiftWheelSpeed;
  if (currentgear > 1) PlayBody("CarShift", 4.5f);
  co_await WaitForSeconds(kShiftPause);
  changingGear = false;
}

Routine ZR_DragCarController::FlameFlash() {
  ShowFlames(true);
  co_await WaitForSeconds(kFlameFlash);
  ShowFlames(false);
}

void ZR_DragCarController::StopCar() {
  isHandbrake = true;
  if (SpeedFx) SpeedFx->SetActive(false);
  PlayBody("CarBrake", 0.35f);
}

void ZR_DragCarController::FixedUpdate() {
  const float dt = time().deltaTime;
  if (auto* backdrop = GetComponent<ScrollCarEnv>()) {
    backdrop->isMove = move;
    backdrop->speed = currentSpeed * 0.5f;
  }
  if (!DistanceCheck) {
    totalDistance = FinisObj ? glm::distance(transform().position(), FinisObj->position()) : 0.0f;
    DistanceCheck = true;
  }
  if (!move) return;

  if (isHandbrake) {
    if (currentSpeed > kStopSpeed && !changingGear) currentSpeed -= BrakePower * dt;
    Advance(dt);
    if (wheelSpeed > 0.01f) SetWheelSpeed(wheelSpeed - kWheelBrake * dt);
    if (currentSpeed < kStopSpeed) {
      StopWheels();
      move = false;
    }
    return;
  }

  if (!NosStarted) {
    ShowFlames(false);
    NosValue = 1.0f;
  } else if (float* boost = NosEntry()) {
    if (*boost > 1.0f) {
      ShowFlames(true);
      NosValue = *boost;
      *boost -= NosSpeed * dt;
    } else {
      NosStarted = false;
      ShowFlames(false);
      NosValue = *boost;
    }
  } else {
    NosStarted = false;
    ShowFlames(false);
    NosValue = 1.0f;
  }

  if (FinisObj) {
    distance = glm::distance(transform().position(), FinisObj->position());
    // A car placed on the finish has nothing ahead of it.
    distancePercentage = totalDistance > 0.0f ? distance / totalDistance * 100.0f : 0.0f;
    if (PosFill) PosFill->SetFillAmount((100.0f - distancePercentage) / 100.0f);
  }

  if (currentSpeed < static_cast<float>(CurrentGearSpeed()) && !changingGear)
    currentSpeed += RMP_Multiplier * dt * NosValue;
  if (currentSpeed > kFxSpeed && !showFx) {
    if (SpeedFx) SpeedFx->SetActive(true);
    showFx = true;
  }
  Advance(dt);
}

void ZR_DragCarController::Advance(float dt) {
  const float step = dt * static_cast<float>(CurrentGearSpeed()) * currentSpeed / 10.0f;
  transform().Translate(transform().forward() * step, true);
}

int ZR_DragCarController::CurrentGearSpeed() { return GearTopSpeed(GearSpeed, currentgear, gameObject(), warnedGear_); }

float* ZR_DragCarController::NosEntry() {
  const int count = static_cast<int>(Nos_Multiplier.size());
  if (count == 0) {
    if (!warnedNos_) {
      Log::Warn("ZR_DragCarController on '", gameObject().name(), "': no nitrous factors; no boost");
      warnedNos_ = true;
    }
    return nullptr;
  }
  if (NosLevel >= 0 && NosLevel < count) return &Nos_Multiplier[static_cast<size_t>(NosLevel)];
  const int used = NosLevel < 0 ? 0 : count - 1;
  if (!warnedNos_) {
    Log::Warn("ZR_DragCarController on '", gameObject().name(), "': nitrous level ", NosLevel, " is outside its ",
              count, " factors; using level ", used);
    warnedNos_ = true;
  }
  return &Nos_Multiplier[static_cast<size_t>(used)];
}

void ZR_DragCarController::ShowFlames(bool show) {
  for (GameObject* flame : NosEffect)
    if (flame) flame->SetActive(show);
}

void ZR_DragCarController::SetWheelSpeed(float speed) {
  wheelSpeed = speed;
  car_clips::SetWheelSpeed(Wheeles, wheelSpeed);
}

void ZR_DragCarController::PlayWheels() { car_clips::PlayWheels(Wheeles, wheelSpeed); }

void ZR_DragCarController::StopWheels() { car_clips::StopWheels(Wheeles); }

void ZR_DragCarController::PlayBody(const char* clip, float speed) { car_clips::PlayBody(Anim, clip, speed); }

}  // namespace zr

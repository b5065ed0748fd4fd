/*
 * Runs the player's car on the fixed step, using the motion helpers it inherits from CarMotion.
 * EnableControls selects gear one and starts the car; the three shift methods then differ only in
 * the growth rate they hand to Shift. FixedUpdate feeds the backdrop, then either brakes or
 * settles the nitrous factor and passes it to Grow before calling Advance. NosStarted is the link
 * to the nitrous button, which sets it, while the factor held in Nos_Multiplier is used up here.
 */
#include "race/cars/drag_car_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "presentation/scroll_car_env.h"
#include "profile/mission_manager.h"
#include "race/cars/car_lookup.h"
#include "race/cars/drag_ai_controller.h"

namespace zr {

namespace {
constexpr float kFlameFlash = 1.1f;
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
  StartRolling();
}

void ZR_DragCarController::EarlyShift() { Shift(Early_multiplier); }
void ZR_DragCarController::PerfectShift() { Shift(Perfect_multiplier); }
void ZR_DragCarController::LateShift() { Shift(late_multiplier); }

void ZR_DragCarController::Shift(float rate) {
  StartRoutine(ChangingGear());
  NextGear(rate);
  if (auto* shiftSound = GetComponent<AudioSource>()) shiftSound->Play();
  StartRoutine(FlameFlash());
}

Routine ZR_DragCarController::ChangingGear() {
  BeginGearChange();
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
  Show(SpeedFx, false);
  PlayBody("CarBrake", 0.35f);
}

void ZR_DragCarController::FixedUpdate() {
  const float dt = time().deltaTime;
  // Fed before the move check, so the backdrop also learns that the car is standing still.
  if (auto* backdrop = GetComponent<ScrollCarEnv>()) {
    backdrop->isMove = move;
    backdrop->speed = currentSpeed * 0.5f;
  }
  TakeTrackLength();
  if (!move) return;

  // Once StopCar has set the handbrake the step ends here, so neither the boost nor Grow is
  // applied while braking.
  if (isHandbrake) {
    Brake(dt, WheelStop::WithTheCar);
    return;
  }

  if (!NosStarted) {
    ShowFlames(false);
    NosValue = 1.0f;
  } else if (float* boost = NosEntry()) {
    // The factor doubles as the remaining charge and is never refilled here. It loses NosSpeed per
    // second and the boost ends at 1 or below: at 3.2 per second, a factor of 2.6 lasts (2.6 - 1)
    // / 3.2 = 0.5 s.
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

  FillProgress();
  Grow(dt, NosValue);
  if (currentSpeed > kFxSpeed && !showFx) {
    Show(SpeedFx, true);
    showFx = true;
  }
  Advance(dt);
}

// Returns a pointer into the vector so that the caller's subtraction sticks, or null when there
// are no factors. Levels outside the range are clamped: with three factors, level 5 uses index 2
// and level -1 uses index 0.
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
  for (GameObject* flame : NosEffect) Show(flame, show);
}

}  // namespace zr

/*
 * Runs the opponent's race: Start fits its gear speeds to the player's car, EnableControls
 * launches it, and FixedUpdate moves it and calls for shifts. A shift of its own goes from
 * ChangeGear's draw through QualityFor to ScriptedShift, which a replay calls directly. Shift then
 * starts the ChangingGear routine and moves up a gear at the quality's rate. changeNow is raised
 * with the shift and lowered by that routine.
 */
#include "race/cars/drag_ai_controller.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_sprite.h"
#include "profile/mission_manager.h"
#include "race/cars/car_lookup.h"
#include "race/cars/drag_car_controller.h"
#include "race/cars/enemy_meter_script.h"

namespace zr {

namespace {
constexpr int kMeterUpStep = 5;
}  // namespace

ShiftQuality ZR_DragAIController::QualityFor(int d, bool easy, bool medium, bool boss) {
  // Of the 15 draws, easy gives 8 early, 3 perfect and 4 late; medium gives 4 early and 11
  // perfect.
  if (easy) {
    switch (d) {
      case 0: case 2: case 5: case 6: case 8: case 11: case 12: case 14: return ShiftQuality::Early;
      case 3: case 7: case 10: return ShiftQuality::Perfect;
      case 1: case 4: case 9: case 13: return ShiftQuality::Late;
      default: return ShiftQuality::None;
    }
  }
  if (medium) {
    switch (d) {
      case 3: case 7: case 10: case 12: return ShiftQuality::Early;
      default: return ShiftQuality::Perfect;
    }
  }
  if (boss) return ShiftQuality::Perfect;
  return ShiftQuality::None;
}

void ZR_DragAIController::Awake() {
  On("EnableControls", [this] { EnableControls(); });
}

void ZR_DragAIController::Start() {
  PlayerCar = FindCarComponent<ZR_DragCarController>(engine(), "Player", PlayerActivator);
  if (!PlayerCar) {
    Log::Warn("ZR_DragAIController on '", gameObject().name(), "': no player car; keeping its own gear speeds");
    // Still needed without a player car, because EnableControls picks the meter step by it.
    isWin = MissionManager::isWin;
    return;
  }
  MeterUp = PlayerCar->MeterUp;
  isWin = MissionManager::isWin;
  if (isWin) {
    if (MissionManager::RaceType == "FirstRun") return;
    // A player's gear of 10 becomes 9 here, and 11 when the opponent is meant to win.
    CopyPlayerGears(-1);
  } else {
    CopyPlayerGears(+1);
  }
}

void ZR_DragAIController::CopyPlayerGears(int delta) {
  const size_t theirs = PlayerCar->GearSpeed.size();
  if (theirs < GearSpeed.size())
    Log::Warn("ZR_DragAIController on '", gameObject().name(), "': the player car has ", theirs, " gear speeds for its ",
              GearSpeed.size(), "; the gears beyond keep their own");
  // Stops at the shorter table. PlayerCar is not tested here, so callers must do that first, as
  // Start and SetSpeed do.
  for (size_t i = 0; i < GearSpeed.size() && i < theirs; ++i) GearSpeed[i] = PlayerCar->GearSpeed[i] + delta;
}

void ZR_DragAIController::SetSpeed() {
  if (once) return;
  once = true;
  // Copies from the player's table again rather than adding to its own, so an earlier -1 is
  // replaced, not offset.
  if (PlayerCar) CopyPlayerGears(+1);
}

void ZR_DragAIController::EnableControls() {
  // Builds on the value Start took from the player's meter, so it must run after Start, and once:
  // each call moves it by 5 again.
  MeterUp += isWin ? -kMeterUpStep : kMeterUpStep;
  ChangeGear();
  if (myMeter) myMeter->StarterLaunched();
  StartRolling();
}

void ZR_DragAIController::ChangeGear() {
  // Leaving before the draw means a replay takes no number from the engine's random source.
  if (scripted) return;
  const int d = engine().random().Range(0, kDrawFaces);
  ScriptedShift(QualityFor(d, isEasy, isMedium, isBoss));
}

void ZR_DragAIController::ScriptedShift(ShiftQuality quality) {
  changeNow = true;
  if (quality != ShiftQuality::None) Shift(RateOf(quality));
  // Read after Shift has raised the gear; the launch into first is reported by StarterLaunched
  // instead.
  if (currentgear >= 2 && myMeter) myMeter->ShiftNow(currentgear);
}

float ZR_DragAIController::RateOf(ShiftQuality quality) const {
  switch (quality) {
    case ShiftQuality::Early: return Early_multiplier;
    case ShiftQuality::Perfect: return Perfect_multiplier;
    case ShiftQuality::Late: return late_multiplier;
    case ShiftQuality::None: break;
  }
  return RMP_Multiplier;
}

void ZR_DragAIController::EarlyShift() { Shift(Early_multiplier); }
void ZR_DragAIController::PerfectShift() { Shift(Perfect_multiplier); }
void ZR_DragAIController::LateShift() { Shift(late_multiplier); }

void ZR_DragAIController::Shift(float rate) {
  StartRoutine(ChangingGear());
  NextGear(rate);
}

Routine ZR_DragAIController::ChangingGear() {
  BeginGearChange();
  co_await WaitForSeconds(kShiftPause);
  changingGear = false;
  changeNow = false;
}

void ZR_DragAIController::StopCar() {
  isHandbrake = true;
  PlayBody("CarBrake", 0.25f);
}

void ZR_DragAIController::FixedUpdate() {
  const float dt = time().deltaTime;
  // Comes before the `move` test so that the track is measured from the standing start.
  TakeTrackLength();
  if (!move) return;

  if (isHandbrake) {
    Brake(dt, WheelStop::AtCrawl);
    return;
  }

  FillProgress();
  Grow(dt, 1.0f);  // no nitrous
  Advance(dt);
  // changeNow keeps a meter still above the threshold from shifting again in the next step. With 5
  // gear speeds the last shift is from 4 to 5.
  if (GasFill && GasFill->fillAmount() > kShiftFill && !changeNow &&
      currentgear < static_cast<int>(GearSpeed.size()))
    ChangeGear();
}

}  // namespace zr

#include "race/analysis/replay_driver.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "profile/mission_manager.h"
#include "race/analysis/run_log.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"
#include "race/meter/meter_script.h"

namespace zr::analysis {
namespace {

int ZoneOf(Judgement j) {
  switch (j) {
    case Judgement::Early: return 0;
    case Judgement::Perfect: return 1;
    case Judgement::Late: return 2;
    case Judgement::None: break;
  }
  return -1;
}

ShiftQuality QualityOf(Judgement j) {
  switch (j) {
    case Judgement::Early: return ShiftQuality::Early;
    case Judgement::Perfect: return ShiftQuality::Perfect;
    case Judgement::Late: return ShiftQuality::Late;
    case Judgement::None: break;
  }
  return ShiftQuality::None;
}

template <class T>
T* Named(Engine& e, const char* name) {
  GameObject* o = e.Find(name);
  return o ? o->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

void ReplayDriver::Awake() {
  const int64_t id = MissionManager::ReplayRunId;
  const RunRecord* run = engine().prefs().FindRun(id);
  std::string error = "there is no such run";
  if (!run || !LoadRunData(run->data, &setup_, &script_, &error)) {
    Log::Error("replay of run ", id, ": ", error, "; the race runs undriven");
    return;
  }
  ready_ = true;
  // Frames and fixed steps must interleave as they did in the run's race.
  if (setup_.scene.fixedPhase >= 0.0) {
    engine().SetFixedPhase(setup_.scene.fixedPhase);
  } else {
    Log::Warn("replay of run ", id, ": its recording has no step phase; the replay may step apart from it");
  }
  int at = 0;
  for (const ShiftDecision& s : script_.shifts) shiftFrames_.push_back(at += s.frames);
  if (script_.nitrousFrames >= 0) {
    const int after = script_.nitrousAfterShift;
    const int base =
        after >= 0 && after < static_cast<int>(shiftFrames_.size()) ? shiftFrames_[static_cast<size_t>(after)] : 0;
    nitrousFrame_ = std::max(1, base + script_.nitrousFrames);
  }
  Engine& e = engine();
  meter_ = Named<MeterScript>(e, "MeterPanel");
  pedal_ = Named<UIButton>(e, "GasPedalPanel");
  shift_ = Named<UIButton>(e, "ShiftButton");
  nos_ = Named<UIButton>(e, "NosButton");
  if (meter_) meter_->replayZone = ZoneOf(script_.launch);
  // The race's recorder sees each phase after these, as it saw the race's own decisions.
  auto self = handle<ReplayDriver>();
  hooks_[0] = e.AddHook(FramePhase::Input, [self] {
    if (ReplayDriver* d = self.get()) d->OnInput();
  });
  hooks_[1] = e.AddHook(FramePhase::FixedStep, [self] {
    if (ReplayDriver* d = self.get()) d->OnFixedStep();
  });
  hooks_[2] = e.AddHook(FramePhase::Animate, [self] {
    if (ReplayDriver* d = self.get()) d->OnFrameEnd();
  });
}

void ReplayDriver::OnDestroy() {
  for (uint64_t& id : hooks_) {
    if (id != 0) engine().RemoveHook(id);
    id = 0;
  }
}

// First of the scene's Starts: the opponent reads the player's gears in its own.
void ReplayDriver::Start() {
  if (!ready_) return;
  Engine& e = engine();
  GameObject* p = e.FindWithTag("Player");
  GameObject* r = e.FindWithTag("Enemy");
  player_ = p ? p->GetComponent<ZR_DragCarController>() : nullptr;
  rival_ = r ? r->GetComponent<ZR_DragAIController>() : nullptr;
  if (!player_ || !rival_) {
    Log::Error("replay: the race scene has no player car or no opponent to drive");
    ready_ = false;
    return;
  }
  const CarSetup& s = setup_.player;
  player_->GearSpeed = s.GearSpeed;
  player_->BrakePower = s.BrakePower;
  player_->RMP_Multiplier = s.RMP_Multiplier;
  player_->Early_multiplier = s.Early_multiplier;
  player_->Perfect_multiplier = s.Perfect_multiplier;
  player_->late_multiplier = s.late_multiplier;
  player_->Nos_Multiplier = s.Nos_Multiplier;
  player_->NosLevel = s.NosLevel;
  player_->NosSpeed = s.NosSpeed;
  const CarSetup& o = setup_.rival.car;
  rival_->BrakePower = o.BrakePower;
  rival_->RMP_Multiplier = o.RMP_Multiplier;
  rival_->Early_multiplier = o.Early_multiplier;
  rival_->Perfect_multiplier = o.Perfect_multiplier;
  rival_->late_multiplier = o.late_multiplier;
  rival_->scripted = true;
  // The player's fingers reach nothing; the controls stay on screen, pressed by the run.
  for (UIButton* b : {pedal_, shift_, nos_})
    if (b) b->SetEnabled(false);
}

// Touches and keys are taken before a frame's fixed steps.
void ReplayDriver::OnInput() {
  if (!ready_ || time().deltaTime <= 0.0f) return;
  const std::vector<int>& pedal = setup_.scene.pedal;
  while (pedal_ && nextPedal_ < pedal.size() && pedal[nextPedal_] <= sceneFrames_) {
    // What a finger's press and lift on the pedal set off.
    if (nextPedal_++ % 2 == 0) {
      pedal_->onPress.Emit();
    } else {
      pedal_->onRelease.Emit();
    }
  }
  if (!launched_) return;
  ++frame_;
  Decide(false);
}

// Before the other components' updates, where a driver's own presses land.
void ReplayDriver::Update() {
  if (ready_ && launched_ && time().deltaTime > 0.0f) Decide(true);
}

void ReplayDriver::OnFixedStep() {
  if (!launched_) return;
  ++step_;
  const auto& shifts = setup_.rival.shifts;
  while (nextRivalShift_ < shifts.size() && shifts[nextRivalShift_].step <= step_)
    rival_->ScriptedShift(QualityOf(shifts[nextRivalShift_++].quality));
}

void ReplayDriver::OnFrameEnd() {
  if (!ready_) return;
  if (time().deltaTime > 0.0f) ++sceneFrames_;
  if (!started_) {
    // Every Start has run: the opponent's own copy of the gears gives way to the run's.
    started_ = true;
    rival_->GearSpeed = setup_.rival.car.GearSpeed;
    rival_->isWin = setup_.rival.isWin;
  }
  if (launched_ || !player_->move) return;
  // The signal: the opponent's launch as its draw fell in the run.
  launched_ = true;
  rival_->ScriptedShift(QualityOf(setup_.rival.launch));
}

void ReplayDriver::Decide(bool afterSteps) {
  while (nextShift_ < shiftFrames_.size() && shiftFrames_[nextShift_] <= frame_ &&
         script_.shifts[nextShift_].afterSteps == afterSteps)
    Shift(nextShift_++);
  if (frame_ == nitrousFrame_ && script_.nitrousAfterSteps == afterSteps && nos_) nos_->onClick.Emit();
}

void ReplayDriver::Shift(size_t index) {
  if (!shift_) return;
  if (meter_) {
    meter_->replayZone = ZoneOf(script_.shifts[index].judgement);
    if (index < setup_.scene.pauses.size()) meter_->replayPause = setup_.scene.pauses[index];
  }
  shift_->onClick.Emit();
}

}  // namespace zr::analysis

/*
 * Turns a live race into a set-up, a decision script and a per-step trace by polling both cars
 * from two engine hooks. Until the player's car may move, the frame-end hook looks up the cars and
 * refreshes the pre-launch rates and fill; the first frame end that finds it moving takes the
 * set-up and the first samples. After that the fixed-step hook samples motion and notes the
 * opponent's shifts by step, while the frame-end hook notes the player's decisions by frame. The
 * step hook must run before the frame end, since its flags tell on which side of the steps a
 * decision fell.
 */
#include "race/analysis/race_recorder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"
#include "race/analysis/car_sample.h"
#include "race/analysis/race_simulator.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"
#include "race/meter/meter_script.h"

namespace zr::analysis {
namespace {

constexpr size_t kSamples = 4096;  // a minute of fixed steps
constexpr size_t kPedalEvents = 1024;

// How far along `forward` a box reaches from `from`, ahead (+1) or behind (-1).
float Reach(const OrientedBox& box, const glm::vec3& from, const glm::vec3& forward, float side) {
  // The half axes' shares along forward add up to the box's half-extent that way, at whatever
  // angle it stands. With the centre 1 m ahead and a half-extent of 2 m, side +1 gives 3 and side
  // -1 gives -1.
  float half = 0.0f;
  for (const glm::vec3& axis : box.halfAxes) half += std::abs(glm::dot(axis, forward));
  return glm::dot(box.center - from, forward) + side * half;
}

// The rate is passed in because by the signal's frame the launch may have changed the car's own.
// Without a body or finish collider, finishDistance stays 0 and length keeps its default.
template <class Car>
void TakeCar(CarSetup& out, Car& c, float rate, const BoxCollider* finish) {
  out.GearSpeed = c.GearSpeed;
  out.BrakePower = c.BrakePower;
  out.RMP_Multiplier = rate;
  out.Early_multiplier = c.Early_multiplier;
  out.Perfect_multiplier = c.Perfect_multiplier;
  out.late_multiplier = c.late_multiplier;
  out.start = c.transform().position();
  out.forward = c.transform().forward();
  const BoxCollider* body = c.gameObject().template GetComponentInChildren<BoxCollider>();
  if (body && finish) {
    const OrientedBox box = body->WorldBox();
    // A front at 3 m and a back at -1 m make a length of 4 m; a finish whose near face is 400 m
    // away is then met after 397 m of travel.
    const float front = Reach(box, out.start, out.forward, 1.0f);
    out.length = front - Reach(box, out.start, out.forward, -1.0f);
    // The finish's trigger fires once the body touches it.
    out.finishDistance = Reach(finish->WorldBox(), out.start, out.forward, -1.0f) - front;
  }
}

}  // namespace

void RaceRecorder::Awake() {
  trace_.player.reserve(kSamples);
  trace_.rival.reserve(kSamples);
  script_.shifts.reserve(8);
  setup_.rival.shifts.reserve(8);
  setup_.scene.pedal.reserve(64);
  setup_.scene.pauses.reserve(8);
  setup_.scene.fixedPhase = engine().fixedPhase();
  // Hooks see each phase after every component's part in it, whatever the creation order.
  auto self = handle<RaceRecorder>();
  hooks_[0] = engine().AddHook(FramePhase::FixedStep, [self] {
    if (RaceRecorder* r = self.get()) r->OnFixedStep();
  });
  hooks_[1] = engine().AddHook(FramePhase::Animate, [self] {
    if (RaceRecorder* r = self.get()) r->OnFrameEnd();
  });
}

void RaceRecorder::OnDestroy() {
  for (uint64_t& id : hooks_) {
    if (id != 0) engine().RemoveHook(id);
    id = 0;
  }
}

void RaceRecorder::OnFixedStep() {
  ++stepsThisFrame_;
  // Once launched_ is set, TakeSetup has pushed a first sample into each trace, so back() has
  // something to read.
  if (!launched_ || !player_ || !rival_) return;
  // Past both finishes nothing more is measured, and the summary may stay up for long.
  if (trace_.player.back().braking && trace_.rival.back().braking) return;
  if (trace_.player.size() >= kSamples) return;
  ++step_;
  // playerGear_ is brought up to date only at frame end, so a higher gear here means the shift
  // came before this step. A frame without steps leaves the flag false, and its shift counts as
  // taken after them.
  shiftInStep_ = shiftInStep_ || player_->currentgear > playerGear_;
  nitrousInStep_ = nitrousInStep_ || (player_->NosStarted && script_.nitrousFrames < 0);
  if (rival_->currentgear > rivalGear_) {
    rivalGear_ = rival_->currentgear;
    setup_.rival.shifts.push_back({step_, JudgementOfRate(setup_.rival.car, rival_->RMP_Multiplier)});
  }
  const float t = StepTime(step_, trace_.dt, launchTime_, launchStepTime_);
  CarSample p = SampleCar(*player_, setup_.player, trace_.player, t, trace_.dt);
  p.nitrous = player_->NosStarted;
  trace_.player.push_back(p);
  trace_.rival.push_back(SampleCar(*rival_, setup_.rival.car, trace_.rival, t, trace_.dt));
}

void RaceRecorder::OnFrameEnd() {
  // Slides the window by one frame, so that the signal's frame is its last entry when TakeSetup
  // copies it.
  std::rotate(recent_.begin(), recent_.begin() + 1, recent_.end());
  recent_.back() = stepsThisFrame_;
  stepsThisFrame_ = 0;
  if (time().deltaTime > 0.0f) ++sceneFrames_;
  if (!launched_) {
    WatchPedal();
    if (!player_) {
      GameObject* p = engine().FindWithTag("Player");
      player_ = p && p->activeInHierarchy() ? p->GetComponent<ZR_DragCarController>() : nullptr;
    }
    if (!rival_) {
      GameObject* r = engine().FindWithTag("Enemy");
      rival_ = r && r->activeInHierarchy() ? r->GetComponent<ZR_DragAIController>() : nullptr;
    }
    if (!meter_)
      if (GameObject* panel = engine().Find("MeterPanel")) meter_ = panel->GetComponent<MeterScript>();
    if (!player_ || !rival_) return;
    // Overwritten each frame until the car may move, so what remains is the last state before the
    // launch.
    if (!player_->move) {
      baseRate_ = player_->RMP_Multiplier;
      rivalRate_ = rival_->RMP_Multiplier;
      if (meter_ && meter_->GasFill) script_.launchFill = meter_->GasFill->fillAmount();
      return;
    }
    TakeSetup();
    return;
  }
  if (time().deltaTime > 0.0f) ++frame_;  // a paused frame moves nothing
  // Shifts are noted before nitrous, so that nitrous fired on a shift's own frame belongs to that
  // shift, with 0 frames. Fired at frame 230 after a third shift at frame 200, it gets index 2 and
  // 30 frames.
  if (player_->currentgear > playerGear_) NoteShift();
  if (player_->NosStarted && script_.nitrousFrames < 0) {
    script_.nitrousAfterShift = static_cast<int>(script_.shifts.size()) - 1;
    script_.nitrousFrames = frame_ - lastShiftFrame_;
    script_.nitrousAfterSteps = !nitrousInStep_;
  }
  shiftInStep_ = nitrousInStep_ = false;
  WatchMeter();
}

void RaceRecorder::TakeSetup() {
  launched_ = true;
  launchTime_ = time().time;
  launchStepTime_ = time().fixedTime;
  setup_.stepPattern = recent_;
  GameObject* line = engine().Find("FinishLine");
  const BoxCollider* finish = line ? line->GetComponent<BoxCollider>() : nullptr;
  TakeCar(setup_.player, *player_, baseRate_, finish);
  setup_.player.Nos_Multiplier = player_->Nos_Multiplier;
  setup_.player.NosLevel = player_->NosLevel;
  setup_.player.NosSpeed = player_->NosSpeed;
  TakeCar(setup_.rival.car, *rival_, rivalRate_, finish);
  setup_.rival.isWin = rival_->isWin;
  setup_.rival.isEasy = rival_->isEasy;
  setup_.rival.isMedium = rival_->isMedium;
  setup_.rival.isBoss = rival_->isBoss;
  // A matching rate alone does not prove a judgement, since the base rate may equal one of the
  // multipliers; hence the gear tests. The comparison needs the multipliers TakeCar has just
  // filled in.
  script_.launch = player_->changingGear ? JudgementOfRate(setup_.player, player_->RMP_Multiplier) : Judgement::None;
  setup_.rival.launch = rival_->currentgear >= 1 ? JudgementOfRate(setup_.rival.car, rival_->RMP_Multiplier)
                                                  : Judgement::None;
  // Starting from the gears as they stand after the launch keeps the launch itself out of the
  // shift lists.
  playerGear_ = player_->currentgear;
  rivalGear_ = rival_->currentgear;
  trace_.dt = time().fixedDeltaTime;
  trace_.player.push_back(SampleCar(*player_, setup_.player, {}, 0.0f, trace_.dt));
  trace_.rival.push_back(SampleCar(*rival_, setup_.rival.car, {}, 0.0f, trace_.dt));
}

void RaceRecorder::NoteShift() {
  playerGear_ = player_->currentgear;
  ShiftDecision s;
  // Counted from the previous shift: shifts at frames 40 and 95 are written as 40 and 55.
  s.frames = frame_ - lastShiftFrame_;
  s.judgement = JudgementOfRate(setup_.player, player_->RMP_Multiplier);
  s.afterSteps = !shiftInStep_;
  if (perfectFrom_ >= 0) {
    s.perfectFrom = perfectFrom_;
    s.perfectTo = perfectTo_;
  } else {
    // Shifted before the perfect zone: where the fill, rising as it last did, would have met it.
    const float rise = fill_ - fillBefore_;
    // fill_ dates from the previous frame end, hence the minus one. For a shift at frame 30 with a
    // rise of 0.04 per frame, a zone starting 0.1 and ending 0.22 above the fill runs from 29 + 3
    // = 32 to 29 + 5 = 34.
    const int last = s.frames - 1;
    if (rise > 0.0f) {
      s.perfectFrom = last + static_cast<int>(std::ceil((MeterScript::kRacePerfect - fill_) / rise));
      s.perfectTo = last + static_cast<int>(std::floor((MeterScript::kRaceLate - fill_) / rise));
      s.perfectTo = std::max(s.perfectTo, s.perfectFrom);
    } else {
      // A still or falling fill predicts nothing, so both ends fall on the shift itself.
      s.perfectFrom = s.perfectTo = s.frames;
    }
  }
  script_.shifts.push_back(s);
  // The pause the meter drew for this shift, so that a replay's dial moves as this one did.
  if (meter_) setup_.scene.pauses.push_back(meter_->shiftDelay);
  lastShiftFrame_ = frame_;
  perfectFrom_ = perfectTo_ = -1;
}

// The pedal moves only the dial, which a re-run does without; a replay shows the dial too.
void RaceRecorder::WatchPedal() {
  // Tried at each frame end before the signal until the button turns up; the flag then keeps the
  // handlers from being added twice.
  if (pedalWatched_) return;
  GameObject* panel = engine().Find("GasPedalPanel");
  UIButton* button = panel ? panel->GetComponentInChildren<UIButton>(true) : nullptr;
  if (!button) return;
  pedalWatched_ = true;
  auto note = [self = handle<RaceRecorder>()] {
    RaceRecorder* r = self.get();
    // Taken during a frame, before its end counts it; a finger drumming on the pedal for
    // minutes stops being written down.
    if (r && r->setup_.scene.pedal.size() < kPedalEvents) r->setup_.scene.pedal.push_back(r->sceneFrames_);
  };
  button->onPress += note;
  button->onRelease += note;
}

void RaceRecorder::WatchMeter() {
  if (!meter_ || !meter_->GasFill) return;
  // Both fills move on before the zone test, because NoteShift takes its rise from the last two
  // frames, in the zone or not.
  fillBefore_ = fill_;
  fill_ = meter_->GasFill->fillAmount();
  if (MeterScript::ZoneOf(fill_, true) != 1 || meter_->changingGear) return;
  const int since = frame_ - lastShiftFrame_;
  // The first frame in the zone sets the near end and later ones push the far end: frames 41 to 46
  // give 41 and 46.
  if (perfectFrom_ < 0) perfectFrom_ = since;
  perfectTo_ = since;
}

}  // namespace zr::analysis

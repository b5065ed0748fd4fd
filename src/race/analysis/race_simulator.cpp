/*
 * Drives the race's car components through a private engine, frame by frame, from recorded values.
 * Run resets the shared State, loads the scene, puts the set-ups on the cars and steps until both
 * have finished or time runs out. Within a frame the input hook takes the decisions due before the
 * fixed steps, the step hook applies the opponent's shifts, stops finished cars and samples
 * motion, and the frame-end hook takes the remaining decisions. That last hook also gives the
 * start signal, once the frame and step pattern matches the race's.
 */
#include "race/analysis/race_simulator.h"

#include "race/analysis/car_sample.h"

#include <algorithm>
#include <functional>

#include "platform/clock/wall_clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"

namespace zr::analysis {
namespace {

constexpr const char* kSceneName = "RaceAnalysis";
// A pattern of six frames recurs within six more.
constexpr int kPhaseFrames = 12;

// A re-run inside the game must not move the game's wall clock, take its log's clock or fill
// its log with scene loads.
class QuietClocks {
 public:
  QuietClocks() : frozen_(WallClock::Shared().IsFrozen()), log_(Log::Clock()), level_(Log::MinimumLevel()) {
    WallClock::Shared().SetFrozen(true);
    // The level is only ever raised here; a stricter one stays as it is.
    if (level_ < LogLevel::Warning) Log::SetMinimumLevel(LogLevel::Warning);
  }
  // Restoring in the destructor covers the early return in Run as well.
  ~QuietClocks() {
    WallClock::Shared().SetFrozen(frozen_);
    Log::SetClock(log_);
    Log::SetMinimumLevel(level_);
  }
  QuietClocks(const QuietClocks&) = delete;
  QuietClocks& operator=(const QuietClocks&) = delete;

 private:
  bool frozen_;
  std::function<double()> log_;
  LogLevel level_;
};

template <class Car>
void Apply(Car& c, const CarSetup& s) {
  c.GearSpeed = s.GearSpeed;
  c.BrakePower = s.BrakePower;
  c.RMP_Multiplier = s.RMP_Multiplier;
  c.Early_multiplier = s.Early_multiplier;
  c.Perfect_multiplier = s.Perfect_multiplier;
  c.late_multiplier = s.late_multiplier;
  c.transform().localPosition = s.start;
}

// None calls no shift method, so the car is left as it is.
template <class Car>
void ShiftBy(Car& c, Judgement j) {
  switch (j) {
    case Judgement::Early: c.EarlyShift(); break;
    case Judgement::Perfect: c.PerfectShift(); break;
    case Judgement::Late: c.LateShift(); break;
    case Judgement::None: break;
  }
}

}  // namespace

float RateFor(const CarSetup& car, Judgement j) {
  switch (j) {
    case Judgement::Early: return car.Early_multiplier;
    case Judgement::Perfect: return car.Perfect_multiplier;
    case Judgement::Late: return car.late_multiplier;
    case Judgement::None: break;
  }
  return car.RMP_Multiplier;
}

// Compares exactly, so the rate must be the very multiplier, not a computed value. With the
// default multipliers 8 gives Perfect, 1.5 Early, 0.5 Late and 3 None; where multipliers are
// equal, the earlier test wins.
Judgement JudgementOfRate(const CarSetup& car, float rate) {
  if (rate == car.Perfect_multiplier) return Judgement::Perfect;
  if (rate == car.Early_multiplier) return Judgement::Early;
  if (rate == car.late_multiplier) return Judgement::Late;
  return Judgement::None;
}

// One run's progress, shared by Run and the three hooks. The cars stay null until Run hands them
// over, which holds back the launch; shiftFrames runs parallel to script->shifts, index for index.
struct RaceSimulator::State {
  const RaceSetup* setup = nullptr;
  const DecisionScript* script = nullptr;
  RunTrace* trace = nullptr;
  ZR_DragCarController* player = nullptr;
  ZR_DragAIController* rival = nullptr;

  int stepsThisFrame = 0;
  std::array<int, 6> recent{};
  int framesSeen = 0;
  bool launched = false;
  double launchTime = 0.0;
  double launchStepTime = 0.0;
  int frame = 0;  // frames since the signal's
  int step = 0;   // fixed steps since the signal
  std::vector<int> shiftFrames;  // absolute, since the signal
  size_t nextShift = 0;
  size_t nextRivalShift = 0;
  // -1 never equals a frame, so a run without nitrous needs no flag of its own.
  int nitrousFrame = -1;

  void Launch(double now, double lastStep) {
    launched = true;
    launchTime = now;
    launchStepTime = lastStep;
    // As the race does it: the meter's judgement, then the controls, then the opponent.
    ShiftBy(*player, script->launch);
    player->EnableControls();
    rival->EnableControls();  // no difficulty flags here, so its own draw gives no shift
    ShiftBy(*rival, setup->rival.launch);
    // The sample at time 0 makes entry n of each trace belong to step n, as in the recorder's
    // traces.
    trace->player.push_back(SampleCar(*player, setup->player, {}, 0.0f, trace->dt));
    trace->rival.push_back(SampleCar(*rival, setup->rival.car, {}, 0.0f, trace->dt));
  }

  // The decisions due this frame on one side of its fixed steps.
  void Decide(bool afterSteps) {
    // A loop, because several shifts may fall on one frame. A shift meant for the other side of
    // the steps stays next in line for the other call, and nothing behind it can overtake it, so
    // shiftFrames must ascend.
    while (nextShift < shiftFrames.size() && shiftFrames[nextShift] == frame &&
           script->shifts[nextShift].afterSteps == afterSteps)
      ShiftBy(*player, script->shifts[nextShift++].judgement);
    if (frame == nitrousFrame && script->nitrousAfterSteps == afterSteps) player->NosStarted = true;
  }

  void OnInput() {
    if (!launched) return;
    // The frame after the signal's is frame 1, as in the recorder's count.
    ++frame;
    Decide(false);
  }

  void OnFixedStep() {
    ++stepsThisFrame;
    if (!launched) return;
    ++step;
    const auto& shifts = setup->rival.shifts;
    // Matches the recorder's step count: a shift noted at step 120 is applied when step reaches
    // 120.
    while (nextRivalShift < shifts.size() && shifts[nextRivalShift].step == step)
      ShiftBy(*rival, shifts[nextRivalShift++].quality);
    // Travel along the lane stands in for the finish's trigger, as this scene sets up no finish
    // line. With a finishDistance of 397, a step ending at 396.8 drives on and one ending at 397.2
    // stops the car; the handbrake test keeps a braking car from being stopped again.
    if (!player->isHandbrake &&
        glm::dot(player->transform().position() - setup->player.start, setup->player.forward) >=
            setup->player.finishDistance)
      player->StopCar();
    if (!rival->isHandbrake &&
        glm::dot(rival->transform().position() - setup->rival.car.start, setup->rival.car.forward) >=
            setup->rival.car.finishDistance)
      rival->StopCar();
    const float t = StepTime(step, trace->dt, launchTime, launchStepTime);
    CarSample p = SampleCar(*player, setup->player, trace->player, t, trace->dt);
    p.nitrous = player->NosStarted;
    trace->player.push_back(p);
    trace->rival.push_back(SampleCar(*rival, setup->rival.car, trace->rival, t, trace->dt));
  }

  void OnFrameEnd(double now, double lastStep) {
    std::rotate(recent.begin(), recent.begin() + 1, recent.end());
    recent.back() = stepsThisFrame;
    stepsThisFrame = 0;
    ++framesSeen;
    if (launched) {
      Decide(true);
      return;
    }
    if (!player || !rival) return;
    // The window's last entry is the frame just ended, so a match makes this frame the signal's.
    // Without a match the launch comes anyway on the 13th frame, so a run cannot wait forever.
    if (recent == setup->stepPattern || framesSeen > kPhaseFrames) {
      if (recent != setup->stepPattern)
        Log::Warn("race analysis: the race's frame and step pattern never recurred; the re-run may step apart");
      Launch(now, lastStep);
    }
  }
};

RaceSimulator::RaceSimulator() : state_(std::make_unique<State>()) {
  QuietClocks quiet;
  engine_ = std::make_unique<Engine>();
  engine_->RegisterScene(kSceneName, [](Scene& s) {
    GameObject& player = s.CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<ZR_DragCarController>();
    GameObject& rival = s.CreateObject("Enemy");
    rival.SetTag("Enemy");
    rival.AddComponent<ZR_DragAIController>();
  });
  Engine& e = *engine_;
  // The hooks keep this raw pointer for the engine's whole life, so Run must overwrite the State
  // in place and never replace the object.
  State* st = state_.get();
  e.AddHook(FramePhase::Input, [st] { st->OnInput(); });
  e.AddHook(FramePhase::FixedStep, [st] { st->OnFixedStep(); });
  e.AddHook(FramePhase::Animate, [st, &e] { st->OnFrameEnd(e.time().time, e.time().fixedTime); });
}

RaceSimulator::~RaceSimulator() {
  QuietClocks quiet;
  // Members are destroyed in reverse order, which would free the State before the engine whose
  // hooks point to it; the explicit reset takes the engine down first, while the clocks are still
  // held.
  engine_.reset();
}

const RunTrace& RaceSimulator::Run(const RaceSetup& setup, const DecisionScript& script, float maxSeconds,
                                   bool untilPlayerStops) {
  QuietClocks quiet;
  trace_.player.clear();
  trace_.rival.clear();
  trace_.dt = engine_->time().fixedDeltaTime;
  *state_ = State{};
  State& st = *state_;
  st.setup = &setup;
  st.script = &script;
  st.trace = &trace_;
  int at = 0;
  // A running sum turns gaps into frames since the signal: 40, 55 and 60 become 40, 95 and 155.
  for (const ShiftDecision& s : script.shifts) st.shiftFrames.push_back(at += s.frames);
  // With those shifts, nitrous 30 frames after shift index 1 is due at 95 + 30 = 125. An index
  // outside the list counts from the signal.
  if (script.nitrousFrames >= 0) {
    const int after = script.nitrousAfterShift;
    const int base = after >= 0 && after < static_cast<int>(st.shiftFrames.size())
                         ? st.shiftFrames[static_cast<size_t>(after)]
                         : 0;
    // A fire on the signal's own frame is taken on the next.
    st.nitrousFrame = std::max(1, base + script.nitrousFrames);
  }

  engine_->LoadSceneNow(kSceneName);
  GameObject* p = engine_->Find("Player");
  GameObject* r = engine_->Find("Enemy");
  ZR_DragCarController* player = p ? p->GetComponent<ZR_DragCarController>() : nullptr;
  ZR_DragAIController* rival = r ? r->GetComponent<ZR_DragAIController>() : nullptr;
  if (!player || !rival) {
    Log::Error("race analysis: the re-run scene has no cars");
    return trace_;
  }
  // Must come before the first Step, so that the cars' Starts already see these values.
  Apply(*player, setup.player);
  player->Nos_Multiplier = setup.player.Nos_Multiplier;
  player->NosSpeed = setup.player.NosSpeed;
  Apply(*rival, setup.rival.car);
  // The cars' first frame takes their Starts (the opponent copies gears by the win draw); the
  // race's own values go on after it.
  engine_->Step();
  player->NosLevel = setup.player.NosLevel;
  rival->GearSpeed = setup.rival.car.GearSpeed;
  rival->isWin = setup.rival.isWin;
  // Handed over only now, so the signal cannot fall in the frame that runs the Starts, though that
  // frame does count in the step pattern.
  st.player = player;
  st.rival = rival;

  // The spare second leaves room for the frames before the signal, which run against the same
  // limit.
  const double end = engine_->time().time + static_cast<double>(maxSeconds) + 1.0;
  while (engine_->time().time < end) {
    engine_->Step();
    // A finished car has its handbrake on but may still be rolling; with untilPlayerStops the loop
    // goes on until the player's move is false too.
    if (st.launched && player->isHandbrake && rival->isHandbrake && !(untilPlayerStops && player->move)) break;
  }
  return trace_;
}

}  // namespace zr::analysis

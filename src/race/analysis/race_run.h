// What a race is made of for analysis: each car's set-up, the decisions that drove it, and the
// per-step motion a run produced. Times are seconds since the start signal, distances metres.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace zr::analysis {

// The growth rate a shift or the launch got: the rev meter's judgement, or none (no zone hit).
enum class Judgement { None, Early, Perfect, Late };

// A car as the motion code needs it.
struct CarSetup {
  std::vector<int> GearSpeed;
  float BrakePower = 0.0f;
  float RMP_Multiplier = 0.0f;  // the rate before any shift
  float Early_multiplier = 1.5f, Perfect_multiplier = 8.0f, late_multiplier = 0.5f;
  std::vector<float> Nos_Multiplier;  // the player's only
  int NosLevel = 0;
  float NosSpeed = 3.2f;
  glm::vec3 start{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float finishDistance = 0.0f;  // travel at which the car's body meets the finish line
  float length = 4.5f;          // the body's length, for margins in car lengths
};

// One of the player's decisions, at a whole number of frames after the previous shift (or the
// signal), as the rev meter timed it.
struct ShiftDecision {
  int frames = 0;       // after the previous shift, or the signal for the first
  Judgement judgement = Judgement::None;
  // The frames (after the previous shift) in which the fill stood in the perfect zone; the
  // counterfactual moves the shift to the nearer end. Equal when unknown.
  int perfectFrom = 0, perfectTo = 0;
  // Taken after the frame's fixed steps (a press handled in the frame's update) rather than
  // before them (a touch dispatched at the frame's start).
  bool afterSteps = false;
};

struct DecisionScript {
  float launchFill = 0.0f;  // the rev meter's fill at the signal
  Judgement launch = Judgement::None;
  std::vector<ShiftDecision> shifts;  // 2nd gear onwards
  // Nitrous: fired this many frames after shift `nitrousAfterShift` (-1: after the signal);
  // nitrousFrames < 0 means never fired.
  int nitrousAfterShift = -1;
  int nitrousFrames = -1;
  bool nitrousAfterSteps = false;
};

// The opponent as the race set it up: its win draw, its launch and shift qualities at the fixed
// steps (counted from the signal) where they fell.
struct OpponentShift {
  int step = 0;
  Judgement quality = Judgement::None;
};
struct OpponentSetup {
  CarSetup car;
  bool isWin = false;  // the race's win draw: true means the player was set up to win
  bool isEasy = false, isMedium = false, isBoss = false;
  Judgement launch = Judgement::None;
  std::vector<OpponentShift> shifts;
};

// What the race scene needs besides to show a run again as it was: a re-run does without it.
struct SceneTrack {
  double fixedPhase = -1.0;  // the engine's fixed-step phase as the scene was built; < 0 unknown
  // Game frames after the scene's build at which the gas pedal went down, up, down, ...
  std::vector<int> pedal;
  std::vector<float> pauses;  // the pause the rev meter drew after each shift; empty unknown
};

// Everything a re-run needs besides the decisions.
struct RaceSetup {
  CarSetup player;
  OpponentSetup rival;
  // How many fixed steps each of the six frames up to and including the signal's frame held:
  // the frame/step phase a re-run must start from to step like the race did.
  std::array<int, 6> stepPattern{};
  SceneTrack scene;
};

struct CarSample {
  float t = 0.0f;         // the fixed step's time since the signal
  float distance = 0.0f;  // along the lane since the start
  float speed = 0.0f;     // m/s over the step
  float rpm = 0.0f;
  int gear = 0;
  bool nitrous = false;
  bool braking = false;  // past the finish
};

struct RunTrace {
  std::vector<CarSample> player, rival;
  float dt = 0.02f;
};

// Dial revs from the speed's share of the gear's top.
constexpr float kIdleRpm = 1000.0f;
constexpr float kRedlineRpm = 9000.0f;

}  // namespace zr::analysis

// Re-runs a race headless on its own small engine with the race's own car components
// (ZR_DragCarController, ZR_DragAIController and their shared motion), driven by a decision script
// instead of the rev meter and by the opponent's recorded set-up instead of its draws. Frames and
// fixed steps fall as they did in the race, so a script taken from a race gives back its motion
// step for step.
#pragma once
#include <memory>

#include "race/analysis/race_run.h"

namespace zr {
class Engine;
}

namespace zr::analysis {

class RaceSimulator {
 public:
  RaceSimulator();
  ~RaceSimulator();
  RaceSimulator(const RaceSimulator&) = delete;
  RaceSimulator& operator=(const RaceSimulator&) = delete;

  // From the signal until both cars have crossed the finish (or `maxSeconds` of race time), and
  // with `untilPlayerStops` on until the player's car has braked to a standstill too.
  // The trace stays valid until the next run.
  const RunTrace& Run(const RaceSetup& setup, const DecisionScript& script, float maxSeconds = 60.0f,
                      bool untilPlayerStops = false);

 private:
  struct State;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<State> state_;
  RunTrace trace_;
};

// Which growth rate a judgement gives a car.
float RateFor(const CarSetup& car, Judgement j);
// The judgement a rate came from (None when it matches none of the three).
Judgement JudgementOfRate(const CarSetup& car, float rate);

}  // namespace zr::analysis

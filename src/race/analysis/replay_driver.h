// Plays a recorded run in the race scene in place of the player: both cars take the run's
// set-ups, the opponent shifts with the run's qualities at the run's steps (drawing nothing), and
// the player's pedal, launch, shifts and nitrous set off the controls' own handlers at the
// run's frames with the run's judgements. The player's own taps reach nothing. The race scene
// builder adds it, first of the scene, while MissionManager::ReplayRunId names a run.
#pragma once
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "race/analysis/race_run.h"

namespace zr {
class MeterScript;
class UIButton;
class ZR_DragAIController;
class ZR_DragCarController;
}  // namespace zr

namespace zr::analysis {

class ReplayDriver : public Component {
 public:
  // False when the run named could not be read; the race then runs undriven.
  bool ready() const { return ready_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnInput();
  void OnFixedStep();
  void OnFrameEnd();
  void Decide(bool afterSteps);
  void Shift(size_t index);

  RaceSetup setup_;
  DecisionScript script_;
  bool ready_ = false;
  std::array<uint64_t, 3> hooks_{};

  ZR_DragCarController* player_ = nullptr;
  ZR_DragAIController* rival_ = nullptr;
  MeterScript* meter_ = nullptr;
  UIButton* pedal_ = nullptr;  // the controls, whose handlers the run's presses set off
  UIButton* shift_ = nullptr;
  UIButton* nos_ = nullptr;

  bool started_ = false;  // the opponent has its recorded gears
  bool launched_ = false;
  int sceneFrames_ = 0;   // game frames since the scene was built
  size_t nextPedal_ = 0;
  int frame_ = 0;  // game frames since the signal's
  int step_ = 0;   // fixed steps since the signal
  std::vector<int> shiftFrames_;  // since the signal
  size_t nextShift_ = 0;
  size_t nextRivalShift_ = 0;
  int nitrousFrame_ = -1;
};

}  // namespace zr::analysis

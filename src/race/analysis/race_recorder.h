// Watches a real race and writes down what a re-run needs: both cars' set-ups, the player's
// decisions as the rev meter timed them, the opponent's launch and shifts, and both cars' motion
// per fixed step. Add it to a race scene; it reads, it never steers.
#pragma once
#include <array>

#include "platform/core/component.h"
#include "race/analysis/race_run.h"

namespace zr {
class MeterScript;
class ZR_DragAIController;
class ZR_DragCarController;
}  // namespace zr

namespace zr::analysis {

class RaceRecorder : public Component {
 public:
  bool launched() const { return launched_; }
  const RaceSetup& setup() const { return setup_; }
  const DecisionScript& script() const { return script_; }
  const RunTrace& trace() const { return trace_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnFixedStep();
  void OnFrameEnd();
  void TakeSetup();
  void WatchMeter();
  void NoteShift();
  void WatchPedal();

  ZR_DragCarController* player_ = nullptr;
  ZR_DragAIController* rival_ = nullptr;
  MeterScript* meter_ = nullptr;
  std::array<uint64_t, 2> hooks_{};  // the engine outlives races; every race takes its hooks away
  RaceSetup setup_;
  DecisionScript script_;
  RunTrace trace_;

  bool launched_ = false;
  std::array<int, 6> recent_{};
  int stepsThisFrame_ = 0;
  int frame_ = 0;  // frames since the signal's
  int step_ = 0;   // fixed steps since the signal
  int lastShiftFrame_ = 0;
  int playerGear_ = 0, rivalGear_ = 0;
  bool shiftInStep_ = false, nitrousInStep_ = false;  // seen by this frame's fixed steps
  float baseRate_ = 0.0f, rivalRate_ = 0.0f;
  double launchTime_ = 0.0, launchStepTime_ = 0.0;
  float fill_ = 0.0f, fillBefore_ = 0.0f;  // the meter's last two fills
  int perfectFrom_ = -1, perfectTo_ = -1;  // since the last shift
  int sceneFrames_ = 0;  // game frames since the scene was built
  bool pedalWatched_ = false;
};

}  // namespace zr::analysis

// The on-screen gas pedal of the countdown: held, it revs the engine on the rev meter.
#pragma once
#include "platform/core/component.h"

namespace zr {

class MeterScript;
class ZR_DragCarController;

class GasPedal : public Component {
 public:
  // When the pedal's own blip ends after the scene opens.
  static constexpr float kBlipSeconds = 0.2f;

 private:
  bool pressing = false;
  bool once = false;

 public:
  MeterScript* myMeter = nullptr;
  ZR_DragCarController* Player = nullptr;

  void OnPressed();
  void OnReleased();
  // Invoked by name ("NoPress") on the pedal panel at the launch.
  void NoPress();

  bool touched() const { return once; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine Blip();
};

}  // namespace zr

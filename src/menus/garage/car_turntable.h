// The turntable under the garage's and showroom's car: a finger or the mouse dragged across its
// touch area turns the car; the left and right arrows (or A and D) turn it while held.
#pragma once
#include "platform/core/component.h"

namespace zr {

class UIButton;

class CarTurntable : public Component {
 public:
  GameObject* Target = nullptr;           // what turns (the parent of the car models)
  UIButton* DragArea = nullptr;           // the touch area a drag starts on
  float DegreesPerReferenceUnit = 0.45f;  // of the 1280-wide reference canvas
  float KeyDegreesPerSecond = 120.0f;
  float yaw = 0.0f;

  // Keys that turn it; pointer ids are the mouse (0) and fingers from 1.
  static constexpr const char* kLeftKeys[] = {"left", "a"};
  static constexpr const char* kRightKeys[] = {"right", "d"};
  static constexpr int kMaxPointers = 16;

 protected:
  void Update() override;
  void OnDisable() override { dragging_ = false; }

 private:
  void Apply();

  bool dragging_ = false;
  int pointer_ = 0;
  float lastX_ = 0.0f;
};

}  // namespace zr

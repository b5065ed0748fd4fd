// Drifts a decoration about its place along slow sine paths with random phases.
#pragma once
#include "platform/core/component.h"

namespace zr {

class RandomPosition : public Component {
 public:
  int fps = 30;  // kept for the scene data; the motion does not use it
  float x = 1.0f;
  float y = 2.0f;
  float z = 3.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  float rangeX = 0.0f;
  float rangeY = 0.0f;
  float rangeZ = 0.0f;
};

}  // namespace zr

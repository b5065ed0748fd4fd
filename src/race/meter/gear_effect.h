// A camera jolt on each of the first four shifts: plays a clip on the camera target's animation.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class Transform;

class GearEffect : public Component {
 public:
  Transform* CamTarget = nullptr;

 private:
  int maxGear = 4;
  int currentgear = 0;

 public:
  float speed = 0.8f;
  std::vector<std::string> anims;  // element 0 is the jolt clip

  // What a tap does (the shift button's click handler).
  void OnShiftClicked();

 protected:
  void Awake() override;
};

}  // namespace zr

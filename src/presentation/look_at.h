// Turns its object to face the object tagged targetTag, after every frame's updates.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace zr {

class LookAt : public Component {
 public:
  Transform* cameraTarget = nullptr;  // found by tag when created
  std::string targetTag = "CameraTarget";

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Handle<GameObject> target_;  // the tagged object may belong to another scene
  bool tracked_ = false;
};

}  // namespace zr

// On the rig camera: the flat menus' backdrop is hidden while the 3D car rig is on screen and
// comes back with the rig camera's leaving, whichever screen turns the camera off.
#pragma once
#include "platform/core/component.h"

namespace zr {

class RigBackdrop : public Component {
 public:
  GameObject* Backdrop = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zr

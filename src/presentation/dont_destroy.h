// Keeps its object across scene loads and asks the device to keep the screen awake.
#pragma once
#include "platform/core/component.h"

namespace zr {

class DontDestroy : public Component {
 protected:
  void Awake() override;
};

}  // namespace zr

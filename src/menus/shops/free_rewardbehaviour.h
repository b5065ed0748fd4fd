// A free-reward button, on the top bar or on the out-of-coins pop-up over the quick boost:
// opens the reward pop-up and remembers where it was opened from.
#pragma once
#include "platform/core/component.h"

namespace zr {

class MenuManager;

class FreeRewardbehaviour : public Component {
 public:
  MenuManager* menumanager = nullptr;
  bool isTopBar = false;

  void Click();

 protected:
  void Awake() override;
};

}  // namespace zr

// Holds the menu manager for the exit screen's ad slot; it has no behaviour of its own.
#pragma once
#include "platform/core/component.h"

namespace zr {

class MenuManager;

class AdOnExit : public Component {
 public:
  MenuManager* menuManager = nullptr;
};

}  // namespace zr

// The object named "CreditManager": the stand-alone car lock tells it after a purchase. It keeps
// nothing of its own; the balances live in the profile.
#pragma once
#include "platform/core/component.h"

namespace zr {

class CreditManager : public Component {
 public:
  static constexpr const char* kObjectName = "CreditManager";

  void UpdateCredits() {}
};

}  // namespace zr

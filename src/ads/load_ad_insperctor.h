// A button that opens the ad network's inspector, a diagnostic screen.
#pragma once
#include "platform/core/component.h"

namespace zr {

class AddManager;

class LoadAdInsperctor : public Component {
 public:
  AddManager* adManager = nullptr;

  // The button's click.
  void OnClick();

 protected:
  void Start() override;
};

}  // namespace zr

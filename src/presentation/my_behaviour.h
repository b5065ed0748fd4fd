// Panel switcher: shows its contents when active; the Display/Disable operations hide them, may
// show another panel, and switch the panel itself off 0.1 s later.
#pragma once
#include "platform/core/component.h"

namespace zr {

class MyBehaviour : public Component {
 public:
  GameObject* ContentsToHide = nullptr;  // scene data only; no operation uses it
  GameObject* MyContentsToDisplay = nullptr;
  GameObject* MyContents = nullptr;
  bool isToDisplay = false;

  void DisplayContents();
  void DisplayContents(GameObject* displayobject);
  void DisableMenu();

  static constexpr float kCloseDelay = 0.1f;

 protected:
  void OnEnable() override;

 private:
  Routine CloseRoutine();
};

}  // namespace zr

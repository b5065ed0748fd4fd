// "SaveWarning": a strip along the bottom of every screen, shown while progress is not reaching
// the save file (read-only, locked, memory only, failing commits), with what the store says.
#pragma once
#include "platform/core/component.h"

namespace zr {

class GameObject;
class Scene;
class UILabel;

class SaveWarning : public Component {
 public:
  static constexpr const char* kObjectName = "SaveWarning";

  GameObject* Strip = nullptr;
  UILabel* Text = nullptr;

 protected:
  void Start() override { Update(); }
  void Update() override;
};

void BuildSaveWarning(Scene& scene);

}  // namespace zr

// A badge that tells a rewarded video is ready, rechecked every 3.1 seconds while active.
#pragma once
#include "platform/core/component.h"

namespace zr {

class AddManager;
class GameObject;

class CheckAds : public Component {
 public:
  static constexpr float kRecheckSeconds = 3.1f;

  AddManager* adManager = nullptr;
  GameObject* NotifyVideo = nullptr;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  Routine Recheck();
  void Check();
  bool started_ = false;
};

}  // namespace zr

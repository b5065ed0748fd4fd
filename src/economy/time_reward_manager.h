// A menu screen's link to the timed reward: hands the reward timer this screen's blocker, itself
// and the paying profile, opens the reward menu once per run, and mirrors the countdown.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace zr {

class GameData;
class GameObject;
class RewardTimer;
class UILabel;

class TimeRewardManager : public Component {
 public:
  Handle<RewardTimer> rewardTimer;  // found on "RewardSystem" when unset
  std::string timer;
  UILabel* StatusTimerLabel = nullptr;
  GameObject* Blocker = nullptr;
  UILabel* CheckLabel = nullptr;
  bool Available = false;
  bool MiniTimer = false;
  // Handed on to the long-lived timer, so held weakly: `gameData.handle<GameData>()`.
  Handle<GameData> creditManager;

  // The status button: opens the reward menu.
  void ShowStatus();
  // Captions set by the timer; a mini timer never says the reward is ready.
  void ToClaim();
  void ToReset();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace zr

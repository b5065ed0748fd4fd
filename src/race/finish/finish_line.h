// The finish trigger: decides the winner, brakes both cars, stops the clock and, four seconds
// later, opens the summary (or ends the tutorial race). With camTrigger set it is the trigger
// before the finish that only switches to the finish camera.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class AddManager;
class AudioClip;
class CarActivator;
class EnemyMeterScript;
class GameObject;
class MeterScript;
class RaceTimer;
class RewardTimer;
class UISprite;

class FinishLine : public Component {
 public:
  GameObject* FinishCam = nullptr;
  GameObject* Player = nullptr;
  MeterScript* myMeter = nullptr;
  EnemyMeterScript* EnemyMeter = nullptr;
  float MeterSpeed = 0.0f;
  std::string RaceResult = "NoResult";
  bool win = false;
  std::shared_ptr<const AudioClip> WinClip;
  std::shared_ptr<const AudioClip> LoseClip;
  std::shared_ptr<const AudioClip> triggerClip;
  bool camTrigger = false;
  GameObject* CamPivot = nullptr;
  std::vector<GameObject*> UIContents;
  int myPos = 0;
  UISprite* EnemyFill = nullptr;
  UISprite* PlayerFill = nullptr;
  int StylePoints = 0;
  GameObject* FinishBackground = nullptr;
  GameObject* WinSprite = nullptr;
  GameObject* LoseSprite = nullptr;
  GameObject* GameStats = nullptr;
  GameObject* StatsCam = nullptr;
  RaceTimer* Timer = nullptr;

 private:
  AddManager* adManager = nullptr;

 public:
  float AdDelay = 0.0f;
  GameObject* PauseButton = nullptr;
  CarActivator* PlayerActivator = nullptr;
  RewardTimer* rewardTimer = nullptr;

  // Also invoked by name ("GetPos", int).
  void GetPos(int pos);

  Routine HideMeter();
  Routine ShowAd();
  Routine WinSound();
  Routine DelayStats();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(const TriggerContact& contact) override;

 private:
  void SwitchToFinishCamera();
  void PlayerCrossed();
  void OpponentCrossed(GameObject* car);
};

}  // namespace zr

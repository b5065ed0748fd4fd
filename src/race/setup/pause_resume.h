// The race's pause button and pause menu: freezes the game and shows an interstitial, resumes,
// or leaves the race for the menu scene. One instance is the pause button, one the resume button.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace zr {

class AddManager;
class GameObject;
class RewardTimer;

class PauseResume : public Component {
 public:
  bool isPauseButton = false;
  GameObject* PauseMenu = nullptr;
  GameObject* Prompt = nullptr;

 private:
  bool isPause = false;

 public:
  std::vector<GameObject*> Contents;
  bool isGameEnd = false;

 private:
  AddManager* adManager = nullptr;

 public:
  RewardTimer* rewardTimer = nullptr;

  // The click of this object's own button (connected in Awake when the object has a UIButton).
  void OnClick();
  void PauseGame();
  void ResumeGame();
  void MainMenu();
  void Yes_MainMenu();
  void No_MainMenu();

  bool isPausedValue() const { return isPause; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace zr

// The display of one criminal slot: its portrait, reward and one of four state objects (busted,
// chase now, not open, waiting with the remaining wait ticking on its label).
#pragma once

#include "platform/core/component.h"

namespace zr {

class CriminalDetails;
class GameObject;
class UILabel;
class UISprite;

class CriminalDataSetter : public Component {
 public:
  CriminalDetails* myDetailsFethcer = nullptr;
  bool isBusted = false;
  bool isAvailable = false;
  bool isTimer = false;
  GameObject* MyBusted = nullptr;
  GameObject* MyChasenow = nullptr;
  GameObject* MyNotAvailable = nullptr;
  GameObject* MyTimer = nullptr;
  UILabel* myTimerLabel = nullptr;
  UISprite* myAvtar = nullptr;
  UILabel* myReward = nullptr;
  bool countdown = false;

  void ShowData();

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  Routine ReadTimer();
};

}  // namespace zr

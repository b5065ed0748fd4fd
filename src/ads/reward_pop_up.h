// What the ad manager needs of the reward pop-up, which lives above it in the menus: after a
// watched video is paid, the pop-up on the object "VideoAddViewPopUp" reopens and shows what
// was collected.
#pragma once
#include "platform/core/component.h"

namespace zr {

class RewardPopUp : public Component {
 public:
  static constexpr const char* kObjectName = "VideoAddViewPopUp";

  // Redraws the offers from the videos' availability.
  virtual void ShowContent() = 0;
  virtual void ShowRewardCollected(bool isGold, int Coins) = 0;
  virtual void ShowTokenCollected(int Coins) = 0;
};

}  // namespace zr

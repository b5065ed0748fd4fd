// The quick-boost offer's buy button: for its gold price, the next boss races run under the power
// boost ("P_PowerBonus"); short of gold, the out-of-coins pop-up leads to the free rewards.
#pragma once
#include "platform/core/component.h"

namespace zr {

class GameData;
class GameObject;
class MenuManager;

class QuickBoostButtonBehaviour : public Component {
 public:
  GameData* datamanager = nullptr;
  MenuManager* menumanager = nullptr;
  GameObject* MyRootParent = nullptr;  // the offer panel, closed through its MyBehaviour
  int MyGoldCOins = 0;
  int MyRacesPowerUp = 0;

  void Click();
  void QuickbootPressed();

 protected:
  void Awake() override;
};

}  // namespace zr

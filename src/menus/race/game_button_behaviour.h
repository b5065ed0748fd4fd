// A button of the main menu or the race menu that opens a screen or a race sub-menu, by the
// kind it is configured with.
#pragma once
#include "platform/core/component.h"

namespace zr {

class GameObject;
class MenuManager;
class RaceMenuBehaviour;

class GameButtonBehaviour : public Component {
 public:
  enum class MyButton {
    PurchaseCar = 0,
    Cutomize = 1,
    MyCar = 2,
    Upgrade = 3,
    Race = 4,
    BossRace = 5,
    MostWanted = 6,
    QuickBoost = 7,
    RankingRace = 8,
    StreetRace = 9
  };

  MenuManager* menumanager = nullptr;  // found by the tag "MenuManager" when left unset
  MyButton mybutton = MyButton::Race;
  GameObject* MyRtPrnt_MainMen = nullptr;
  RaceMenuBehaviour* racemenu = nullptr;
  GameObject* TopTimer = nullptr;

  // The click: wired to the button on the same object when the component is created.
  void OnClick();
  // Hides the race menu's four difficulty markers.
  void Disable_MenuDifficulity();

 protected:
  void Awake() override;

 private:
  GameObject* tempGO = nullptr;
};

}  // namespace zr

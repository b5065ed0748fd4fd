// The menu scene's back buttons. A screen's button steps back to the screen it came from
// (`BackButtonBehaviour`, by the screen's `IndexState` and where it was opened from); a pop-up's
// closes only its panel (`SimpleBackButton`); `CloseButton` closes any panel, or quits.
#pragma once
#include "menus/menu_manager.h"
#include "platform/core/component.h"

namespace zr {

class GameObject;

class BackButtonBehaviour : public Component {
 public:
  MenuManager* menumanager = nullptr;
  IndexState indexState = IndexState::atRaceMenu;
  GameObject* TopTimer = nullptr;

  void Click();

 protected:
  void Awake() override;

 private:
  void BackToShowroom(bool hideUpgrades);
  void BackToGarage();
  void CustomizeBack();
};

class SimpleBackButton : public Component {
 public:
  GameObject* MyRootParent = nullptr;
  bool isPopUp = false;
  GameObject* tempGO = nullptr;
  MenuManager* menumanager = nullptr;

  void Click();

 protected:
  void Awake() override;
  void OnEnable() override;
};

class CloseButton : public Component {
 public:
  GameObject* myMain = nullptr;
  bool isQuit = false;
  bool isPrestige = false;
  GameObject* CarSeriesMain = nullptr;
  bool isConnect = false;
  GameObject* PreviousMenu = nullptr;
  GameObject* SetupMultiplayer = nullptr;
  bool hasReverseAnim = false;
  bool hasPreviousMenu = false;

  void Click();

 protected:
  void Awake() override;
};

}  // namespace zr

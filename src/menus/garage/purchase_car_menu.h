// The showroom: browses the whole catalogue on the 3D rig with each car's price in silver, gold
// or tokens, and sells cars through the profile. Also carries the car screens' shared buttons.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class AudioManager;
class CarSpecs;
class CarsManager;
class GameData;
class MenuManager;
class MyBehaviour;
class UILabel;

class PurchaseCarMenu : public Component {
 public:
  enum class MyMenu { PurchaseCar = 0, Garage = 1 };

  MyBehaviour* MyParent = nullptr;
  MenuManager* menumanager = nullptr;
  CarsManager* carmanager = nullptr;
  AudioManager* audiomanager = nullptr;
  GameObject* BackgroundSprites = nullptr;
  UILabel* CarName_Label = nullptr;
  UILabel* CarScore_Label = nullptr;
  UILabel* CarPower_Label = nullptr;
  UILabel* CarWeight_Label = nullptr;
  UILabel* CarGrip_Label = nullptr;
  UILabel* CarGear_Label = nullptr;
  UILabel* Price = nullptr;
  UILabel* CarTokens = nullptr;
  UILabel* Gold = nullptr;
  int OnscreenCarId = 0;
  std::string CarName;
  GameObject* OnScreenCar = nullptr;
  GameObject* PurchaseButton = nullptr;
  GameObject* Pro_PurchaseButton = nullptr;
  GameObject* OwnedButton = nullptr;
  UILabel* CarLevel_Label = nullptr;
  MyMenu mymenu = MyMenu::PurchaseCar;

 private:
  bool carfound = false;

 public:
  int SelectedCarId = 0;
  GameObject* SelectCarButton = nullptr;
  GameObject* SelectedCarButton = nullptr;
  GameObject* CustomizeCarButton = nullptr;
  UILabel* season = nullptr;
  GameData* datamanager = nullptr;
  std::vector<glm::vec4> Colors;
  GameObject* CustomizationMenu = nullptr;
  GameObject* CarShowCaseMenu = nullptr;
  GameObject* CarUpgradesMenu = nullptr;
  GameObject* GarageMenu = nullptr;
  GameObject* MenuButtons = nullptr;
  std::vector<GameObject*> Car_details;
  GameObject* myCarDetails = nullptr;
  GameObject* CarChangeButtons = nullptr;
  // Scene data beside the design's: the tokens' buy button, shown with the price buttons.
  GameObject* TokenPurchaseButton = nullptr;

  void ShowRoom_Menu();
  void ShowCar(int ID);
  void ShowCarVisuals(int) {}  // the showroom keeps each model's look as it is
  void NextCar() { Step(+1); }
  void PrevCar() { Step(-1); }
  void PurchaseCar();
  void PurchaseCarWithTokens();
  void SelectCar();
  void CutomizeCar();
  void ShowCustomizationMenu();
  void ShowUpgradesMenu();

 private:
  void Step(int direction);
  CarSpecs* Record(int id) const;
  // After a paid purchase: the coin sound, and the car shown again as owned.
  void Bought();
  void OutOfCoins();
};

}  // namespace zr

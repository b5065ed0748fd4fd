// The garage: browses the cars the player owns on the 3D rig, makes the shown car the current
// car, and leads on to paint and vinyls and to upgrades.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class AudioManager;
class CarCustomizeMenu;
class CarSpecs;
class CarsManager;
class GameData;
class MenuManager;
class MyBehaviour;
class UILabel;

class GarageMenu : public Component {
 public:
  MyBehaviour* MyParent = nullptr;
  MenuManager* menumanager = nullptr;
  CarsManager* carmanager = nullptr;
  AudioManager* audiomanager = nullptr;
  CarCustomizeMenu* customizationmenu = nullptr;
  GameObject* BackgroundSprites = nullptr;
  UILabel* CarName_Label = nullptr;
  UILabel* CarScore_Label = nullptr;
  UILabel* CarPower_Label = nullptr;
  UILabel* CarWeight_Label = nullptr;
  UILabel* CarGrip_Label = nullptr;
  UILabel* CarGear_Label = nullptr;
  UILabel* Price = nullptr;
  int OnscreenCarId = 0;
  std::string CarName;
  GameObject* OnScreenCar = nullptr;
  GameObject* PurchaseButton = nullptr;
  GameObject* Pro_PurchaseButton = nullptr;
  GameObject* OwnedButton = nullptr;
  UILabel* CarLevel_Label = nullptr;

 private:
  bool carfound = false;

 public:
  int SelectedCarId = 0;
  GameObject* SelectCarButton = nullptr;
  GameObject* SelectedCarButton = nullptr;
  GameObject* CustomizeCarButton = nullptr;
  UILabel* season = nullptr;
  GameData* datamanager = nullptr;
  std::vector<glm::vec4> Colors;  // the one palette of paint and vinyl colours
  GameObject* CustomizationMenu = nullptr;
  GameObject* CarShowCaseMenu = nullptr;
  GameObject* CarUpgradesMenu = nullptr;
  GameObject* MenuButtons = nullptr;
  GameObject* myCarDetails = nullptr;

  void ShowGarageMenu();
  void ShowCar(int ID);
  void ShowCarVisuals(int ID);
  void NextCar() { Step(+1); }
  void PrevCar() { Step(-1); }
  void SelectCar();
  void CutomizeCar();
  void ShowCustomizationMenu();
  void ShowUpgradesMenu();

 private:
  // Walks one id at a time to the next owned car; one full round finds the shown car again at
  // worst, so a catalogue without another owned car leaves the screen as it is.
  void Step(int direction);
  CarSpecs* Record(int id) const;
};

// Shared by the garage and the showroom.
namespace garage {

// Shows only the model of car `id` (none for an id outside the catalogue).
void ShowModel(CarsManager& catalogue, int id);
// The labels every car screen shows for a car.
struct CarLabels {
  UILabel* name = nullptr;
  UILabel* score = nullptr;
  UILabel* power = nullptr;
  UILabel* weight = nullptr;
  UILabel* grip = nullptr;
  UILabel* gear = nullptr;
  UILabel* level = nullptr;  // the car's level ("season")
  UILabel* engineClass = nullptr;
};
void FillLabels(const CarLabels& labels, const CarSpecs& car);
// Makes the car the current one and lets the profile and the top bar follow.
void MakeCurrent(CarsManager& catalogue, GameData* profile, MenuManager* menus, int id);
void SetActive(GameObject* object, bool active);

}  // namespace garage
}  // namespace zr

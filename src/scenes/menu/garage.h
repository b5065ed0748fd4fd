// The garage and the showroom: their panels under the car screens' root `CarsMenu` (which
// carries the showroom component), the shared car card and buttons, the out-of-coins message,
// and the 3D car rig they show the cars on: every catalogue car's model on a turntable under
// `Rig_Cam`, lit and reflecting like a race car.
#pragma once
#include <vector>

namespace zr {

class CarTurntable;
class GameObject;
class GarageMenu;
class MenuManager;
class PurchaseCarMenu;
class Scene;
struct GameContent;
struct MenuRig;
struct ProfileObjects;

struct GarageScreen {
  GameObject* GarageMenu = nullptr;  // the garage panel
  GameObject* GarageMenuChild = nullptr;
  GameObject* CarShowCaseMenu = nullptr;
  GameObject* MenuButtons = nullptr;
  GameObject* myCarDetails = nullptr;
  GameObject* CarChangeButtons = nullptr;
  std::vector<GameObject*> Car_details;
  GameObject* Rig_Cam = nullptr;
  GameObject* OutOfCoinsMessage = nullptr;
  zr::GarageMenu* garage = nullptr;
  PurchaseCarMenu* showroom = nullptr;
  CarTurntable* turntable = nullptr;
};

struct GarageInputs {
  Scene* scene = nullptr;
  const GameContent* content = nullptr;
  const ProfileObjects* profile = nullptr;
  MenuManager* manager = nullptr;  // may be null in a test fixture
  GameObject* carsMenu = nullptr;  // `CarsMenu`: the root the panels go under; gets the showroom component
  // The menu manager's `Rig_Cam`; one is made when none is given.
  GameObject* rigCam = nullptr;
  GameObject* backgroundSprites = nullptr;  // the flat menus' backdrop the car screens hide
  GameObject* outOfCoinsPopUp = nullptr;    // its shell; the message goes inside
  // The paint and upgrade screens, when they exist already (else set the fields later).
  GameObject* customizationMenu = nullptr;
  GameObject* carUpgradesMenu = nullptr;
};

GarageScreen BuildGarageScreens(const GarageInputs& in);
// The same from the menu scene's rig; the roots it makes are stored back in the rig.
GarageScreen BuildGarageScreens(MenuRig& rig);

// Wires the screens built after the garage: the paint and upgrade screens.
void WireGarageScreens(GarageScreen& screen, GameObject* customizationMenu, GameObject* carUpgradesMenu);

}  // namespace zr

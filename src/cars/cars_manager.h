// The car catalogue of the menu scene, on the object tagged "CarManager": the ordered car records
// and their models, the player's current car and the count of owned cars.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class CarSpecs;
class GameData;
class GameObject;
class MenuManager;

class CarsManager : public Component {
 public:
  static constexpr const char* kTag = "CarManager";
  // The top bar's operation that reloads the current car and the balances.
  static constexpr const char* kTopBarReload = "ReadUserData";

  GameData* datamanager = nullptr;
  MenuManager* menumanager = nullptr;
  std::vector<CarSpecs*> cars_specs;  // index = car id
  std::vector<GameObject*> Cars;      // the models, same order
  int C_CarID = 0;
  int C_CarScore = 0;
  std::string C_CarName;
  GameObject* C_Car = nullptr;
  int PurchasedCars = 0;
  // The object carrying the top bar (the menu manager's TopBar); it is sent kTopBarReload.
  GameObject* topbar = nullptr;

  // Reloads the current car from the store, recounts owned cars and refreshes the top bar.
  void ReadData();
  void UpdateCar(int CarID);
  int CollectedCar();
  // Hides every model; a screen then shows the one it wants.
  void Dis_Cars();

  // The record of the current car, or null for an empty catalogue.
  CarSpecs* CurrentCar() const;

 protected:
  void OnEnable() override;

 private:
  int warnedCarId_ = 0;  // the out-of-range stored id last warned about (0 is always valid)
};

}  // namespace zr

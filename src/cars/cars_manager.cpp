/*
 * Tracks which car is current and how many are owned. UpdateCar stores the choice and then runs
 * ReadData, which checks the stored id, copies that car's name and score, recounts the owned cars
 * and finally notifies the top bar. Score and count come from the car records in memory, so those
 * must be loaded first to be up to date.
 */
#include "cars/cars_manager.h"

#include <cstddef>

#include "cars/car_specs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {

void CarsManager::OnEnable() { ReadData(); }

CarSpecs* CarsManager::CurrentCar() const {
  if (C_CarID < 0 || static_cast<std::size_t>(C_CarID) >= cars_specs.size()) return nullptr;
  return cars_specs[static_cast<std::size_t>(C_CarID)];
}

void CarsManager::ReadData() {
  const int stored = saved::ReadInt(engine().prefs(), keys::PlayerCarId, 0);
  C_CarID = stored;
  if (stored < 0 || static_cast<std::size_t>(stored) >= cars_specs.size()) {
    // The stored id is left for the next car selection to replace.
    if (stored != warnedCarId_ && !cars_specs.empty())
      Log::Warn("current car ", stored, " is outside the catalogue of ", cars_specs.size(), " cars; car 0 stands in");
    // Remembering the id keeps repeated reloads from warning again about the same bad value; a
    // valid id resets it, so that value can warn once more later.
    warnedCarId_ = stored;
    C_CarID = 0;
  } else {
    warnedCarId_ = 0;
  }
  if (const CarSpecs* car = CurrentCar()) {
    C_CarName = car->myName;
    C_CarScore = car->C_Car_Score;
  }
  PurchasedCars = CollectedCar();
  // Called straight on its components, as a direct call would: a hidden top bar still follows.
  if (topbar)
    for (const auto& c : topbar->components()) c->Receive(kTopBarReload, {});
}

void CarsManager::UpdateCar(int CarID) {
  if (CarID < 0 || static_cast<std::size_t>(CarID) >= cars_specs.size()) {
    Log::Warn("no car ", CarID, " in the catalogue of ", cars_specs.size(), " cars to select");
    return;
  }
  const CarSpecs& car = *cars_specs[static_cast<std::size_t>(CarID)];
  PrefStore& store = engine().prefs();
  // The store is written first because ReadData takes the current car from it.
  store.SetInt(keys::PlayerCarId, CarID);
  store.SetString(keys::PlayerCarName, car.CarName);
  store.SetInt(keys::CarScore, car.C_Car_Score);
  ReadData();
}

int CarsManager::CollectedCar() {
  int owned = 0;
  for (const CarSpecs* car : cars_specs)
    if (car && car->isPurchased) ++owned;
  PurchasedCars = owned;
  return owned;
}

void CarsManager::Dis_Cars() {
  for (GameObject* model : Cars)
    if (model) model->SetActive(false);
}

}  // namespace zr

/*
 * Stores the car handed over last, whether by a direct call or by a message naming it.
 */
#include "race/setup/activated_car.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr {

void ActivatedCar::GetCar(GameObject* Car) { ActiveCar = Car; }

void ActivatedCar::Awake() {
  On("GetCar", [this](const MessageArg& arg) {
    const auto* name = std::get_if<std::string>(&arg);
    if (!name) {
      Log::Warn("ActivatedCar: GetCar needs the car object's name");
      return;
    }
    GameObject* car = engine().Find(*name);
    // An unknown name still reaches GetCar as null and clears the car held before.
    if (!car) Log::Warn("ActivatedCar: no object named ", *name);
    GetCar(car);
  });
}

}  // namespace zr

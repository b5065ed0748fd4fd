// Finds a race car's component: on the object with the car's tag, else on the car its activator
// switched on.
#pragma once
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "race/setup/car_activator.h"

namespace zr {

template <class T>
T* FindCarComponent(Engine& engine, std::string_view tag, const CarActivator* activator) {
  if (GameObject* tagged = engine.FindWithTag(tag))
    if (T* found = tagged->GetComponent<T>()) return found;
  return activator && activator->ActivatedCar ? activator->ActivatedCar->GetComponent<T>() : nullptr;
}

}  // namespace zr

// Holder on an activator's object that remembers which car model the activator switched on, so
// race components can fall back to it when no car carries the expected tag.
#pragma once
#include "platform/core/component.h"

namespace zr {

class GameObject;

class ActivatedCar : public Component {
 public:
  GameObject* ActiveCar = nullptr;

  // Called directly by the activator on its own object. Also reachable by name ("GetCar") with
  // the car object's name as text argument; the name is looked up in the loaded scenes, so the
  // direct call is the one to use when player and opponent models share names.
  void GetCar(GameObject* Car);

 protected:
  void Awake() override;
};

}  // namespace zr

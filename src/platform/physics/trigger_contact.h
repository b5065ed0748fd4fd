// What a trigger learns when another object's collider enters it.
#pragma once
#include <string>

namespace zr {

class BoxCollider;
class GameObject;

struct TriggerContact {
  BoxCollider* collider = nullptr;  // the collider that entered
  std::string tag;                  // tag of the object holding that collider
  GameObject* root = nullptr;       // root of that collider's object tree (the car)
  BoxCollider* trigger = nullptr;   // the trigger it entered
};

}  // namespace zr

// What both race cars do the same way: the wheels' "WheelRotate" and the body's clips, and the
// top speed of the current gear.
#pragma once
#include <vector>

namespace zr {

class GameObject;

namespace car_clips {

void SetWheelSpeed(const std::vector<GameObject*>& wheels, float speed);
// Plays every wheel's clip at `speed`.
void PlayWheels(const std::vector<GameObject*>& wheels, float speed);
void StopWheels(const std::vector<GameObject*>& wheels);
// Plays `clip` of the body object's animation at `speed`; nothing when it has no such clip.
void PlayBody(GameObject* body, const char* clip, float speed);

}  // namespace car_clips

// The gear's entry of `gearSpeed` (gear g is entry g - 1). Past the table a car stays in its top
// gear; below gear 1 it is not in gear (0). The first time a car asks outside the table it warns.
int GearTopSpeed(const std::vector<int>& gearSpeed, int gear, GameObject& car, bool& warned);

namespace car_clips {

}  // namespace car_clips
}  // namespace zr

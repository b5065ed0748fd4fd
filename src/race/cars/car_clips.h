// The clips both race cars drive the same way: the wheels' "WheelRotate" and the body's clips.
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
}  // namespace zr

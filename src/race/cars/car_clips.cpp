#include "race/cars/car_clips.h"

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"

namespace zr::car_clips {
namespace {

constexpr const char* kWheelClip = "WheelRotate";

Animation* AnimationOf(GameObject* o) { return o ? o->GetComponent<Animation>() : nullptr; }

}  // namespace

void SetWheelSpeed(const std::vector<GameObject*>& wheels, float speed) {
  for (GameObject* wheel : wheels) {
    Animation* anim = AnimationOf(wheel);
    if (AnimationState* state = anim ? anim->GetState(kWheelClip) : nullptr) state->speed = speed;
  }
}

void PlayWheels(const std::vector<GameObject*>& wheels, float speed) {
  SetWheelSpeed(wheels, speed);
  for (GameObject* wheel : wheels)
    if (Animation* anim = AnimationOf(wheel)) anim->Play(kWheelClip);
}

void StopWheels(const std::vector<GameObject*>& wheels) {
  for (GameObject* wheel : wheels)
    if (Animation* anim = AnimationOf(wheel)) anim->Stop(kWheelClip);
}

void PlayBody(GameObject* body, const char* clip, float speed) {
  Animation* anim = AnimationOf(body);
  AnimationState* state = anim ? anim->GetState(clip) : nullptr;
  if (!state) return;
  state->speed = speed;
  anim->Play(clip);
}

}  // namespace zr::car_clips

/*
 * Drives the cars' animation clips and looks up a gear's top speed. A clip's speed is set on its
 * state before Play, so it starts at the right rate, and objects that are null or have no
 * Animation are passed over.
 */
#include "race/cars/car_clips.h"

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr::car_clips {
namespace {

constexpr const char* kWheelClip = "WheelRotate";

Animation* AnimationOf(GameObject* o) { return o ? o->GetComponent<Animation>() : nullptr; }

}  // namespace

void SetWheelSpeed(const std::vector<GameObject*>& wheels, float speed) {
  for (GameObject* wheel : wheels) {
    Animation* anim = AnimationOf(wheel);
    // Speed belongs to the clip's state, so this neither starts nor stops a wheel.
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

namespace zr {

int GearTopSpeed(const std::vector<int>& gearSpeed, int gear, GameObject& car, bool& warned) {
  const int count = static_cast<int>(gearSpeed.size());
  // With speeds 10, 20 and 30, gear 2 gives 20, gear 5 gives 30 and gear 0 gives 0.
  if (gear >= 1 && gear <= count) return gearSpeed[static_cast<size_t>(gear - 1)];
  if (!warned) {
    Log::Warn("race car '", car.name(), "': gear ", gear, " is outside its ", count, " gear speeds; ",
              count > 0 && gear > count ? "using the top gear" : "standing still");
    // The flag is the caller's, so it must outlive the call to keep the warning from repeating.
    warned = true;
  }
  return count > 0 && gear > count ? gearSpeed.back() : 0;
}

}  // namespace zr

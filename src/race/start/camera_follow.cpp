/*
 * Measures its offset from the car on every enable, then closes part of the remaining gap in each
 * LateUpdate.
 */
#include "race/start/camera_follow.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace zr {

void CameraFollow::OnEnable() {
  GameObject* car = engine().FindWithTag("Player");
  target_ = car ? car->handle() : Handle<GameObject>();
  if (car) offset_ = transform().position() - car->transform().position();
}

void CameraFollow::LateUpdate() {
  GameObject* car = target_.get();
  if (!car) return;
  const glm::vec3 goal = car->transform().position() + offset_;
  // Frame-rate independent easing toward the goal.
  const float t = 1.0f - std::exp(-smoothing * time().deltaTime);
  // With smoothing 6 and a 1/60 s frame, t is 1 - e^-0.1, about 0.095.
  transform().SetPosition(glm::mix(transform().position(), goal, t));
}

}  // namespace zr

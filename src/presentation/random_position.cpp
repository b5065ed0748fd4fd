/*
 * Start draws one phase per axis, and Update adds a small sine step to the current position each
 * frame.
 */
#include "presentation/random_position.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace zr {

void RandomPosition::Start() {
  Random& random = engine().random();
  rangeX = random.Range(0.0f, x);
  // The axis's own size bounds its phase: with y = 2, rangeY lies between 0 and 2 radians.
  rangeY = random.Range(0.0f, y);
  rangeZ = random.Range(0.0f, z);
}

void RandomPosition::Update() {
  const float t = static_cast<float>(time().time);
  const float dt = time().deltaTime;
  const glm::vec3 step(x * dt * std::sin(t + rangeX), y * dt * std::sin(t + rangeY), z * dt * std::sin(t + rangeZ));
  transform().SetPosition(transform().position() + step * dt);
}

}  // namespace zr

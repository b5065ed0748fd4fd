// Frame and game time as components read them.
#pragma once
#include <cstdint>

namespace zr {

struct Time {
  float deltaTime = 0.0f;          // scaled; inside FixedUpdate it is the fixed step
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;          // 0 freezes fixed steps, scaled waits and animation
  double time = 0.0;               // scaled game time since start
  double fixedTime = 0.0;          // game time of the last fixed step
  double unscaledTime = 0.0;       // unscaled time since start
  double realtimeSinceStartup = 0.0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace zr

// One fixed step of a race car's motion, read the same way in the race and in a re-run.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/transform.h"
#include "race/analysis/race_run.h"

namespace zr::analysis {

// The `step`-th fixed step's time since the signal. Frames and steps share 1/300 s, so the lag
// of the signal's frame behind its last step is a whole number of those: rounding it off keeps
// the time free of the drift a long-running clock has gathered.
inline float StepTime(int step, double dt, double signalTime, double lastStepTime) {
  const double lag = std::round((signalTime - lastStepTime) * 300.0) / 300.0;
  return static_cast<float>(step * dt - lag);
}

template <class Car>
CarSample SampleCar(Car& c, const CarSetup& s, const std::vector<CarSample>& before, float t, float dt) {
  CarSample out;
  out.t = t;
  out.distance = glm::dot(c.transform().position() - s.start, s.forward);
  out.speed = before.empty() ? 0.0f : (out.distance - before.back().distance) / dt;
  const int count = static_cast<int>(c.GearSpeed.size());
  const int gear = std::clamp(c.currentgear, 0, count);
  const float top = gear >= 1 ? static_cast<float>(c.GearSpeed[static_cast<size_t>(gear - 1)]) : 0.0f;
  const float share = top > 0.0f ? std::clamp(c.currentSpeed / top, 0.0f, 1.0f) : 0.0f;
  out.rpm = kIdleRpm + (kRedlineRpm - kIdleRpm) * share;
  out.gear = c.currentgear;
  out.braking = c.isHandbrake;
  return out;
}

}  // namespace zr::analysis

/*
 * A coroutine picks the next intensity at intervals, and Update copies it to the Light.
 */
#include "presentation/light_flicker.h"

#include "platform/core/engine.h"
#include "platform/render/light.h"

namespace zr {

void LightFlicker::Start() { StartRoutine(FlickerRoutine()); }

Routine LightFlicker::FlickerRoutine() {
  for (;;) {
    // With a base of 2 and factors 0.4 to 1, results lie between 0.8 and 2.
    newIntensity = originalIntensity * engine().random().Range(minIntensity, maxIntensity);
    co_await WaitForSeconds(engine().random().Range(minFlickerTime, maxFlickerTime));
  }
}

void LightFlicker::Update() {
  if (Light* light = GetComponent<Light>()) light->intensity = newIntensity;
}

}  // namespace zr

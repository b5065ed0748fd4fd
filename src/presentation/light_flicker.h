// Flickers the Light on its object: a new random intensity at random short intervals.
#pragma once
#include "platform/core/component.h"

namespace zr {

class LightFlicker : public Component {
 private:
  float originalIntensity = 0.0f;
  float newIntensity = 0.0f;

 public:
  float minFlickerTime = 0.1f;
  float maxFlickerTime = 0.06f;
  float minIntensity = 0.4f;
  float maxIntensity = 1.0f;

  // The base the random factor scales; never set by the component itself (scene data).
  void SetOriginalIntensity(float intensity) { originalIntensity = intensity; }
  float newIntensityValue() const { return newIntensity; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine FlickerRoutine();
};

}  // namespace zr

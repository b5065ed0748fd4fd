/*
 * Start applies the sharp cubemap; the first FixedUpdate with isMove set swaps in the moving look,
 * guarded by once.
 */
#include "presentation/scroll_car_env.h"

#include "platform/core/time.h"
#include "platform/render/material.h"

namespace zr {

void ScrollCarEnv::Start() {
  if (CarBody) CarBody->SetCubemap(kCube, Miami_Cube);
}

void ScrollCarEnv::FixedUpdate() {
  if (!isMove) return;
  if (!once) {
    if (CarBody) {
      CarBody->SetTexture(kEnvSide, SideTex);
      CarBody->SetTexture(kEnvTop, TopTex);
      CarBody->SetCubemap(kCube, Miami_Blur);
    }
    once = true;
  }
  // At speed 2, a 0.02 s step adds 0.04, or -0.04 when flipped.
  timer += time().deltaTime * (flipDirection ? -speed : speed);
  if (CarBody) CarBody->SetFloat(kEnvTimer, timer);
}

void ScrollCarEnv::NoTex() {
  if (!CarBody) return;
  // once stays set, so FixedUpdate does not bring the strips back.
  CarBody->SetTexture(kEnvSide, {});
  CarBody->SetTexture(kEnvTop, {});
}

}  // namespace zr

/*
 * Adds held keys and a pointer drag into one yaw per frame and writes it to Target as a turn about
 * the vertical axis. A drag follows one pointer id until the area is released or that pointer no
 * longer has a position.
 */
#include "menus/garage/car_turntable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace zr {

void CarTurntable::Update() {
  Input& input = engine().Get<Input>();
  const float dt = engine().time().deltaTime;
  float turn = 0.0f;
  for (const char* key : kLeftKeys)
    if (input.GetKey(key)) turn -= 1.0f;
  for (const char* key : kRightKeys)
    if (input.GetKey(key)) turn += 1.0f;
  // Left and A held together sum to -2 and are clamped to -1, so two keys turn no faster than one.
  yaw += std::clamp(turn, -1.0f, 1.0f) * KeyDegreesPerSecond * dt;

  if (DragArea && DragArea->isPressed()) {
    if (!dragging_) {
      // The area was pressed by a pointer: take the one that stands on it.
      PixelRect rect;
      if (DragArea->TouchRect(rect)) {
        for (int id = 0; id < kMaxPointers && !dragging_; ++id) {
          const auto at = input.PointerPosition(id);
          if (at && rect.Contains(*at)) {
            dragging_ = true;
            pointer_ = id;
            lastX_ = at->x;
          }
        }
      }
    } else if (const auto at = input.PointerPosition(pointer_)) {
      const float screenWidth = engine().Get<UiSystem>().screenSize().x;
      const float scale = screenWidth > 0.0f ? 1280.0f / screenWidth : 1.0f;
      // Scaling takes the screen size out: on a 1920-wide screen, 96 pixels are 64 reference
      // units, or 28.8 degrees at 0.45.
      yaw += (at->x - lastX_) * scale * DegreesPerReferenceUnit;
      lastX_ = at->x;
    } else {
      dragging_ = false;
    }
  } else {
    dragging_ = false;
  }
  // The remainder keeps its sign, so -370 becomes -10 and yaw stays between -360 and 360.
  yaw = std::fmod(yaw, 360.0f);
  Apply();
}

void CarTurntable::Apply() {
  if (Target) Target->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace zr

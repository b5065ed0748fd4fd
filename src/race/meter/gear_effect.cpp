/*
 * Plays the first clip on CamTarget's Animation for each of the first maxGear taps on the button
 * beside it, which Awake subscribes to.
 */
#include "race/meter/gear_effect.h"

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_button.h"

namespace zr {

void GearEffect::Awake() {
  UIButton* button = GetComponent<UIButton>();
  if (!button) {
    Log::Warn("GearEffect on '", gameObject().name(), "' has no button to listen to");
    return;
  }
  // The handle is resolved at each click, and the click is ignored if it yields null.
  button->onClick += [self = handle<GearEffect>()] {
    if (GearEffect* g = self.get()) g->OnShiftClicked();
  };
}

void GearEffect::OnShiftClicked() {
  if (currentgear >= maxGear) return;
  if (CamTarget && !anims.empty()) {
    if (Animation* anim = CamTarget->gameObject().GetComponent<Animation>()) {
      if (AnimationState* jolt = anim->GetState(anims[0])) {
        jolt->layer = 1;
        jolt->speed = speed;
        anim->Play(anims[0]);
      }
    }
  }
  // Taps count even when no clip could play.
  ++currentgear;
}

}  // namespace zr

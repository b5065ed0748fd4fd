/*
 * Starts a routine on each enable or AnimateNow call that waits, then plays the named clip at the
 * chosen speed.
 */
#include "presentation/anim_delay.h"

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr {

void AnimDelay::OnEnable() { AnimateNow(); }

void AnimDelay::AnimateNow() { StartRoutine(AnimateRoutine()); }

Routine AnimDelay::AnimateRoutine() {
  co_await WaitForSeconds(myDelay);
  Animation* animation = GetComponent<Animation>();
  // Looked up after the wait, so a clip that becomes available meanwhile is still found.
  AnimationState* state = animation ? animation->GetState(MyAnim) : nullptr;
  if (!state) {
    Log::Warn("AnimDelay on '", gameObject().name(), "': no clip '", MyAnim, "'");
    co_return;
  }
  state->speed = AnimAppearSpeed;
  animation->Play(MyAnim);
}

}  // namespace zr

/*
 * Plays the clip forward on each activation and backward on ReverseAnim, both by setting the speed
 * of its AnimationState. Offme is the shared ending: it waits a time worked out from the clip
 * length, then hides the panel or its Parent.
 */
#include "presentation/new_anim_speed.h"

#include <cmath>

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"

namespace zr {

void NewAnimSpeed::Awake() {
  On("ReverseAnim", [this] { ReverseAnim(); });
}

void NewAnimSpeed::OnEnable() { AnimateNow(); }

void NewAnimSpeed::AnimateNow() { StartRoutine(AnimateNowRoutine()); }
void NewAnimSpeed::Offme() { StartRoutine(OffmeRoutine()); }

AnimationState* NewAnimSpeed::State() const {
  Animation* animation = GetComponent<Animation>();
  AnimationState* state = animation ? animation->GetState(Anim) : nullptr;
  if (!state) Log::Warn("NewAnimSpeed on '", gameObject().name(), "': no clip '", Anim, "'");
  return state;
}

Routine NewAnimSpeed::AnimateNowRoutine() {
  co_await WaitForSeconds(myDelay);
  if (AnimationState* state = State()) {
    state->speed = Speed;
    GetComponent<Animation>()->Play(Anim);
  }
  // Reached even when the clip was not found, so the panel still hides itself.
  if (SelfOff && !StartSelfOff) Offme();
}

void NewAnimSpeed::ReverseAnim() {
  if (AnimationState* state = State()) {
    // With a positive Speed the clip now runs backward, so it has to begin at its end.
    state->SetNormalizedTime(1.0f);
    state->speed = -Speed;
    GetComponent<Animation>()->Play(Anim);
  }
  if (StopBackButton) SetBackButton(false);
  Offme();
}

Routine NewAnimSpeed::OffmeRoutine() {
  const Animation* animation = GetComponent<Animation>();
  const AnimationState* state = animation ? animation->GetState(Anim) : nullptr;
  // A 2 s clip at RevSpeed 2 gives 2 / 2 - 0.01 = 0.99 s. Playback itself uses Speed, so the
  // hiding meets the clip's end only if the two agree. A missing clip counts as length 0.
  const float seconds = (state ? state->length() : 0.0f) / RevSpeed - 0.01f;
  // At RevSpeed 0 the play-out never ends, so the panel never hides.
  if (!std::isfinite(seconds)) co_return;
  co_await WaitForSeconds(seconds);
  if (StopBackButton) SetBackButton(true);
  if (HasParentOff) {
    if (Parent) {
      Parent->SetActive(false);
    } else {
      Log::Warn("NewAnimSpeed on '", gameObject().name(), "': HasParentOff without a Parent");
    }
  } else {
    gameObject().SetActive(false);
  }
}

void NewAnimSpeed::SetBackButton(bool interactable) {
  UIButton* button = BackButton ? BackButton->GetComponent<UIButton>() : nullptr;
  if (!button) {
    Log::Warn("NewAnimSpeed on '", gameObject().name(), "': no back button to ", interactable ? "enable" : "disable");
    return;
  }
  // Switches the UIButton component only; the BackButton object stays active.
  button->SetEnabled(interactable);
}

}  // namespace zr

/*
 * Runs a panel's clip on timed routines: a delayed play-in on each enable, an optional hide when
 * it should have ended, and a fast reverse that hides the object. The hides go by computed or
 * fixed times, not by asking the animation whether it has finished.
 */
#include "presentation/anim_speed.h"

#include <cmath>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr {

void AnimSpeed::Awake() {
  On("ReverseAnim", [this] { ReverseAnim(); });
}

void AnimSpeed::OnEnable() { AnimateNow(); }

void AnimSpeed::AnimateNow() { StartRoutine(AnimateNowRoutine()); }
void AnimSpeed::Offme() { StartRoutine(OffmeRoutine()); }
void AnimSpeed::ReverseAnim() { StartRoutine(ReverseAnimRoutine()); }

AnimationState* AnimSpeed::State() const {
  Animation* animation = GetComponent<Animation>();
  AnimationState* state = animation ? animation->GetState(Anim) : nullptr;
  if (!state) Log::Warn("AnimSpeed on '", gameObject().name(), "': no clip '", Anim, "'");
  return state;
}

float AnimSpeed::PlayInSeconds() const {
  const Animation* animation = GetComponent<Animation>();
  // A 1.5 s clip at Speed 2 gives 0.75. A missing clip counts as length 0, so Offme then hides the
  // object after a zero wait.
  const AnimationState* state = animation ? animation->GetState(Anim) : nullptr;
  return (state ? state->length() : 0.0f) / Speed;
}

Routine AnimSpeed::AnimateNowRoutine() {
  co_await WaitForSeconds(myDelay);
  if (StatsSummary)
    if (AudioSource* source = GetComponent<AudioSource>()) source->Play();
  if (AnimationState* state = State()) {
    state->speed = Speed;
    GetComponent<Animation>()->Play(Anim);
  }
  // Started as the clip starts, so its wait runs alongside the clip.
  if (SelfOff) Offme();
}

Routine AnimSpeed::OffmeRoutine() {
  const float seconds = PlayInSeconds();
  // At speed 0 the clip never ends, so neither does the wait.
  if (!std::isfinite(seconds)) co_return;
  co_await WaitForSeconds(seconds);
  gameObject().SetActive(false);
}

Routine AnimSpeed::ReverseAnimRoutine() {
  if (AnimationState* state = State()) {
    // Backward play has to begin at the clip's end.
    state->SetNormalizedTime(1.0f);
    state->speed = Speed * -4.0f;
    GetComponent<Animation>()->Play(Anim);
  }
  // The wait is fixed whatever the clip's length: at Speed 1, 0.2 s at four times the rate runs
  // back 0.8 s of clip. It also runs, and hides the object, when the clip is missing.
  co_await WaitForSeconds(0.2);
  gameObject().SetActive(false);
}

}  // namespace zr

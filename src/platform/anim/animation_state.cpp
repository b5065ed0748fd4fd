/*
 * Moves a clip's time forward or backward under its wrap mode, appending copies of the events it
 * passes to the caller's list. Advance splits a step at each wrap or turn and hands every piece to
 * Collect, so events come out in travel order. Fade moves the weight independently of time.
 * Reaching the end in Once mode, or finishing a fade that was asked to stop, clears enabled.
 */
#include "platform/anim/animation_state.h"

#include <algorithm>
#include <cmath>

namespace zr {
namespace {

// A hitch longer than this many passes skips the whole passes in between, events and all.
constexpr float kMaxPassesPerStep = 8.0f;

}  // namespace

// The clip must not be null. Reading it here is fine although it is moved from later, because
// wrapMode is declared, and so initialized, before clip_.
AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip->wrapMode), name_(std::move(name)), clip_(std::move(clip)) {}

float AnimationState::normalizedTime() const {
  float len = length();
  return len > 0.0f ? time / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float normalized) { time = normalized * length(); }

void AnimationState::Start() {
  if (speed >= 0.0f) {
    time = 0.0f;
  } else if (!(time > 0.0f)) {
    // The negated test also sends a NaN time to the end.
    time = length();
  }
  pingPongBack_ = false;
  enabled = true;
}

// Leaving out the start keeps adjoining steps from firing an event twice: one at 1 s fires in the
// step 0 to 1, not in 1 to 2.
void AnimationState::Collect(float from, float to, bool includeFrom, std::vector<AnimationEvent>& fired) const {
  const std::vector<AnimationEvent>& events = clip_->events();
  if (to >= from) {
    for (const AnimationEvent& e : events)
      if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) fired.push_back(e);
  } else {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if ((it->time < from || (includeFrom && it->time == from)) && it->time >= to) fired.push_back(*it);
  }
}

void AnimationState::Advance(float dt, std::vector<AnimationEvent>& fired) {
  float delta = dt * speed;
  if (!std::isfinite(delta) || delta == 0.0f) return;
  const float len = length();
  if (!std::isfinite(time)) time = 0.0f;
  if (len <= 0.0f) {
    // Nowhere to travel: a one-shot clip of no length fires its events and ends.
    time = 0.0f;
    if (wrapMode == WrapMode::Once) {
      // Starting below zero lets events at time 0 count as arrived at. In the other modes the
      // state stays enabled at 0.
      Collect(-1.0f, 0.0f, false, fired);
      enabled = false;
    }
    return;
  }

  switch (wrapMode) {
    case WrapMode::Once:
    case WrapMode::ClampForever: {
      // Time is a public field, so it may have been set outside the clip.
      float from = std::clamp(time, 0.0f, len);
      float to = std::clamp(from + delta, 0.0f, len);
      Collect(from, to, false, fired);
      time = to;
      // The end depends on direction; a forward clip sitting at 0 has not finished.
      if (wrapMode == WrapMode::Once && (delta > 0.0f ? to >= len : to <= 0.0f)) enabled = false;
      return;
    }
    case WrapMode::Loop: {
      // Bounds the loops below: with length 1, a step of 9.25 becomes 0.25.
      if (std::fabs(delta) > kMaxPassesPerStep * len) delta = std::fmod(delta, len);
      float from = std::fmod(time, len);
      if (from < 0.0f) from += len;
      float to = from + delta;
      bool include = false;
      if (delta > 0.0f) {
        // With length 2, time 1.5 and a step of 1, this collects up to 2, then restarts at 0 with
        // `to` at 0.5 and the event at 0 included.
        while (to > len) {
          Collect(from, len, include, fired);
          to -= len;
          from = 0.0f;
          include = true;
        }
      } else {
        while (to < 0.0f) {
          Collect(from, 0.0f, include, fired);
          to += len;
          from = len;
          include = true;
        }
      }
      Collect(from, to, include, fired);
      time = to;
      return;
    }
    case WrapMode::PingPong: {
      // The motion repeats every two lengths, direction included.
      if (std::fabs(delta) > kMaxPassesPerStep * len) delta = std::fmod(delta, 2.0f * len);
      float from = std::clamp(time, 0.0f, len);
      float to = from + (pingPongBack_ ? -delta : delta);
      // Each turn fires the event at the turning point once; the new leg starts past it.
      while (to > len || to < 0.0f) {
        float edge = to > len ? len : 0.0f;
        Collect(from, edge, false, fired);
        // Reflects the overshoot at the edge: with length 2, 2.5 becomes 1.5 and -0.5 becomes 0.5.
        to = 2.0f * edge - to;
        from = edge;
        pingPongBack_ = !pingPongBack_;
      }
      Collect(from, to, false, fired);
      time = to;
      return;
    }
  }
}

void AnimationState::FadeTo(float target, float seconds, bool stopAtTarget) {
  fadeTarget_ = target;
  stopWhenFaded_ = stopAtTarget;
  fading_ = true;
  // The rate covers a full unit of weight in `seconds`, so going from 0.5 to 1 with 2 seconds
  // takes only 1.
  fadeRate_ = seconds > 0.0f ? 1.0f / seconds : 0.0f;
  // An immediate fade sets the weight now but stays pending, so the next Fade call does the
  // stopping.
  if (seconds <= 0.0f) weight = target;
}

void AnimationState::Fade(float dt) {
  if (!fading_) return;
  float step = fadeRate_ * std::fabs(dt);
  if (std::isfinite(step)) {
    // Clamping to the target makes the exact comparison below reliable.
    weight = weight < fadeTarget_ ? std::min(weight + step, fadeTarget_) : std::max(weight - step, fadeTarget_);
  }
  if (weight != fadeTarget_ && fadeRate_ > 0.0f) return;
  weight = fadeTarget_;
  fading_ = false;
  if (stopWhenFaded_) enabled = false;
}

}  // namespace zr

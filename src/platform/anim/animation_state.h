// The playback of one clip on one Animation: where it is, how fast and in which direction it
// runs, and how much it counts when blended with the others.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace zr {

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  const std::shared_ptr<const AnimationClip>& sharedClip() const { return clip_; }
  float length() const { return clip_->length(); }

  // time / length; 0 for a clip of no length.
  float normalizedTime() const;
  void SetNormalizedTime(float normalized);

  float speed = 1.0f;  // negative plays backwards
  float time = 0.0f;   // seconds into the clip, kept within [0, length] by playback
  int layer = 0;       // higher layers take their weight first
  float weight = 1.0f;
  bool enabled = false;  // playing: advanced each frame and applied
  WrapMode wrapMode;

 private:
  friend class Animation;

  // Play's starting point: the start for speed >= 0; for negative speed the current time if it
  // is past 0, else the end.
  void Start();
  // Moves time by dt * speed under the wrap mode and appends the events playback arrived at.
  void Advance(float dt, std::vector<AnimationEvent>& fired);
  void Fade(float dt);
  void FadeTo(float target, float seconds, bool stopAtTarget);
  void CancelFade() { fading_ = false; }
  // Events between two times in travel order: the `to` end counts, the `from` end only when
  // playback has just wrapped onto it.
  void Collect(float from, float to, bool includeFrom, std::vector<AnimationEvent>& fired) const;

  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  bool pingPongBack_ = false;  // on the return leg of a ping-pong
  bool fading_ = false;
  bool stopWhenFaded_ = false;
  float fadeTarget_ = 1.0f;
  float fadeRate_ = 0.0f;  // weight per second
  std::vector<int> channels_;  // the owning Animation's channel for each curve of the clip
};

}  // namespace zr

/*
 * Keeps a list of registered animations and advances them from an engine hook in the Animate
 * phase. Animations may register or unregister while Tick is running, so removal then only empties
 * a slot, and Tick compacts the list afterwards.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animation.h"

namespace zr {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  // The hook captures this object, which must therefore be alive whenever the hook runs.
  engine_.AddHook(FramePhase::Animate, [this] { Tick(); });
}

size_t AnimationSystem::animationCount() const {
  return static_cast<size_t>(std::count_if(animations_.begin(), animations_.end(), [](Animation* a) { return a; }));
}

void AnimationSystem::Register(Animation& animation) {
  if (animation.registered_) return;
  animation.registered_ = true;
  animations_.push_back(&animation);
}

void AnimationSystem::Unregister(Animation& animation) {
  if (!animation.registered_) return;
  animation.registered_ = false;
  auto it = std::find(animations_.begin(), animations_.end(), &animation);
  if (it == animations_.end()) return;
  // Erasing here would shift later entries under Tick's index and make it skip one.
  if (ticking_) {
    *it = nullptr;
  } else {
    animations_.erase(it);
  }
}

void AnimationSystem::Tick() {
  const Time& time = engine_.time();
  ticking_ = true;
  // Animations enabled by an event this frame start moving next frame.
  const size_t count = animations_.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexed afresh each time, since a registration during Advance can reallocate the vector and
    // invalidate iterators.
    Animation* a = animations_[i];
    if (a) a->Advance(a->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  ticking_ = false;
  std::erase(animations_, nullptr);
}

}  // namespace zr

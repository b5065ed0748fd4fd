// Advances every enabled Animation once a frame, in the Animate phase, by scaled time (or
// unscaled time for those that ask), so a time scale of 0 freezes gameplay animation.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/engine.h"

namespace zr {

class Animation;

class AnimationSystem : public EngineService {
 public:
  explicit AnimationSystem(Engine& engine);

  size_t animationCount() const;

 private:
  friend class Animation;

  void Register(Animation& animation);
  void Unregister(Animation& animation);
  void Tick();

  Engine& engine_;
  // In the order they were enabled; a slot empties when one is disabled mid-tick.
  std::vector<Animation*> animations_;
  bool ticking_ = false;
};

}  // namespace zr

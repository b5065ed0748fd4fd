// Small scenes for the presentation helpers: a panel with an Animation holding one slide clip,
// and a clock that says when something first happened.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace zr::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// localPosition.x from 0 to 10 over `length` seconds.
inline std::shared_ptr<AnimationClip> Slide(const std::string& name = "Slide", float length = 1.0f) {
  auto clip = AnimationClip::Create(name, length);
  clip->SetCurve("", CurveTarget::Transform, "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, length, 10.0f));
  return clip;
}

// A one-scene world; `build` adds the objects (they wake together afterwards).
struct World {
  Harness h{1, false};
  explicit World(const std::function<void(Scene&)>& build) {
    h.engine().RegisterScene("S", build);
    h.Load("S");
  }
  double now() { return h.time().time; }
  // Game time (since the scene loaded) of the first frame after which `done` holds; -1 if not
  // within `maxSeconds`.
  double When(const std::function<bool()>& done, double maxSeconds = 10.0) {
    const double start = now();
    if (!h.engine().RunUntil(done, maxSeconds)) return -1.0;
    return now() - start;
  }
};

// An object with a non-autoplaying Animation holding the clip "Slide".
inline GameObject& AnimatedPanel(Scene& s, const std::string& name, float length = 1.0f, GameObject* parent = nullptr) {
  GameObject& o = s.CreateObject(name, parent);
  Animation& anim = o.AddComponent<Animation>();
  anim.playAutomatically = false;
  anim.AddClip(Slide("Slide", length));
  return o;
}

// Within one headless frame after `expected`.
#define EXPECT_AT(actual, expected)                                   \
  do {                                                                \
    const double zrAt_ = (actual);                                    \
    EXPECT_GE(zrAt_, (expected) - 1e-4) << "too early";               \
    EXPECT_LE(zrAt_, (expected) + ::zr::test::kFrame + 1e-4) << "too late"; \
  } while (0)

}  // namespace zr::test

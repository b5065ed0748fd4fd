// Shared pieces of the animation tests: an object with an Animation, a child camera that exposes
// a field of view to animation, and a recorder of the operations events send.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/core/animatable.h"
#include "platform/core/engine.h"
#include "support/recorder.h"

namespace zr::test {

class FakeCamera : public Component, public Animatable {
 public:
  float fieldOfView = 60.0f;
  bool SetAnimatedValue(std::string_view property, float value) override {
    if (property != "fieldOfView") return false;
    fieldOfView = value;
    return true;
  }
  std::optional<float> GetAnimatedValue(std::string_view property) const override {
    if (property != "fieldOfView") return std::nullopt;
    return fieldOfView;
  }
};

// localPosition.x from 0 to 10 over `length` seconds.
inline std::shared_ptr<AnimationClip> SlideClip(std::string name, WrapMode mode = WrapMode::Once, float length = 1.0f) {
  auto clip = AnimationClip::Create(std::move(name), length, mode);
  clip->SetCurve("", CurveTarget::Transform, "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, length, 10.0f));
  return clip;
}

inline std::shared_ptr<AnimationClip> HoldClip(std::string name, std::string property, float value,
                                               WrapMode mode = WrapMode::Loop) {
  auto clip = AnimationClip::Create(std::move(name), 1.0f, mode);
  clip->SetCurve("", CurveTarget::Transform, std::move(property), AnimationCurve::Constant(0.0f, 1.0f, value));
  return clip;
}

// "Panel" (Animation, not playing by itself; MessageRecorder) with a child "Rig" and grandchild
// "Arm" carrying a FakeCamera.
class AnimationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("S", [this](Scene& s) {
      panel = &s.CreateObject("Panel");
      anim = &panel->AddComponent<Animation>();
      anim->playAutomatically = false;
      recorder = &panel->AddComponent<MessageRecorder>();
      rig = &s.CreateObject("Rig", panel);
      arm = &s.CreateObject("Arm", rig);
      camera = &arm->AddComponent<FakeCamera>();
    });
    engine.LoadSceneNow("S");
  }

  float x() const { return panel->transform().localPosition.x; }

  Engine engine;
  GameObject* panel = nullptr;
  GameObject* rig = nullptr;
  GameObject* arm = nullptr;
  Animation* anim = nullptr;
  MessageRecorder* recorder = nullptr;
  FakeCamera* camera = nullptr;
};

}  // namespace zr::test

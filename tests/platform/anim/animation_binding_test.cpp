/*
 * Checks how a clip's curves find what they drive: a path picks the object, the target kind picks
 * its transform or an animatable component, and a property name picks the single float to write.
 * Each test builds clips, adds them to an Animation or inspects them directly, and the playing
 * ones step the engine and read the driven values back. Bindings that resolve to nothing, the
 * growth of a clip's length and one clip shared by two objects are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"

namespace zr::test {
namespace {

using AnimationBindingTest = AnimationFixture;

TEST_F(AnimationBindingTest, DrivesChildTransformsAndAnimatableComponents) {
  // These values sit next to driven ones and have no curve of their own, so a binding that wrote a
  // whole vector instead of one component would show up below.
  rig->transform().localPosition.x = 3.0f;
  arm->transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
  auto clip = AnimationClip::Create("CamStartFOV", 1.0f);
  ASSERT_TRUE(clip->SetCurve("Rig/Arm", CurveTarget::Animatable, "fieldOfView", AnimationCurve::Linear(0, 60, 1, 30)));
  ASSERT_TRUE(clip->SetCurve("Rig", CurveTarget::Transform, "localPosition.y", AnimationCurve::Linear(0, 0, 1, 4)));
  ASSERT_TRUE(clip->SetCurve("Rig/Arm", CurveTarget::Transform, "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 30)));
  ASSERT_TRUE(clip->SetCurve("", CurveTarget::Transform, "localScale.x", AnimationCurve::Linear(0, 1, 1, 2)));
  anim->AddClip(clip);
  anim->Play("CamStartFOV");

  // Halfway through, 60 to 30 gives 45, 0 to 4 gives 2 and 1 to 2 gives 1.5.
  engine.RunFor(0.5);
  EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3f);
  EXPECT_NEAR(rig->transform().localPosition.y, 2.0f, 1e-3f);
  EXPECT_NEAR(panel->transform().localScale.x, 1.5f, 1e-3f);

  // 1.1 s in total is past the 1 s end, so the last key's values must be there exactly, not just
  // nearly.
  engine.RunFor(0.6);
  EXPECT_EQ(camera->fieldOfView, 30.0f);
  EXPECT_EQ(rig->transform().localPosition.y, 4.0f);
  EXPECT_EQ(rig->transform().localPosition.x, 3.0f) << "a value no curve drives is left alone";
  EXPECT_EQ(panel->transform().localPosition.y, 0.0f) << "the curve drove the child, not the object";
  // Rolling the arm keeps the pitch it already had.
  glm::vec3 euler = arm->transform().localEulerAngles();
  EXPECT_NEAR(euler.x, 20.0f, 1e-3f);
  EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
  EXPECT_NEAR(euler.z, 30.0f, 1e-3f);
}

TEST_F(AnimationBindingTest, EulerChannelsKeepTheirOwnValuesPastWhatADecompositionGives) {
  // A yaw past 90 degrees decomposes into an equivalent triple with pitch and roll of 180; a pitch
  // curve on top must still read the yaw as it was written.
  auto clip = AnimationClip::Create("Orbit", 1.0f);
  clip->SetCurve("", CurveTarget::Transform, "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 150));
  auto tilt = AnimationClip::Create("Tilt", 1.0f);
  tilt->SetCurve("", CurveTarget::Transform, "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 10));
  anim->AddClip(clip);
  anim->AddClip(tilt)->layer = 1;
  anim->Play("Orbit");
  // Orbit runs past its end first, so the yaw rests at 150 when Tilt starts to change the pitch.
  engine.RunFor(1.1);
  anim->Play("Tilt");
  engine.RunFor(1.1);
  glm::quat expected = glm::quat(glm::radians(glm::vec3(10.0f, 150.0f, 0.0f)));
  // A quaternion and its negation are the same rotation, hence the absolute value; 1 means the two
  // rotations agree.
  EXPECT_NEAR(std::abs(glm::dot(panel->transform().localRotation, expected)), 1.0f, 1e-5f);
}

TEST_F(AnimationBindingTest, BadBindingsAreRefusedOrSkippedWithOneWarningEach) {
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level >= LogLevel::Warning) warnings.emplace_back(line);
  });
  auto clip = AnimationClip::Create("Intro", 1.0f);
  // The first two calls are refused at once with a warning each. The next three are accepted,
  // because a missing child or an unknown component property can only be noticed against a real
  // object.
  EXPECT_FALSE(clip->SetCurve("", CurveTarget::Transform, "position.x", AnimationCurve::Linear(0, 0, 1, 1)));
  EXPECT_FALSE(clip->SetCurve("", CurveTarget::Animatable, "", AnimationCurve::Linear(0, 0, 1, 1)));
  clip->SetCurve("Rig/Missing", CurveTarget::Transform, "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("Rig/Arm", CurveTarget::Animatable, "zoom", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("", CurveTarget::Transform, "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
  EXPECT_EQ(clip->curves().size(), 3u);
  EXPECT_EQ(warnings.size(), 2u);
  anim->AddClip(clip);
  anim->Play("Intro");
  engine.RunFor(1.1);
  // The sink holds a reference to the local vector, so it has to be replaced before the test
  // returns.
  Log::SetSink({});
  EXPECT_EQ(x(), 10.0f) << "the good curve still plays";
  EXPECT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_EQ(warnings.size(), 4u);  // one for the missing child, one for the unknown property
}

TEST_F(AnimationBindingTest, ClipLengthCoversItsCurvesAndEvents) {
  // Length grows from 0.5 to the last key at 0.8, then to the event at 1.2. SetLength cannot cut
  // below that, so 0.1 leaves 1.2, while 2.0 is taken as given.
  auto clip = AnimationClip::Create("Jolt", 0.5f);
  EXPECT_EQ(clip->length(), 0.5f);
  clip->SetCurve("", CurveTarget::Transform, "localPosition.z", AnimationCurve::Linear(0, 0, 0.8f, 1));
  EXPECT_EQ(clip->length(), 0.8f);
  clip->AddEvent(1.2f, "Done");
  EXPECT_EQ(clip->length(), 1.2f);
  clip->SetLength(0.1f);
  EXPECT_EQ(clip->length(), 1.2f);
  clip->SetLength(2.0f);
  EXPECT_EQ(clip->length(), 2.0f);
}

TEST_F(AnimationBindingTest, ClipsAreSharedBetweenObjects) {
  auto clip = SlideClip("Slide");
  anim->AddClip(clip);
  Animation& other = rig->AddComponent<Animation>();
  other.playAutomatically = false;
  // Each Animation keeps its own state for the shared clip, so this speed and time do not touch
  // the panel's. Started half a second late at half speed, it covers 0.25 s and reaches 2.5.
  AnimationState* late = other.AddClip(clip);
  anim->Play("Slide");
  engine.RunFor(0.5);
  other.Play("Slide");
  late->speed = 0.5f;
  engine.RunFor(0.5);
  EXPECT_NEAR(x(), 10.0f, 1e-3f);
  EXPECT_NEAR(rig->transform().localPosition.x, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace zr::test

/*
 * Checks the camera's matrices by sending known points through them and seeing where they land in
 * normalised device coordinates, where the edges of the view are at -1 and 1. It also checks
 * reading and writing a lens setting by name. The fixture loads a scene holding one camera, which
 * each test adjusts before asking for a matrix.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"

namespace zr::test {
namespace {

// Divides by w, which loses the sign that tells front from behind, so points behind the camera
// need their w checked directly.
glm::vec3 Ndc(const glm::mat4& m, const glm::vec3& p) {
  glm::vec4 clip = m * glm::vec4(p, 1.0f);
  return glm::vec3(clip) / clip.w;
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene owns the camera; this pointer is set while the scene is being built.
    engine.RegisterScene("S", [&](Scene& s) { camera = &s.CreateObject("Camera").AddComponent<Camera>(); });
    engine.LoadSceneNow("S");
  }
  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, FieldOfViewIsDrivenThroughAnimatable) {
  Animatable& animated = *camera;
  EXPECT_EQ(animated.GetAnimatedValue("fieldOfView"), 60.0f);
  EXPECT_TRUE(animated.SetAnimatedValue("fieldOfView", 35.0f));
  EXPECT_EQ(camera->fieldOfView, 35.0f);
  EXPECT_EQ(animated.GetAnimatedValue("fieldOfView"), 35.0f);

  // A real field that can't be animated is refused and left unchanged, and an unknown name reads
  // as empty rather than zero.
  EXPECT_FALSE(animated.SetAnimatedValue("depth", 3.0f));
  EXPECT_EQ(camera->depth, 0.0f);
  EXPECT_EQ(animated.GetAnimatedValue("fov"), std::nullopt);

  // The lens follows: the top edge of a 35° view is at tan(17.5°).
  const float top = std::tan(glm::radians(17.5f)) * 10.0f;
  EXPECT_NEAR(Ndc(camera->ProjectionMatrix(1.0f), {0.0f, top, 10.0f}).y, 1.0f, 1e-5f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalWhateverTheAspect) {
  camera->nearClip = 0.5f;
  camera->farClip = 500.0f;
  // Half of the default 60° view: at z = 20 the top edge is at 11.5, whatever the aspect.
  const float halfTan = std::tan(glm::radians(30.0f));
  for (float aspect : {16.0f / 9.0f, 4.0f / 3.0f, 1.0f, 9.0f / 16.0f}) {
    SCOPED_TRACE(aspect);
    const glm::mat4 p = camera->ProjectionMatrix(aspect);
    const float z = 20.0f;  // +z is in front
    EXPECT_NEAR(Ndc(p, {0.0f, halfTan * z, z}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(Ndc(p, {halfTan * aspect * z, 0.0f, z}).x, 1.0f, 1e-5f);
    // The near plane maps to -1 and the far plane to 1.
    EXPECT_NEAR(Ndc(p, {0.0f, 0.0f, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(Ndc(p, {0.0f, 0.0f, 500.0f}).z, 1.0f, 1e-4f);
  }
}

TEST_F(CameraTest, ViewLooksAlongTheTransformForward) {
  Transform& t = camera->transform();
  t.localPosition = {5.0f, 2.0f, -10.0f};
  // A quarter turn about y points forward along +x, so the point 8 m ahead is (13, 2, -10).
  t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  t.localScale = glm::vec3(3.0f);  // the view ignores scale
  const glm::mat4 vp = camera->ViewProjectionMatrix(1.5f);
  const glm::vec3 ahead = t.position() + 8.0f * t.forward();

  glm::vec3 centre = Ndc(vp, ahead);
  EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
  EXPECT_GT(Ndc(vp, ahead + t.right()).x, 0.1f);
  EXPECT_GT(Ndc(vp, ahead + t.up()).y, 0.1f);
  EXPECT_LT((vp * glm::vec4(t.position() - t.forward(), 1.0f)).w, 0.0f);  // behind
}

}  // namespace
}  // namespace zr::test

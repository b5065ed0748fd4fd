#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/realtime_cubemap.h"
#include "presentation/scroll_car_env.h"
#include "presentation_rig.h"

namespace zr::test {
namespace {

using test::World;

// A race car's body material under a ScrollCarEnv, moved the way the car moves it.
struct CarWorld {
  std::shared_ptr<Material> body = std::make_shared<Material>("CarBody");
  ScrollCarEnv* env = nullptr;
  World w;

  explicit CarWorld(bool flip = false)
      : w([this, flip](Scene& s) {
          env = &s.CreateObject("PlayerCar").AddComponent<ScrollCarEnv>();
          env->flipDirection = flip;
          env->CarBody = body;
          env->SideTex = "env_side";
          env->TopTex = "env_top";
          env->Miami_Cube = "miami_cube";
          env->Miami_Blur = "miami_blur";
        }) {}
  float timer() const { return body->GetFloat("_EnvTimer"); }
};

TEST(ScrollCarEnv, ACarThatNeverMovesKeepsTheSharpCubemapAndNoStrips) {
  CarWorld c;
  c.env->speed = 50.0f;  // a speed alone does not scroll: only a moving car does
  c.w.h.RunFor(1.0);
  EXPECT_EQ(c.body->GetCubemap("_Cube"), "miami_cube");
  EXPECT_EQ(c.body->GetTexture("_EnvSide"), "");
  EXPECT_EQ(c.body->GetTexture("_EnvTop"), "");
  EXPECT_FALSE(c.body->HasProperty("_EnvTimer"));
  EXPECT_FALSE(c.env->once);
}

TEST(ScrollCarEnv, MovingSwapsInTheMovingLookAndScrollsAtTheCarsSpeedPerFixedStep) {
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip);
    CarWorld c(flip);
    const float sign = flip ? -1.0f : 1.0f;
    c.w.h.RunFor(0.1);
    c.env->isMove = true;
    c.env->speed = 10.0f;
    c.w.h.RunFor(0.5);  // 25 fixed steps at 10
    EXPECT_TRUE(c.env->once);
    EXPECT_EQ(c.body->GetTexture("_EnvSide"), "env_side");
    EXPECT_EQ(c.body->GetTexture("_EnvTop"), "env_top");
    EXPECT_EQ(c.body->GetCubemap("_Cube"), "miami_blur");
    EXPECT_NEAR(c.timer(), sign * 5.0f, 0.2f * 1.01f);
    const float at = c.timer();

    // The rate follows the speed the car sets.
    c.env->speed = 40.0f;
    c.w.h.RunFor(0.25);
    EXPECT_NEAR(c.timer() - at, sign * 10.0f, 0.8f * 1.01f);
    EXPECT_NEAR(c.timer(), c.env->timerValue(), 1e-6f);

    // Stopped: the scroll holds where it is, and frozen time moves nothing either.
    c.env->isMove = false;
    const float stopped = c.timer();
    c.w.h.RunFor(0.5);
    EXPECT_EQ(c.timer(), stopped);
    c.env->isMove = true;
    c.w.h.time().timeScale = 0.0f;
    c.w.h.RunFrames(30);
    EXPECT_EQ(c.timer(), stopped);
  }
}

TEST(ScrollCarEnv, NoTexTakesTheStripsOffForGoodAndKeepsTheBlur) {
  CarWorld c;
  c.env->isMove = true;
  c.env->speed = 10.0f;
  c.w.h.RunFor(0.2);
  c.env->NoTex();
  EXPECT_EQ(c.body->GetTexture("_EnvSide"), "");
  EXPECT_EQ(c.body->GetTexture("_EnvTop"), "");
  EXPECT_EQ(c.body->GetCubemap("_Cube"), "miami_blur");
  // Still moving (braking to a stop): the strips stay off, the timer still runs.
  const float at = c.timer();
  c.w.h.RunFor(0.2);
  EXPECT_EQ(c.body->GetTexture("_EnvSide"), "");
  EXPECT_GT(c.timer(), at);
}

// An object drawing a unit box offset from its origin, with a RealtimeCubemap feeding `target`.
struct CubemapWorld {
  std::shared_ptr<Material> target = std::make_shared<Material>("Chrome");
  std::shared_ptr<Material> own = std::make_shared<Material>("CarBody");
  RealtimeCubemap* cube = nullptr;
  World w;

  explicit CubemapWorld(bool withMesh = true)
      : w([this, withMesh](Scene& s) {
          GameObject& o = s.CreateObject("ShowroomCar");
          o.transform().SetPosition({5.0f, 0.0f, 0.0f});
          MeshRenderer& r = o.AddComponent<MeshRenderer>();
          if (withMesh) {
            auto mesh = std::make_shared<Mesh>();
            mesh->positions = {{0, 0, 0}, {2, 1, 4}, {2, 0, 0}};
            r.mesh = mesh;
          }
          r.materials = {own};
          cube = &o.AddComponent<RealtimeCubemap>();
          cube->cubemap = "car_reflection";
          cube->currentMaterial = target;
        }) {}
  CubemapCaptures& captures() { return w.h.engine().Get<CubemapCaptures>(); }
};

TEST(RealtimeCubemap, RendersOnTheFirstFrameThenAboutOncePerSecondOfGameTime) {
  CubemapWorld c;
  c.w.h.RunFrames(1);
  EXPECT_EQ(c.cube->renderCount(), 1);
  EXPECT_EQ(c.target->GetCubemap("_Cube"), "car_reflection");
  EXPECT_EQ(c.cube->currentMaterial, c.own) << "from then on it feeds its own renderer's material";
  EXPECT_FALSE(c.own->HasProperty("_Cube"));

  std::vector<int64_t> frames{1};
  for (int i = 0; i < 240; ++i) {
    const int before = c.cube->renderCount();
    c.w.h.RunFrames(1);
    if (c.cube->renderCount() != before) frames.push_back(c.w.h.time().frameCount);
  }
  // The next render is due once a second minus a frame has passed (the mark is "now minus the
  // frame time"), which summed frame times put on the 59th or 60th frame.
  ASSERT_EQ(frames.size(), 5u);
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i] - frames[i - 1], 59);
    EXPECT_LE(frames[i] - frames[i - 1], 60);
  }
  EXPECT_EQ(c.own->GetCubemap("_Cube"), "car_reflection");

  // Frozen time: no renders.
  c.w.h.time().timeScale = 0.0f;
  c.w.h.RunFrames(180);
  EXPECT_EQ(c.cube->renderCount(), 5);
}

TEST(RealtimeCubemap, EachCaptureIsABlackClearedAllFacesCameraAtTheRendererCentreThatLeavesAtOnce) {
  for (bool withMesh : {true, false}) {
    SCOPED_TRACE(withMesh);
    CubemapWorld c(withMesh);
    c.w.h.RunFrames(1);
    ASSERT_EQ(c.captures().pending().size(), 1u);
    const CubemapCapture& shot = c.captures().pending()[0];
    EXPECT_EQ(shot.cubemap, "car_reflection");
    EXPECT_EQ(shot.camera.rfind("CubemapCamera", 0), 0u);
    EXPECT_EQ(shot.position, withMesh ? glm::vec3(6.0f, 0.5f, 2.0f) : glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(shot.rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(shot.clearColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(shot.cullingMask, -257);
    EXPECT_EQ(shot.faces, static_cast<uint8_t>(kCubemapAllFaces));
    EXPECT_EQ(c.w.h.engine().Find(shot.camera), nullptr);

    // Headless nobody takes them: one waiting request per cubemap, never a pile.
    c.w.h.RunFor(3.0);
    EXPECT_EQ(c.captures().pending().size(), 1u);
    EXPECT_EQ(c.captures().Take().size(), 1u);
    EXPECT_TRUE(c.captures().pending().empty());
  }
}

}  // namespace
}  // namespace zr::test

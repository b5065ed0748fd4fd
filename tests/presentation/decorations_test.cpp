/*
 * Checks decorative and utility scripts: sprite sheets, flickering lights, drifting, turning,
 * scrolling and aiming objects, and two that issue device requests. Most tests advance a fixed
 * number of headless frames of 1/60 s and compare a material, light or transform with a value
 * worked out from that frame time. Where a script draws random numbers, the test checks bounds on
 * the result, and for the drift it also repeats a seed. Scripts are configured in the scene
 * callback, and pointers kept from there are read after stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/device/device_requests.h"
#include "presentation/dont_destroy.h"
#include "presentation/light_flicker.h"
#include "presentation/look_at.h"
#include "presentation/open_url.h"
#include "presentation/random_position.h"
#include "presentation/rotate.h"
#include "presentation/set_scroll_speed.h"
#include "presentation/uv_animation.h"
#include "presentation_rig.h"

namespace zr::test {
namespace {

using test::World;

TEST(UVAnimation, DefaultSheetStepsThroughSixteenTilesAtThirtyPerSecondFromTheTopLeft) {
  auto mat = std::make_shared<Material>();
  UVAnimation* uv = nullptr;
  World w([&](Scene& s) {
    uv = &s.CreateObject("Neon").AddComponent<UVAnimation>();
    uv->mat = mat;
  });
  w.h.RunFrames(1);
  EXPECT_EQ(uv->frameIndex(), 0);
  // Texture offsets count upwards from the bottom, so the top row of four starts at 1 - 1/4 =
  // 0.75.
  EXPECT_EQ(mat->GetTextureOffset("_MainTex"), glm::vec2(0.0f, 0.75f));
  EXPECT_EQ(mat->GetTextureScale("_MainTex"), glm::vec2(0.25f, 0.25f));

  // 1/30 s per tile: a new one every second headless frame, 16 in a cycle, then round again.
  std::vector<int> seen;
  for (int frame = 2; frame <= 64; ++frame) {
    w.h.RunFrames(1);
    // Integer division gives two frames per tile. Frame 14 is tile 7, in column 3 of row 1, so its
    // offset is (0.75, 0.5). Frame 32 gives 16 % 16 = 0 and begins the second cycle.
    const int expected = (frame / 2) % 16;
    ASSERT_EQ(uv->frameIndex(), expected) << "frame " << frame;
    const glm::vec2 offset = mat->GetTextureOffset("_MainTex");
    EXPECT_FLOAT_EQ(offset.x, 0.25f * static_cast<float>(expected % 4));
    EXPECT_FLOAT_EQ(offset.y, 0.75f - 0.25f * static_cast<float>(expected / 4));
  }
}

// Unequal counts reveal swapped axes, which a square sheet would hide. Tile 5 is column 5 % 4 = 1
// and row 5 / 4 = 1, so the offset is x = 0.25 and y = 1 - 0.5 - 0.5 = 0.
TEST(UVAnimation, ANonSquareSheetUsesColumnsAcrossAndRowsDown) {
  auto mat = std::make_shared<Material>();
  World w([&](Scene& s) {
    UVAnimation& uv = s.CreateObject("Sign").AddComponent<UVAnimation>();
    uv.uvTileX = 4;  // columns
    uv.uvTileY = 2;  // rows
    uv.fps = 1;
    uv.mat = mat;
  });
  w.h.RunFor(5.0);  // tile 5: second column of the bottom row
  EXPECT_EQ(mat->GetTextureScale("_MainTex"), glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(mat->GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.0f));
}

TEST(LightFlicker, DrawsIntensitiesFromItsRangeAtWaitsOfSixHundredthsToATenth) {
  Light* light = nullptr;
  LightFlicker* flicker = nullptr;
  World w([&](Scene& s) {
    GameObject& o = s.CreateObject("Lamp");
    light = &o.AddComponent<Light>();
    flicker = &o.AddComponent<LightFlicker>();
    flicker->SetOriginalIntensity(2.0f);
  });
  std::vector<double> changes;
  w.h.RunFrames(1);  // Start draws the first intensity and the light takes it that frame
  EXPECT_FLOAT_EQ(light->intensity, flicker->newIntensityValue());
  float last = -1.0f;
  // Holds the draw from the frame before, because the light lags one frame behind the script's
  // newest value.
  float drawn = flicker->newIntensityValue();
  for (int i = 0; i < 600; ++i) {
    w.h.RunFrames(1);
    // The light takes the draw in Update, before that frame's routines draw anew.
    ASSERT_FLOAT_EQ(light->intensity, drawn);
    // Refreshed only after the comparison above. The other way round, the light would be compared
    // with a value it has not taken yet.
    drawn = flicker->newIntensityValue();
    ASSERT_GE(light->intensity, 0.8f);
    ASSERT_LE(light->intensity, 2.0f);
    // A change of value marks the end of a wait. last starts at -1, outside the range, so the
    // first pass is recorded too.
    if (light->intensity != last) changes.push_back(w.now());
    last = light->intensity;
  }
  // 600 frames are ten seconds. Even the longest waits, 0.1 s plus a frame, would give about 85
  // changes, so 50 leaves room and still ensures that the loop below has gaps to check.
  ASSERT_GT(changes.size(), 50u);
  for (size_t i = 1; i < changes.size(); ++i) {
    // A wait ends in the first frame at or past it, so a gap runs up to one frame over.
    EXPECT_GE(changes[i] - changes[i - 1], 0.06 - 1e-4);
    EXPECT_LE(changes[i] - changes[i - 1], 0.1 + test::kFrame + 1e-4);
  }

  // light is pointed at the second world's lamp here. No SetOriginalIntensity call is made, so the
  // range shrinks to zero.
  World dark([&](Scene& s) {
    GameObject& o = s.CreateObject("Lamp");
    light = &o.AddComponent<Light>();
    o.AddComponent<LightFlicker>();
  });
  dark.h.RunFor(1.0);
  EXPECT_EQ(light->intensity, 0.0f) << "no base intensity from the scene: dark";
}

TEST(RandomPosition, DriftsBySineStepsScaledByTheSquareOfTheFrameTime) {
  // Builds a fresh harness per call, so two runs share nothing but the seed. Equal paths then show
  // that the drift depends on the harness's random source alone.
  auto path = [](uint64_t seed) {
    std::vector<glm::vec3> out;
    test::Harness h{seed, false};
    GameObject* o = nullptr;
    h.engine().RegisterScene("S", [&](Scene& s) { o = &s.CreateObject("Palm"); o->AddComponent<RandomPosition>(); });
    h.Load("S");
    for (int i = 0; i < 120; ++i) {
      glm::vec3 before = o->transform().position();
      h.RunFrames(1);
      glm::vec3 step = o->transform().position() - before;
      // 1/60 squared is about 0.00028, so a frame moves x by no more than that, y by twice and z
      // by three times as much. The small tolerance absorbs float rounding in the position
      // difference.
      const float dt2 = test::kFrame * test::kFrame;
      EXPECT_LE(std::abs(step.x), 1.0f * dt2 + 1e-6f);
      EXPECT_LE(std::abs(step.y), 2.0f * dt2 + 1e-6f);
      EXPECT_LE(std::abs(step.z), 3.0f * dt2 + 1e-6f);
      out.push_back(o->transform().position());
    }
    return out;
  };
  const auto a = path(7);
  EXPECT_EQ(a, path(7)) << "same seed, same drift";
  EXPECT_NE(a, path(8));
  // The bounds above are upper limits only and would accept an object that never moves.
  EXPECT_NE(a.back(), glm::vec3(0.0f));
}

// glm takes this angle from an arcsine, so it is only usable between -90 and 90 degrees. The
// Rotate test stays inside: at most 30.5 + 30 = 60.5.
float YawDegrees(const glm::quat& q) { return glm::degrees(glm::eulerAngles(q).y); }

TEST(Rotate, StartsAtARandomTurnThenTurnsAtItsRate) {
  GameObject* o = nullptr;
  World w([&](Scene& s) {
    o = &s.CreateObject("Wheel");
    o->AddComponent<Rotate>().speed = glm::vec3(0.0f, 30.0f, 0.0f);
  });
  w.h.RunFrames(1);
  // The first frame holds the random start turn (0..30) plus one frame's 0.5 degrees.
  const float first = YawDegrees(o->transform().localRotation);
  EXPECT_GE(first, 0.5f - 1e-3f);
  EXPECT_LE(first, 30.5f + 1e-3f);
  w.h.RunFrames(60);
  // 60 frames at 30 degrees per second add 30. Subtracting the first reading removes the random
  // start turn.
  EXPECT_NEAR(YawDegrees(o->transform().localRotation) - first, 30.0f, 1e-2f);
}

TEST(SetScrollSpeed, AdvancesTheRenderersEnvTimerEitherWay) {
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip);
    auto shared = std::make_shared<Material>();
    MeshRenderer* renderer = nullptr;
    World w([&](Scene& s) {
      GameObject& o = s.CreateObject("Billboard");
      renderer = &o.AddComponent<MeshRenderer>();
      renderer->materials = {shared};
      SetScrollSpeed& scroll = o.AddComponent<SetScrollSpeed>();
      scroll.speed = 2.0f;
      scroll.flipDirection = flip;
    });
    w.h.RunFrames(60);
    // The material is read through the renderer again, since the script scrolls a copy that has
    // taken the shared one's place in the list.
    EXPECT_NEAR(renderer->materials[0]->GetFloat("_EnvTimer"), flip ? -2.0f : 2.0f, 1e-4f);
    EXPECT_EQ(shared->GetFloat("_EnvTimer"), 0.0f) << "only this renderer's copy scrolls";
  }
}

TEST(LookAt, FacesTheTaggedTargetAfterEveryFrameAndSurvivesItsLoss) {
  GameObject* target = nullptr;
  GameObject* cam = nullptr;
  World w([&](Scene& s) {
    target = &s.CreateObject("CamTarget");
    target->SetTag("CameraTarget");
    target->transform().SetPosition({0.0f, 0.0f, 10.0f});
    cam = &s.CreateObject("Cam");
    cam->AddComponent<LookAt>();
  });
  // No frame has run yet, so the target was found by its tag while the scene was loading.
  EXPECT_EQ(cam->GetComponent<LookAt>()->cameraTarget, &target->transform());
  w.h.RunFrames(1);
  EXPECT_NEAR(glm::distance(cam->transform().forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  target->transform().SetPosition({10.0f, 0.0f, 0.0f});
  w.h.RunFrames(1);
  EXPECT_NEAR(glm::distance(cam->transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

  w.h.engine().Destroy(*target);
  // Frames are run with the target gone to show that the script copes without one. Its stored
  // target must then read as null.
  w.h.RunFrames(2);
  EXPECT_EQ(cam->GetComponent<LookAt>()->cameraTarget, nullptr);
}

TEST(DontDestroy, KeepsItsObjectAcrossLoadsAndTheScreenAwake) {
  World w([](Scene& s) { s.CreateObject("Music").AddComponent<DontDestroy>(); });
  // The next scene is empty, so a "Music" object found after the load can only be the one carried
  // over.
  w.h.engine().RegisterScene("Next", [](Scene&) {});
  EXPECT_EQ(w.h.engine().Get<DeviceRequests>().sleepTimeout, SleepTimeout::NeverSleep);
  w.h.Load("Next");
  EXPECT_NE(w.h.engine().Find("Music"), nullptr);
}

TEST(OpenUrl, AClickAsksForItsAddress) {
  World w([&](Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<UICanvas>();
    GameObject& button = s.CreateObject("Like", &canvas);
    button.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    button.AddComponent<UIButton>();
    button.AddComponent<OpenUrl>().myURL = "https://example.org/zarvek";
  });
  ASSERT_TRUE(w.h.Click("Like"));
  // Comparing the whole list also checks that one click makes exactly one request.
  EXPECT_EQ(w.h.engine().Get<DeviceRequests>().openedUrls(), std::vector<std::string>{"https://example.org/zarvek"});
}

}  // namespace
}  // namespace zr::test

// Front faces: a triangle wound about a normal that faces the eye must land on screen the way
// FrontFacesClockwise says, for cameras, every cubemap face and mirrored objects alike; the
// renderer culls by it.
#include "platform/render/winding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"

namespace zr::test {
namespace {

struct View {
  std::string name;
  glm::mat4 viewProj;
  glm::vec3 eye;
  glm::vec3 ahead;  // a direction the view sees
};

// Whether the triangle that faces the eye, wound about its normal in the object's own space,
// shows clockwise once placed by `model` and projected.
bool ShowsClockwise(const View& v, const glm::mat4& model) {
  const glm::vec3 centre = v.eye + 6.0f * glm::normalize(v.ahead);
  const glm::vec3 towardEye = glm::normalize(v.eye - centre);
  // Normals go by the inverse transpose: this object-space normal comes out facing the eye.
  const glm::vec3 n = glm::normalize(glm::transpose(glm::mat3(model)) * towardEye);
  const glm::vec3 u = glm::normalize(glm::cross(n, std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
  const glm::vec3 w = glm::cross(n, u);  // u × w = n
  const glm::vec3 c = glm::vec3(glm::inverse(model) * glm::vec4(centre, 1.0f));
  glm::vec2 ndc[3];
  const glm::vec3 corners[3] = {c, c + 0.5f * u, c + 0.5f * w};
  for (int i = 0; i < 3; ++i) {
    const glm::vec4 clip = v.viewProj * model * glm::vec4(corners[i], 1.0f);
    EXPECT_GT(clip.w, 0.0f) << v.name;
    ndc[i] = glm::vec2(clip) / clip.w;
  }
  const glm::vec2 e1 = ndc[1] - ndc[0], e2 = ndc[2] - ndc[0];
  return e1.x * e2.y - e1.y * e2.x < 0.0f;
}

TEST(Winding, FrontFacesShowTheWayPredictedForEveryViewAndMirroredObjects) {
  Engine engine;
  std::vector<View> views;
  engine.RegisterScene("S", [&](Scene& s) {
    const struct {
      const char* name;
      glm::vec3 position, euler;
    } poses[] = {{"camera ahead", {0, 1, 0}, {0, 0, 0}},
                 {"camera looking back and down", {-8, 2.2f, 430}, {5, 165, 0}},
                 {"camera rolled", {3, 1, -2}, {-30, 70, 40}}};
    for (const auto& p : poses) {
      GameObject& o = s.CreateObject(p.name);
      o.transform().localPosition = p.position;
      o.transform().SetLocalEulerAngles(p.euler);
      const Camera& cam = o.AddComponent<Camera>();
      views.push_back({p.name, cam.ViewProjectionMatrix(16.0f / 9.0f), p.position, o.transform().forward()});
    }
  });
  ASSERT_TRUE(engine.LoadSceneNow("S"));
  const glm::vec3 eye(1, 2, 3);
  const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f)
    views.push_back({"cubemap face " + std::to_string(f), CubemapFaceViewProjection(f, eye, 0.1f, 100.0f), eye,
                     axes[f] + glm::vec3(0.1f, -0.05f, 0.07f)});

  const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, 2, 0.5f)));
  const struct {
    const char* name;
    glm::mat4 model;
  } models[] = {{"placed as built", glm::mat4(1.0f)},
                {"turned and stretched", glm::scale(turned, {2.0f, 0.5f, 1.0f})},
                {"mirrored in x", glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f})},
                {"turned and mirrored in z", glm::scale(turned, {1.0f, 1.0f, -3.0f})},
                {"mirrored twice", glm::scale(turned, {-1.0f, -1.0f, 1.0f})}};

  for (const View& v : views)
    for (const auto& m : models) {
      SCOPED_TRACE(v.name + ", object " + m.name);
      EXPECT_EQ(FrontFacesClockwise(v.viewProj, m.model), ShowsClockwise(v, m.model));
    }
  // A camera's left-handed projection shows front faces clockwise; some cubemap faces mirror.
  EXPECT_TRUE(FrontFacesClockwise(views[0].viewProj));
  bool mirroredFace = false;
  for (int f = 0; f < 6; ++f) mirroredFace = mirroredFace || !FrontFacesClockwise(views[3 + static_cast<size_t>(f)].viewProj);
  EXPECT_TRUE(mirroredFace);
}

}  // namespace
}  // namespace zr::test

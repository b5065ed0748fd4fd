#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/render/render_assets.h"

namespace zr::test {
namespace {

TEST(Cubemap, FaceRendersPutEachDirectionOnTheTexelThatSamplesIt) {
  const glm::vec3 eye(3.0f, 1.0f, -2.0f);
  const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int face = 0; face < 6; ++face) {
    const glm::mat4 vp = CubemapFaceViewProjection(face, eye, 0.1f, 100.0f);
    for (glm::vec2 uv : {glm::vec2(0.5f), glm::vec2(0.1f, 0.2f), glm::vec2(0.9f, 0.3f), glm::vec2(0.25f, 0.95f)}) {
      const glm::vec3 d = CubemapFaceDirection(face, uv);
      EXPECT_FLOAT_EQ(glm::dot(d, axes[face]), 1.0f) << "the face's own axis leads";
      const glm::vec4 clip = vp * glm::vec4(eye + 5.0f * d, 1.0f);
      ASSERT_GT(clip.w, 0.0f);
      // The render's bottom row is the face's first row.
      EXPECT_NEAR(clip.x / clip.w, 2.0f * uv.x - 1.0f, 1e-5f) << "face " << face;
      EXPECT_NEAR(clip.y / clip.w, 2.0f * uv.y - 1.0f, 1e-5f) << "face " << face;
      EXPECT_LT(std::abs(clip.z / clip.w), 1.0f);
    }
  }
  // Side faces stand upright: their first row looks up, and +Z's left edge looks to -X.
  EXPECT_GT(CubemapFaceDirection(4, {0.5f, 0.0f}).y, 0.0f);
  EXPECT_LT(CubemapFaceDirection(4, {0.0f, 0.5f}).x, 0.0f);
  EXPECT_GT(CubemapFaceDirection(0, {0.5f, 0.0f}).y, 0.0f);
}

TEST(TextureRegistry, ReplacingAnImageAsksForANewUploadAndBadImagesAreRefused) {
  Engine engine;
  TextureRegistry& textures = engine.Get<TextureRegistry>();
  textures.AddTexture("asphalt", Image(4, 4));
  const uint64_t first = textures.FindTexture("asphalt")->revision;
  textures.AddTexture("asphalt", Image(8, 8), {TextureWrap::Clamp, false, false});
  EXPECT_NE(textures.FindTexture("asphalt")->revision, first);
  EXPECT_EQ(textures.FindTexture("asphalt")->image.width, 8);
  textures.AddTexture("broken", Image());
  EXPECT_EQ(textures.FindTexture("broken"), nullptr);

  std::array<Image, 6> faces{Image(8, 8), Image(8, 8), Image(8, 8), Image(8, 8), Image(8, 8), Image(8, 4)};
  textures.AddCubemap("Miami_Cube", faces);
  EXPECT_EQ(textures.FindCubemap("Miami_Cube"), nullptr) << "faces must be square and alike";
  faces[5] = Image(8, 8);
  textures.AddCubemap("Miami_Cube", faces);
  EXPECT_NE(textures.FindCubemap("Miami_Cube"), nullptr);
}

TEST(CubemapRenderQueue, KeepsTheNewestRequestPerCubemapWithEveryFaceAskedFor) {
  Engine engine;
  CubemapRenderQueue& queue = engine.Get<CubemapRenderQueue>();
  queue.Request({.cubemap = "car", .position = {1, 0, 0}, .faces = 0x01});
  queue.Request({.cubemap = "street", .faces = 0x3f});
  queue.Request({.cubemap = "car", .position = {2, 0, 0}, .faces = 0x04});
  ASSERT_EQ(queue.pending().size(), 2u);
  EXPECT_EQ(queue.pending()[0].position, glm::vec3(2, 0, 0));
  EXPECT_EQ(queue.pending()[0].faces, 0x05);
  std::vector<CubemapRender> taken;
  queue.TakeInto(taken);
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_TRUE(queue.pending().empty());
}

}  // namespace
}  // namespace zr::test

/*
 * Checks cubemap face geometry, the texture registry, the sprite atlas and the queue of cubemap
 * renders. The registry and atlas tests follow one path: images are added, a Take call moves their
 * pixels out, and sizes, frames and the revision stay behind. A changed revision stands for pixels
 * that need uploading, so the tests compare it before and after each step. The registry, atlas and
 * queue are all reached through an Engine made inside the test.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_atlas.h"

namespace zr::test {
namespace {

// Ties two functions together: a point along CubemapFaceDirection(face, uv) must project through
// CubemapFaceViewProjection to the same uv.
TEST(Cubemap, FaceRendersPutEachDirectionOnTheTexelThatSamplesIt) {
  const glm::vec3 eye(3.0f, 1.0f, -2.0f);
  const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int face = 0; face < 6; ++face) {
    const glm::mat4 vp = CubemapFaceViewProjection(face, eye, 0.1f, 100.0f);
    for (glm::vec2 uv : {glm::vec2(0.5f), glm::vec2(0.1f, 0.2f), glm::vec2(0.9f, 0.3f), glm::vec2(0.25f, 0.95f)}) {
      const glm::vec3 d = CubemapFaceDirection(face, uv);
      // The direction is not of unit length: its part along the face axis is 1, so eye + 5 * d
      // lies at depth 5, between the near and far planes of 0.1 and 100.
      EXPECT_FLOAT_EQ(glm::dot(d, axes[face]), 1.0f) << "the face's own axis leads";
      const glm::vec4 clip = vp * glm::vec4(eye + 5.0f * d, 1.0f);
      // Fatal, because the checks below divide by w, and a point behind the eye could still seem
      // to land in the right place.
      ASSERT_GT(clip.w, 0.0f);
      // The render's bottom row is the face's first row.
      EXPECT_NEAR(clip.x / clip.w, 2.0f * uv.x - 1.0f, 1e-5f) << "face " << face;
      // No flip is allowed here: uv.y = 0.95 must land at 0.9 and uv.y = 0.2 at -0.6.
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
  // Keeps the number and not the entry, since the next AddTexture under this name changes what the
  // lookup gives.
  const uint64_t first = textures.FindTexture("asphalt")->revision;
  textures.AddTexture("asphalt", Image(8, 8), {TextureWrap::Clamp, false, false});
  EXPECT_NE(textures.FindTexture("asphalt")->revision, first);
  EXPECT_EQ(textures.FindTexture("asphalt")->image.width, 8);
  textures.AddTexture("broken", Image());
  // A refused image leaves no entry behind, so the lookup gives null.
  EXPECT_EQ(textures.FindTexture("broken"), nullptr);

  // Five faces are 8x8 and the last is 8x4; one odd face refuses the whole set.
  std::array<Image, 6> faces{Image(8, 8), Image(8, 8), Image(8, 8), Image(8, 8), Image(8, 8), Image(8, 4)};
  textures.AddCubemap("Miami_Cube", faces);
  EXPECT_EQ(textures.FindCubemap("Miami_Cube"), nullptr) << "faces must be square and alike";
  faces[5] = Image(8, 8);
  textures.AddCubemap("Miami_Cube", faces);
  EXPECT_NE(textures.FindCubemap("Miami_Cube"), nullptr);
}

// The device takes the pixels as it uploads them; what was registered stays described.
TEST(TextureRegistry, TakingPixelsLeavesTheEntryAndANewImageBringsThemBack) {
  Engine engine;
  TextureRegistry& textures = engine.Get<TextureRegistry>();
  textures.AddTexture("flame", Image(4, 2, glm::u8vec4(9)), {TextureWrap::Clamp, true, false});
  const uint64_t revision = textures.FindTexture("flame")->revision;
  const Image taken = textures.TakePixels("flame");
  EXPECT_EQ(taken.width, 4);
  EXPECT_EQ(taken.height, 2);
  EXPECT_TRUE(taken.valid());
  EXPECT_EQ(taken.At(3, 1), glm::u8vec4(9));
  const RegisteredTexture* left = textures.FindTexture("flame");
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->image.pixels.empty()) << "no CPU copy stays";
  EXPECT_EQ(left->image.width, 4);
  EXPECT_EQ(left->revision, revision) << "taking is no new upload";
  EXPECT_EQ(left->settings.wrap, TextureWrap::Clamp);
  // The entry still exists, yet its pixels left with the first call, so the result is as invalid
  // as for an unknown name.
  EXPECT_FALSE(textures.TakePixels("flame").valid()) << "only once";
  EXPECT_FALSE(textures.TakePixels("unknown").valid());
  textures.AddTexture("flame", Image(2, 2));
  EXPECT_NE(textures.FindTexture("flame")->revision, revision);
  EXPECT_TRUE(textures.TakePixels("flame").valid());

  std::array<Image, 6> faces{Image(2, 2), Image(2, 2), Image(2, 2), Image(2, 2), Image(2, 2), Image(2, 2)};
  textures.AddCubemap("env_blur", faces);
  const std::array<Image, 6> cube = textures.TakeCubemapFaces("env_blur");
  for (const Image& f : cube) EXPECT_TRUE(f.valid());
  for (const Image& f : textures.FindCubemap("env_blur")->faces) {
    EXPECT_TRUE(f.pixels.empty());
    EXPECT_EQ(f.width, 2);
  }
  for (const Image& f : textures.TakeCubemapFaces("env_blur")) EXPECT_FALSE(f.valid());
}

TEST(SpriteAtlas, TakingThePixelsKeepsEveryFrameAndRefusesLaterSprites) {
  Engine engine;
  SpriteAtlas& atlas = engine.Get<SpriteAtlas>();
  atlas.Add("lamp", Image(6, 3, glm::u8vec4(200, 0, 0, 255)), {1, 0, 1, 0});
  atlas.Add("bar", Image(20, 5, glm::u8vec4(0, 90, 0, 255)));
  atlas.Pack();
  // This has to be a copy: TakePixels empties the atlas's own image, and the comparison below
  // needs the old pixels.
  const Image packed = atlas.image();
  const SpriteFrame lamp = *atlas.Find("lamp");
  const uint64_t revision = atlas.revision();

  const Image taken = atlas.TakePixels();
  EXPECT_TRUE(taken.pixels == packed.pixels);
  EXPECT_EQ(taken.width, packed.width);
  EXPECT_TRUE(atlas.image().pixels.empty()) << "no CPU copy stays";
  ASSERT_NE(atlas.Find("lamp"), nullptr);
  EXPECT_EQ(atlas.Find("lamp")->uvMin, lamp.uvMin);
  EXPECT_EQ(atlas.Find("lamp")->border.left, 1.0f);
  EXPECT_EQ(atlas.revision(), revision) << "nothing to upload again";

  // Packing again would need the pixels given away: a late sprite is refused, the atlas stands.
  atlas.Add("late", Image(4, 4));
  atlas.Pack();
  EXPECT_FALSE(atlas.Has("late"));
  // Pack after a refused Add must change nothing, so even the revision stays.
  EXPECT_EQ(atlas.revision(), revision);
  EXPECT_NE(atlas.Find("bar"), nullptr);
}

TEST(CubemapRenderQueue, KeepsTheNewestRequestPerCubemapWithEveryFaceAskedFor) {
  Engine engine;
  CubemapRenderQueue& queue = engine.Get<CubemapRenderQueue>();
  // The faces value is a bit mask. The two "car" requests merge as 0x01 | 0x04 = 0x05, while 0x3f
  // for "street" sets all six bits.
  queue.Request({.cubemap = "car", .position = {1, 0, 0}, .faces = 0x01});
  queue.Request({.cubemap = "street", .faces = 0x3f});
  queue.Request({.cubemap = "car", .position = {2, 0, 0}, .faces = 0x04});
  ASSERT_EQ(queue.pending().size(), 2u);
  // The merged "car" request keeps its first place, ahead of "street", but takes the position of
  // the later call.
  EXPECT_EQ(queue.pending()[0].position, glm::vec3(2, 0, 0));
  EXPECT_EQ(queue.pending()[0].faces, 0x05);
  std::vector<CubemapRender> taken;
  queue.TakeInto(taken);
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_TRUE(queue.pending().empty());
}

}  // namespace
}  // namespace zr::test

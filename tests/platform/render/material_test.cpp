/*
 * Checks how a Material keeps named values and how a MeshRenderer hands out a material that may be
 * changed. The first two tests write through typed setters and read back through the getters, also
 * under names that are absent or hold another kind. The last one shares a Material between two
 * renderers through shared_ptr, where the number of holders decides whether a copy is made.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/mesh_renderer.h"

namespace zr::test {
namespace {

TEST(MaterialTest, CarBodyValuesRoundTripAndMissingOnesReadDefaults) {
  Material m("CarBody");
  const glm::vec4 red(0.8f, 0.1f, 0.1f, 1.0f), white(1.0f), sky(0.4f, 0.6f, 0.9f, 1.0f);
  m.SetColor("_Color", red);
  m.SetTexture("_DecalMask", "decal_mask_3");
  m.SetTexture("_DecalTex", "decal_flames");
  m.SetFloat("_decalPower", 0.75f);
  m.SetColor("_DecalColor", white);
  m.SetCubemap("_Cube", "garage_env");
  m.SetColor("_EnvSide", sky);
  m.SetFloat("_EnvTimer", 2.5f);

  EXPECT_EQ(m.GetColor("_Color"), red);
  EXPECT_EQ(m.GetTexture("_DecalMask"), "decal_mask_3");
  EXPECT_EQ(m.GetTexture("_DecalTex"), "decal_flames");
  EXPECT_EQ(m.GetFloat("_decalPower"), 0.75f);
  EXPECT_EQ(m.GetColor("_DecalColor"), white);
  EXPECT_EQ(m.GetCubemap("_Cube"), "garage_env");
  EXPECT_EQ(m.GetColor("_EnvSide"), sky);
  EXPECT_EQ(m.GetFloat("_EnvTimer"), 2.5f);
  EXPECT_TRUE(m.HasProperty("_Cube"));

  // Names are exact: the shader spells this one with a small d.
  EXPECT_FALSE(m.HasProperty("_DecalPower"));
  EXPECT_EQ(m.GetFloat("_DecalPower"), 0.0f);
  // Missing, or of another kind: the default.
  EXPECT_FALSE(m.HasProperty("_DiffuseColor"));
  EXPECT_EQ(m.GetColor("_DiffuseColor"), glm::vec4(0.0f));
  EXPECT_EQ(m.GetTexture("_EnvTop"), "");
  // The name exists but holds a cubemap, so the texture getter gives its empty default, not
  // "garage_env".
  EXPECT_EQ(m.GetTexture("_Cube"), "");
  EXPECT_EQ(m.GetFloat("_Color"), 0.0f);
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.0f));
  // Scale defaults to 1 and offset to 0, which together leave texture coordinates unchanged.
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));

  // Setting another kind replaces the value.
  m.SetFloat("_EnvSide", 0.5f);
  EXPECT_EQ(m.GetFloat("_EnvSide"), 0.5f);
  EXPECT_EQ(m.GetColor("_EnvSide"), glm::vec4(0.0f));
}

TEST(MaterialTest, TextureOffsetAndScaleBelongToTheirTextureProperty) {
  Material m;
  m.SetTextureOffset("_MainTex", {0.25f, 0.0f});  // before any texture is bound
  // An offset alone makes the property exist, and binding "road" afterwards must not reset the
  // 0.25.
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  m.SetTexture("_MainTex", "road");
  m.SetTextureScale("_MainTex", {1.0f, 40.0f});
  m.SetTexture("_DecalTex", "stripes");
  EXPECT_EQ(m.GetTexture("_MainTex"), "road");
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.0f));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f, 40.0f));
  EXPECT_EQ(m.GetTextureOffset("_DecalTex"), glm::vec2(0.0f));

  // A cubemap keeps its kind when given an offset.
  m.SetCubemap("_Cube", "sky");
  m.SetTextureOffset("_Cube", {0.5f, 0.5f});
  EXPECT_EQ(m.GetCubemap("_Cube"), "sky");
}

TEST(MeshRendererTest, UniqueMaterialCopiesASharedOneOnce) {
  auto paint = std::make_shared<Material>("CarBody");
  paint->SetColor("_Color", glm::vec4(1.0f));
  MeshRenderer mine, theirs;
  mine.materials = {paint};
  theirs.materials = {paint};
  // Leaves the two renderers as the only holders. With this reference kept, theirs would still be
  // sharing at the end and would have to copy too.
  paint.reset();

  Material* own = mine.UniqueMaterial();
  ASSERT_NE(own, nullptr);
  own->SetColor("_Color", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(theirs.materials[0]->GetColor("_Color"), glm::vec4(1.0f));
  EXPECT_EQ(own->shader(), "CarBody");
  EXPECT_EQ(mine.UniqueMaterial(), own);  // already its own
  EXPECT_EQ(theirs.UniqueMaterial(), theirs.materials[0].get());  // now the only holder
  // Only slot 0 is filled, so index 1 gives null.
  EXPECT_EQ(mine.UniqueMaterial(1), nullptr);
}

}  // namespace
}  // namespace zr::test

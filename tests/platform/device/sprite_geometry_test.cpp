/*
 * Checks the geometry built for UI sprites and the atlas they are drawn from. Radial fills are
 * tested first as a bare polygon in the unit square, against the sprite's own hit test and against
 * known corners, and then as a mesh mapped onto a rectangle and an atlas area. Nine-slice and
 * linear fills go through the same AppendSprite call, and the tests read positions and texture
 * coordinates back from its vertices. The last test packs small images and looks their pixels up
 * through the coordinates the atlas returns. Positions and texture coordinates count y upwards,
 * while image rows count downwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/render/sprite_atlas.h"
#include "platform/device/ui_geometry.h"
#include "platform/ui/ui_sprite.h"

namespace zr::test {
namespace {

// Whether `p` lies inside a triangle fan from the first point.
bool InFan(const std::vector<glm::vec2>& fan, glm::vec2 p) {
  auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
  // Fewer than three points make no triangle, so an empty fan contains nothing.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const glm::vec2 a = fan[0], b = fan[i], c = fan[i + 1];
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // A point is inside when the three edge tests don't disagree in sign. That works for either
    // winding, and a point on an edge counts as inside.
    if (!(neg && pos)) return true;
  }
  return false;
}

struct RadialCase {
  FillOrigin origin;
  bool clockwise;
  float amount;
};

TEST(RadialFill, GeometryCoversExactlyWhatTheSpriteCallsFilled) {
  const RadialCase cases[] = {
      {FillOrigin::Bottom, true, 0.1f},  {FillOrigin::Bottom, true, 0.62f}, {FillOrigin::Bottom, false, 0.3f},
      {FillOrigin::Top, true, 0.5f},     {FillOrigin::Left, false, 0.8f},   {FillOrigin::Right, true, 0.97f},
      {FillOrigin::Right, false, 0.125f}, {FillOrigin::Top, false, 1.0f},
  };
  std::vector<glm::vec2> fan;
  for (const RadialCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "origin " << static_cast<int>(c.origin) << " clockwise " << c.clockwise
                                      << " amount " << c.amount);
    UISprite sprite;
    sprite.fillMethod = FillMethod::Radial360;
    sprite.fillOrigin = c.origin;
    sprite.fillClockwise = c.clockwise;
    sprite.SetFillAmount(c.amount);
    // The fan is reused from case to case, so the call has to replace the old points, not add to
    // them.
    RadialFillPolygon(SpriteFill::Of(sprite), fan);
    // Off-grid samples, so none sits exactly on an edge of the wedge.
    int mismatches = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // Samples lie in the unit square, from (0.37 / 40, 0.61 / 40) upwards, the same space as
        // the polygon and IsFilledAt.
        const glm::vec2 p((x + 0.37f) / 40.0f, (y + 0.61f) / 40.0f);
        if (InFan(fan, p) != sprite.IsFilledAt(p)) ++mismatches;
      }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(RadialFill, SweepsFromTheOriginEdgeThroughTheCornersInOrder) {
  std::vector<glm::vec2> fan;
  // A quarter clockwise from the bottom: down the middle, round the bottom-left corner, to the left edge.
  RadialFillPolygon({FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f}, fan);
  // Centre, start of the sweep, one corner passed, end of the sweep.
  ASSERT_EQ(fan.size(), 4u);
  EXPECT_EQ(fan[0], glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(fan[1], glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(fan[2], glm::vec2(0.0f, 0.0f));
  EXPECT_NEAR(fan[3].x, 0.0f, 1e-5f);
  EXPECT_NEAR(fan[3].y, 0.5f, 1e-5f);

  // Counter-clockwise from the top, three eighths: past the top-left corner to the bottom-left one.
  RadialFillPolygon({FillMethod::Radial360, FillOrigin::Top, false, 0.375f}, fan);
  // Three eighths of a turn is 135 degrees: 45 to the top-left corner and 90 more to the
  // bottom-left one. The sweep ends on that corner, so it appears once, as the end point, and
  // there is no fifth.
  ASSERT_EQ(fan.size(), 4u);
  EXPECT_EQ(fan[1], glm::vec2(0.5f, 1.0f));
  EXPECT_EQ(fan[2], glm::vec2(0.0f, 1.0f));
  EXPECT_NEAR(fan[3].x, 0.0f, 1e-5f);
  EXPECT_NEAR(fan[3].y, 0.0f, 1e-5f);

  RadialFillPolygon({FillMethod::Radial360, FillOrigin::Top, false, 0.0f}, fan);
  // An amount of zero must also clear the four points left from the call before.
  EXPECT_TRUE(fan.empty());
}

TEST(RadialFill, MapsOntoTheRectAndTheSpritesAtlasArea) {
  SpriteFrame frame;
  frame.uvMin = {0.5f, 0.25f};
  frame.uvMax = {0.75f, 0.5f};
  UiMesh mesh;
  AppendSprite(mesh, frame, {{100, 200}, {300, 300}}, 1.0f, {FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f},
               glm::vec4(1.0f));
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.indices.size(), 6u) << "a fan of two triangles";
  // The fan's centre (0.5, 0.5) lands in the middle of the rect, x = (100 + 300) / 2 and y = (200
  // + 300) / 2. In the atlas it lands in the middle of the frame: 0.5 + 0.25 / 2 = 0.625 and 0.25
  // + 0.25 / 2 = 0.375.
  EXPECT_EQ(mesh.vertices[0].position, glm::vec2(200, 250));
  EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(0.625f, 0.375f));
  // The third point is the bottom-left corner of the unit square, so it takes the rect's minimum
  // and uvMin.
  EXPECT_EQ(mesh.vertices[2].position, glm::vec2(100, 200));
  EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(0.5f, 0.25f));
}

// Every distinct x and y of a mesh's vertices, sorted.
std::vector<float> Cuts(const UiMesh& mesh, bool y) {
  std::vector<float> out;
  for (const UiVertex& v : mesh.vertices) {
    const float c = y ? v.position.y : v.position.x;
    // Compares exactly, so neighbouring cells must place their shared edge at the very same value
    // or it would be listed twice.
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(NineSlice, KeepsBordersAtTheirScaledSizeAndShrinksThemWhenTheRectIsTooSmall) {
  SpriteFrame frame;
  frame.uvMin = {0.0f, 0.0f};
  frame.uvMax = {0.5f, 1.0f};
  frame.size = {40, 40};
  // The second value is the bottom border and the fourth the top one. At scale 2 they become 10
  // and 30, which puts the cuts of the first case at 20 + 10 = 30 and 120 - 30 = 90.
  frame.border = {10, 5, 10, 15};
  struct Case {
    PixelRect rect;
    float scale;
    std::vector<float> xs, ys;
  } cases[] = {
      {{{10, 20}, {210, 120}}, 2.0f, {10, 30, 190, 210}, {20, 30, 90, 120}},
      // 30 px wide cannot hold 20 + 20: both sides shrink to 15, the middle column vanishes.
      {{{0, 0}, {30, 100}}, 2.0f, {0, 15, 30}, {0, 10, 70, 100}},
  };
  // The axes shrink independently: in the second case the columns are squeezed to 15 each, while
  // the rows keep 10 and 30 because 100 px can hold both.
  for (const Case& c : cases) {
    UiMesh mesh;
    AppendSprite(mesh, frame, c.rect, c.scale, {}, glm::vec4(1.0f));
    EXPECT_EQ(Cuts(mesh, false), c.xs);
    EXPECT_EQ(Cuts(mesh, true), c.ys);
  }

  // The corner cells map the sprite's own border pixels; the middle stretches the rest.
  UiMesh mesh;
  AppendSprite(mesh, frame, {{10, 20}, {210, 120}}, 2.0f, {}, glm::vec4(1.0f));
  // Nine cells with four vertices each. Cells share no vertices, because the index used below
  // relies on this layout.
  ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
  const UiVertex& corner = mesh.vertices[2];  // the bottom-left cell's top-right vertex
  EXPECT_EQ(corner.position, glm::vec2(30, 30));
  // The scale enlarges the border on screen but not in the texture: 10 of 40 pixels across a frame
  // 0.5 wide is 0.125.
  EXPECT_FLOAT_EQ(corner.uv.x, 0.5f * 10.0f / 40.0f);
  EXPECT_FLOAT_EQ(corner.uv.y, 5.0f / 40.0f);
}

TEST(LinearFill, CutsTheSlicedQuadsAtTheFilledLengthFromItsOrigin) {
  SpriteFrame frame;
  frame.size = {40, 40};
  frame.border = {10, 10, 10, 10};
  const PixelRect rect{{0, 0}, {200, 100}};
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    glm::vec2 min, max;  // of the vertices drawn
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.5f, {0, 0}, {100, 100}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {150, 0}, {200, 100}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.1f, {0, 0}, {200, 10}},
      {FillMethod::Vertical, FillOrigin::Top, 0.6f, {0, 40}, {200, 100}},
  };
  // The filled length is measured from the origin's side: Right at 0.25 keeps 200 * 0.25 = 50 px,
  // from 150 to 200, and Top at 0.6 keeps 60 px, from 40 to 100.
  for (const Case& c : cases) {
    UiMesh mesh;
    AppendSprite(mesh, frame, rect, 1.0f, {c.method, c.origin, true, c.amount}, glm::vec4(1.0f));
    ASSERT_FALSE(mesh.vertices.empty());
    // Start far outside the rect on the wrong sides, so the first vertex replaces both.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(lo[k], c.min[k], 1e-3f);
      EXPECT_NEAR(hi[k], c.max[k], 1e-3f);
    }
  }

  // The cut edge samples the sprite where the cut falls: halfway across the stretched middle.
  UiMesh mesh;
  // The middle column runs from x = 10 to 190 and shows 0.25 to 0.75 of the sprite. The cut at 100
  // is 90 / 180 of the way, which gives 0.25 + 0.5 * 0.5 = 0.5.
  AppendSprite(mesh, frame, rect, 1.0f, {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f}, glm::vec4(1.0f));
  for (const UiVertex& v : mesh.vertices) {
    if (v.position.x == 100.0f) {
      EXPECT_FLOAT_EQ(v.uv.x, 0.5f);
    }
  }

  // AppendSprite adds to what the mesh already holds, so the old vertices must go before checking
  // that an empty fill adds none.
  mesh.Clear();
  AppendSprite(mesh, frame, rect, 1.0f, {FillMethod::Vertical, FillOrigin::Bottom, true, 0.0f}, glm::vec4(1.0f));
  EXPECT_TRUE(mesh.vertices.empty());
}

TEST(SpriteAtlas, PacksSpritesWhereTheirTextureCoordinatesFindThem) {
  Engine engine;
  SpriteAtlas& atlas = engine.Get<SpriteAtlas>();
  const glm::u8vec4 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  const glm::ivec2 sizes[] = {{30, 10}, {8, 64}, {300, 20}};
  for (int i = 0; i < 3; ++i) {
    Image img(sizes[i].x, sizes[i].y, colours[i]);
    img.Set(0, 0, {255, 255, 255, 255});  // the top-left pixel marks which way up it went
    atlas.Add("s" + std::to_string(i), std::move(img));
  }
  // Comes after the last Add and before frames are looked up, since the places of the sprites
  // depend on the whole set.
  atlas.Pack();
  const Image& image = atlas.image();
  // Texture coordinates count rows from the bottom; the atlas image stores them from the top.
  auto at = [&](glm::vec2 uv) {
    // Turns the row over: in an image 256 high, uv.y = 0 reads row 255, the bottom one.
    return image.At(static_cast<int>(uv.x * image.width), image.height - 1 - static_cast<int>(uv.y * image.height));
  };
  for (int i = 0; i < 3; ++i) {
    const SpriteFrame* f = atlas.Find("s" + std::to_string(i));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size, glm::vec2(sizes[i]));
    // The span of the frame, turned back into pixels, must match the source size exactly, so a
    // sprite is neither rotated nor stretched, and no margin is counted in.
    EXPECT_EQ(glm::ivec2(glm::round((f->uvMax - f->uvMin) * glm::vec2(image.width, image.height))), sizes[i]);
    const glm::vec2 texel = glm::vec2(1.0f) / glm::vec2(image.width, image.height);
    EXPECT_EQ(at((f->uvMin + f->uvMax) * 0.5f), colours[i]);
    // Half a texel right and down from the frame's top-left corner hits the centre of the marked
    // pixel. The corner itself would read the row above, outside the frame.
    EXPECT_EQ(at(glm::vec2(f->uvMin.x, f->uvMax.y) + texel * glm::vec2(0.5f, -0.5f)), glm::u8vec4(255))
        << "the image's top-left pixel sits at the frame's top-left";
  }
  // The atlas also offers a plain white spot, separate from the sprites added here.
  EXPECT_EQ(at(atlas.white().uvMin), glm::u8vec4(255));
  EXPECT_EQ(atlas.Find("nope"), nullptr);
}

}  // namespace
}  // namespace zr::test

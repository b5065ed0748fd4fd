/*
 * Checks how a scene of canvases, sprites and labels becomes one vertex and index mesh with a list
 * of draw items. The fixture loads the scene, sets the screen size and packs the sprite atlas;
 * each test then changes some components, calls Build and reads the mesh. The builder and mesh
 * live through a whole test, so repeated builds also show what is kept between them and what is
 * replaced.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/device/font_atlas.h"
#include "platform/render/sprite_atlas.h"
#include "platform/device/ui_geometry.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"

namespace zr::test {
namespace {

FontAtlas& Font() {
  static FontAtlas* font = [] {
    auto* f = new FontAtlas;
    // No error text is asked for here, so a failed load shows only as a failed expectation.
    EXPECT_TRUE(f->Load(FontPaths::Default(), nullptr));
    return f;
  }();
  return *font;
}

// Two canvases built in the opposite order to how they stack, each with nested widgets.
struct Widgets : ::testing::Test {
  Widgets() {
    engine.RegisterScene("Ui", [this](Scene& s) {
      // This reference is used as a parent after more objects have been created, so the scene must
      // not move its objects in memory.
      GameObject& hud = Canvas(s, "Hud", 5);
      GameObject& back = Canvas(s, "Back", 0);
      GameObject& panel = Sprite(s, "Panel", &back, "panel");
      Sprite(s, "PanelIcon", &panel, "icon");
      Sprite(s, "Footer", &back, "panel");
      Sprite(s, "Dial", &hud, "ring");
      GameObject& label = s.CreateObject("Gear", &hud);
      label.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
      label.AddComponent<UILabel>("3");
      Sprite(s, "Ghost", &hud, "panel").GetComponent<UISprite>()->alpha = 0.0f;
    });
    engine.LoadSceneNow("Ui");
    // At this size one reference unit comes to 1.5 pixels, which the 150-pixel quad checked
    // further down depends on.
    engine.Get<UiSystem>().SetScreenSize(2400, 1080);
    SpriteAtlas& atlas = engine.Get<SpriteAtlas>();
    // The sprites were named when the scene loaded, before the atlas held them, so names must be
    // resolved later than that. Borders of 4 leave an 8 x 8 middle in the 16 x 16 image, giving
    // nine cells. No "icon" is added, which leaves PanelIcon without a sprite.
    atlas.Add("panel", Image(16, 16), {4, 4, 4, 4});
    atlas.Add("ring", Image(32, 32));
    atlas.Pack();
  }
  static GameObject& Canvas(Scene& s, const char* name, int order) {
    GameObject& o = s.CreateObject(name);
    o.AddComponent<UICanvas>().sortingOrder = order;
    return o;
  }
  static GameObject& Sprite(Scene& s, const char* name, GameObject* parent, const char* sprite) {
    GameObject& o = s.CreateObject(name, parent);
    o.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    o.AddComponent<UISprite>(sprite);
    return o;
  }
  // Reads names through the items' graphic pointers, so the scene's objects must still be alive.
  std::vector<std::string> Order(const UiMesh& mesh) {
    std::vector<std::string> names;
    for (const UiDrawItem& item : mesh.items) names.push_back(item.graphic->gameObject().name());
    return names;
  }

  // Declared first and so destroyed last: the mesh items point at graphics that belong to the
  // engine's scene.
  Engine engine;
  UiMeshBuilder builder;
  UiMesh mesh;
};

TEST_F(Widgets, DrawsBySortingOrderThenHierarchyInOneContiguousMesh) {
  FontAtlas& font = Font();
  builder.Build(engine, engine.Get<SpriteAtlas>(), &font, mesh);
  // Back has order 0 and comes before Hud with 5, though Hud was created first. Within a canvas a
  // parent precedes its children, and PanelIcon comes before its parent's sibling Footer.
  EXPECT_EQ(Order(mesh), (std::vector<std::string>{"Panel", "PanelIcon", "Footer", "Dial", "Gear"}))
      << "the invisible Ghost draws nothing";
  uint32_t next = 0;
  // Each item's index range must begin where the previous one ended, with no gap or overlap up to
  // the end of the buffer.
  for (const UiDrawItem& item : mesh.items) {
    EXPECT_EQ(item.firstIndex, next) << item.graphic->gameObject().name();
    next += item.indexCount;
  }
  EXPECT_EQ(next, mesh.indices.size());
  EXPECT_EQ(mesh.items[0].indexCount, 9u * 6u) << "the bordered panel is 9-sliced";
  EXPECT_EQ(mesh.items[4].indexCount, 6u) << "one glyph";
  EXPECT_EQ(mesh.vertices[mesh.indices[mesh.items[4].firstIndex]].text, 1.0f);

  // Raising the back canvas puts its widgets on top.
  engine.Find("Back")->GetComponent<UICanvas>()->sortingOrder = 9;
  builder.Build(engine, engine.Get<SpriteAtlas>(), &font, mesh);
  EXPECT_EQ(Order(mesh), (std::vector<std::string>{"Dial", "Gear", "Panel", "PanelIcon", "Footer"}));
}

TEST_F(Widgets, MissingSpriteDrawsAPlainTintedQuadAndLabelsNeedAFont) {
  engine.Find("PanelIcon")->GetComponent<UISprite>()->color = {1.0f, 0.5f, 0.0f, 1.0f};
  builder.Build(engine, engine.Get<SpriteAtlas>(), nullptr, mesh);
  EXPECT_EQ(Order(mesh), (std::vector<std::string>{"Panel", "PanelIcon", "Footer", "Dial"}));
  const UiDrawItem& icon = mesh.items[1];
  ASSERT_EQ(icon.indexCount, 6u);
  // The quad's first and third indices name opposite corners, lowest and highest, so their
  // difference is its full size.
  const UiVertex& v = mesh.vertices[mesh.indices[icon.firstIndex]];
  EXPECT_EQ(v.uv, engine.Get<SpriteAtlas>().white().uvMin);
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(v.color, glm::u8vec4(255, 128, 0, 255));
  // 100 reference units on a 1080-pixel-high screen: 150 pixels.
  EXPECT_EQ(mesh.vertices[mesh.indices[icon.firstIndex] + 2].position - v.position, glm::vec2(150.0f));
}

TEST_F(Widgets, RelaysOutALabelOnlyWhenItsTextChanges) {
  FontAtlas& font = Font();
  UILabel& gear = *engine.Find("Gear")->GetComponent<UILabel>();
  builder.Build(engine, engine.Get<SpriteAtlas>(), &font, mesh);
  // Counts the vertices of the whole mesh while the label reads "3", not just the label's own.
  const size_t oneGlyph = mesh.vertices.size();
  gear.SetText("3");
  builder.Build(engine, engine.Get<SpriteAtlas>(), &font, mesh);
  EXPECT_EQ(mesh.vertices.size(), oneGlyph);
  gear.SetText("N3");
  builder.Build(engine, engine.Get<SpriteAtlas>(), &font, mesh);
  // One more glyph is one more quad: four vertices.
  EXPECT_EQ(mesh.vertices.size(), oneGlyph + 4);
  // The new text replaces the label's cache entry instead of adding a second.
  EXPECT_EQ(builder.cachedLabels(), 1u);
}

TEST_F(Widgets, EveryTriangleIsWoundCounterClockwiseForTheCulledPass) {
  // Radial fills sweep either way round; a turned widget keeps its winding.
  UISprite& dial = *engine.Find("Dial")->GetComponent<UISprite>();
  dial.fillMethod = FillMethod::Radial360;
  // 0.6 of a turn is 216 degrees, so the fill ends partway round and has to cut the quad.
  dial.SetFillAmount(0.6f);
  engine.Find("Panel")->transform().localRotation = glm::angleAxis(2.5f, glm::vec3(0, 0, 1));
  for (bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise ? "clockwise fill" : "counter-clockwise fill");
    dial.fillClockwise = clockwise;
    builder.Build(engine, engine.Get<SpriteAtlas>(), &Font(), mesh);
    ASSERT_FALSE(mesh.indices.empty());
    int backFacing = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const glm::vec2 a = mesh.vertices[mesh.indices[t]].position;
      const glm::vec2 e1 = mesh.vertices[mesh.indices[t + 1]].position - a;
      const glm::vec2 e2 = mesh.vertices[mesh.indices[t + 2]].position - a;
      // The cross product is negative for a clockwise triangle with y up. Edges (1, 0) and (0, 1)
      // give 1 and pass; swapped they give -1 and count. Triangles of zero area pass too.
      backFacing += e1.x * e2.y - e1.y * e2.x < 0.0f;
    }
    EXPECT_EQ(backFacing, 0);
  }
}

}  // namespace
}  // namespace zr::test

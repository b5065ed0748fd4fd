/*
 * Checks how canvas scale and rect anchors turn reference units into screen pixels. ComputeScale
 * is tested as a plain function of screen size; whole rects are then read through ScreenRect,
 * which combines that scale with the anchors, pivot and local scale of the rect and its parents.
 * Pixel coordinates start at the bottom left, with y going up.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "ui_world.h"

namespace zr::test {
namespace {

using test::UiWorld;

void ExpectRect(const PixelRect& got, const PixelRect& want, const std::string& what) {
  constexpr float kTol = 1e-3f;
  EXPECT_NEAR(got.min.x, want.min.x, kTol) << what;
  EXPECT_NEAR(got.min.y, want.min.y, kTol) << what;
  EXPECT_NEAR(got.max.x, want.max.x, kTol) << what;
  EXPECT_NEAR(got.max.y, want.max.y, kTol) << what;
}

TEST(CanvasScale, MatchesWidthOrHeight) {
  // At 2400 by 1080 the width ratio is 2400 / 1280 = 1.875 and the height ratio 1080 / 720 = 1.5.
  // Fit takes the smaller, match 0 the width and match 1 the height, and 0.5 gives their geometric
  // mean, about 1.677.
  const float fit = UICanvas::kMatchFit;
  const struct {
    glm::vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1280, 720}, fit, 1.0f},    {{1920, 1080}, fit, 1.5f},   {{2400, 1080}, fit, 1.5f},
      {{1024, 768}, fit, 0.8f},    {{1280, 800}, fit, 1.0f},    {{2400, 1080}, 0.0f, 1.875f},
      {{2400, 1080}, 1.0f, 1.5f},  {{1024, 768}, 1.0f, 768.0f / 720.0f},
      {{2400, 1080}, 0.5f, std::sqrt(1.875f * 1.5f)},  // logarithmic, not the mean 1.6875
  };
  for (const auto& c : cases)
    EXPECT_NEAR(UICanvas::ComputeScale(c.screen, UICanvas::kReferenceResolution, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(CanvasScale, DefaultShowsTheWholeReferenceAreaAndFillsOneSide) {
  const glm::vec2 screens[] = {
      {1280, 720}, {1920, 1080}, {2160, 1080}, {2340, 1080}, {2400, 1080},  // phones 16:9 to 20:9
      {3440, 1440}, {1280, 800}, {1024, 768}, {800, 600},                    // desktop windows
  };
  for (glm::vec2 screen : screens) {
    // The reference area in pixels. At 1024 by 768 the scale is 0.8, giving 1024 by 576: the full
    // width is used and some height is left over.
    const glm::vec2 used = UICanvas::kReferenceResolution * UICanvas::ComputeScale(screen);
    EXPECT_LE(used.x, screen.x + 1e-3f) << screen.x << "x" << screen.y;
    EXPECT_LE(used.y, screen.y + 1e-3f) << screen.x << "x" << screen.y;
    EXPECT_TRUE(std::abs(used.x - screen.x) < 1e-3f || std::abs(used.y - screen.y) < 1e-3f)
        << screen.x << "x" << screen.y;
  }
}

// Where rects land, alone on the canvas or inside a panel inset 10 units from the canvas edges.
TEST(UIRectLayout, LandsWhereItsAnchorsSay) {
  // The plain object has no UIRect, so its child must be laid out against the inset panel further
  // up.
  enum class Parent { Canvas, InsetPanel, PlainObjectInInsetPanel };
  // Place uses one point as both anchor and pivot. For the button on the 20:9 phone the scale is
  // 1.5, so its right edge is 2400 - 30 = 2370 and its left edge 2370 - 300 = 2070.
  const struct {
    const char* name;
    glm::vec2 screen;
    Parent parent;
    std::function<void(UIRect&)> set;
    PixelRect want;
  } cases[] = {
      {"bottom-right button, reference screen", {1280, 720}, Parent::Canvas,
       [](UIRect& r) { r.Place({1, 0}, {-20, 20}, {200, 100}); }, {{1060, 20}, {1260, 120}}},
      {"bottom-right button, 20:9 phone", {2400, 1080}, Parent::Canvas,
       [](UIRect& r) { r.Place({1, 0}, {-20, 20}, {200, 100}); }, {{2070, 30}, {2370, 180}}},
      {"stretched panel, reference screen", {1280, 720}, Parent::Canvas, [](UIRect& r) { r.Stretch(); },
       {{0, 0}, {1280, 720}}},
      {"stretched panel, 20:9 phone", {2400, 1080}, Parent::Canvas, [](UIRect& r) { r.Stretch(); },
       {{0, 0}, {2400, 1080}}},
      {"inset panel, 20:9 phone", {2400, 1080}, Parent::Canvas, [](UIRect& r) { r.Stretch(10); },
       {{15, 15}, {2385, 1065}}},
      {"centred box keeps its reference size", {2400, 1080}, Parent::Canvas,
       [](UIRect& r) { r.Place({0.5f, 0.5f}, {0, 0}, {400, 200}); }, {{900, 390}, {1500, 690}}},
      {"stretched child fills its panel", {2400, 1080}, Parent::InsetPanel, [](UIRect& r) { r.Stretch(); },
       {{15, 15}, {2385, 1065}}},
      {"top-left child of a panel", {2400, 1080}, Parent::InsetPanel,
       [](UIRect& r) { r.Place({0, 1}, {0, 0}, {100, 50}); }, {{15, 990}, {165, 1065}}},
      {"a plain object between does not reset the parent", {2400, 1080}, Parent::PlainObjectInInsetPanel,
       [](UIRect& r) { r.Place({0, 1}, {0, 0}, {100, 50}); }, {{15, 990}, {165, 1065}}},
      {"bottom bar stretched across, raw fields", {2400, 1080}, Parent::Canvas,
       [](UIRect& r) {
         // Anchors spanning the width make sizeDelta.x a difference from the parent's width: 1600
         // - 40 = 1560 units, or 2340 pixels, centred from 30 to 2370. The height is a plain 30
         // units, 45 pixels, starting 10 units up.
         r.anchorMin = {0, 0};
         r.anchorMax = {1, 0};
         r.pivot = {0.5f, 0};
         r.anchoredPosition = {0, 10};
         r.sizeDelta = {-40, 30};
       },
       {{30, 15}, {2370, 60}}},
  };
  // One world serves all the cases: objects from earlier ones stay on the canvas, but a rect's
  // place depends on its parents and the screen size, not on its siblings.
  UiWorld w;
  for (const auto& c : cases) {
    w.ui().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    GameObject* parent = w.canvas;
    if (c.parent != Parent::Canvas)
      parent = &w.Spawn("Panel", w.canvas, [](GameObject& o) { o.AddComponent<UIRect>().Stretch(10); });
    if (c.parent == Parent::PlainObjectInInsetPanel) parent = &w.Spawn("Group", parent, [](GameObject&) {});
    UIRect* rect = nullptr;
    w.Spawn(c.name, parent, [&](GameObject& o) { rect = &o.AddComponent<UIRect>(); });
    c.set(*rect);
    ExpectRect(rect->ScreenRect(), c.want, c.name);
  }
}

TEST(UIRectLayout, LocalScaleShrinksTheRectAndItsChildrenAboutThePivot) {
  UiWorld w;
  UIRect* panel = nullptr;
  UIRect* corner = nullptr;
  GameObject& p = w.Spawn("Panel", w.canvas, [&](GameObject& o) {
    panel = &o.AddComponent<UIRect>();
    panel->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
  });
  w.Spawn("Corner", &p, [&](GameObject& o) {
    corner = &o.AddComponent<UIRect>();
    corner->Place({1, 1}, {0, 0}, {100, 100});
  });
  ExpectRect(corner->ScreenRect(), {{740, 360}, {840, 460}}, "unscaled child");

  // Halving about the pivot at (640, 360) turns the panel's 400 by 200 into 200 by 100, and its
  // top-right corner moves from (840, 460) to (740, 410). The child stays in that corner at 50 by
  // 50.
  p.transform().localScale = {0.5f, 0.5f, 1.0f};
  ExpectRect(panel->ScreenRect(), {{540, 310}, {740, 410}}, "scaled panel");
  ExpectRect(corner->ScreenRect(), {{690, 360}, {740, 410}}, "child of scaled panel");
  EXPECT_FLOAT_EQ(corner->PixelsPerUnit().x, 0.5f);
}

}  // namespace
}  // namespace zr::test

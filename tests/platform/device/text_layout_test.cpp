/*
 * Checks text measuring and layout against the real font files at the default paths. The tests
 * share one atlas, pass a string, size, rect and alignment to Layout, and compare the quads, line
 * count and size it writes into a TextLayout. Expected positions are worked out from the atlas's
 * own width, ascent and line height, so the first test ties those measures to absolute numbers.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/device/font_atlas.h"

namespace zr::test {
namespace {

// One atlas for the whole file: loading bakes the printable ASCII of four faces.
FontAtlas& Font() {
  // Runs once, on the first call; the atlas is not deleted, so no destructor runs at exit.
  static FontAtlas* font = [] {
    auto* f = new FontAtlas;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns void and this lambda returns a pointer. A
    // failed load is reported in whichever test calls first.
    EXPECT_TRUE(f->Load(FontPaths::Default(), &error)) << error;
    return f;
  }();
  return *font;
}

struct Box {
  // Starts inside out, so the first quad replaces both corners; a layout without glyphs leaves the
  // box inverted.
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
};

Box Ink(const TextLayout& layout) {
  Box b;
  for (const GlyphQuad& g : layout.glyphs) {
    b.min = glm::min(b.min, g.min);
    b.max = glm::max(b.max, g.max);
  }
  return b;
}

TEST(TextLayout, MeasuresWithTheRealFont) {
  FontAtlas& font = Font();
  ASSERT_TRUE(font.loaded());
  const float w32 = font.MeasureWidth("PERFECT SHIFT", FontFace::Bold, 32.0f);
  // The 13 characters, space included, should average between 0.5 and 0.9 em: 208 to 374.4 pixels
  // at size 32.
  EXPECT_GT(w32, 32.0f * 13 * 0.5f);
  EXPECT_LT(w32, 32.0f * 13 * 0.9f);
  EXPECT_NEAR(font.MeasureWidth("PERFECT SHIFT", FontFace::Bold, 64.0f), 2.0f * w32, 0.01f * w32) << "sizes scale";
  EXPECT_GT(w32, font.MeasureWidth("PERFECT SHIFT", FontFace::Regular, 32.0f)) << "bold is wider";
  EXPECT_GT(font.MeasureWidth("WWW", FontFace::Regular, 32.0f),
            2.5f * font.MeasureWidth("iii", FontFace::Regular, 32.0f));
  EXPECT_NEAR(font.MeasureWidth("1234", FontFace::Regular, 20.0f),
              2.0f * font.MeasureWidth("12", FontFace::Regular, 20.0f), 0.01f)
      << "figures share one advance, so timers do not jitter";
  EXPECT_EQ(font.MeasureWidth("", FontFace::Regular, 20.0f), 0.0f);
  EXPECT_NEAR(font.LineHeight(FontFace::Regular, 100.0f), 116.4f, 1.0f) << "DejaVu's line is 1.164 em";
}

TEST(TextLayout, PlacesTheBlockByAlignment) {
  FontAtlas& font = Font();
  // y grows upwards: the upper alignments put the line's top at 250, and the rect's centre is
  // (400, 150).
  const PixelRect rect{{100, 50}, {700, 250}};
  const float width = font.MeasureWidth("GO", FontFace::Bold, 60.0f);
  const float ascent = font.Ascent(FontFace::Bold, 60.0f);
  const float height = ascent + 60.0f * 0.236f;  // ascent and descent: the line box
  struct Case {
    TextAlign align;
    float left;  // expected pen start x
    float top;   // expected top of the line box
  } cases[] = {
      {TextAlign::UpperLeft, 100, 250},
      {TextAlign::UpperCenter, 400 - width / 2, 250},
      {TextAlign::UpperRight, 700 - width, 250},
      {TextAlign::MiddleLeft, 100, 150 + height / 2},
      {TextAlign::MiddleCenter, 400 - width / 2, 150 + height / 2},
      {TextAlign::LowerRight, 700 - width, 50 + height},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    TextLayout layout;
    // A limit of -1 lays out the whole string.
    font.Layout("GO", FontFace::Bold, 60.0f, rect, c.align, -1, layout);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.lines, 1);
    EXPECT_NEAR(layout.size.x, width, 0.01f);
    const Box ink = Ink(layout);
    // The quads carry the distance field's margin around the outline.
    const float margin = FontAtlas::kSpread * 60.0f / FontAtlas::kBakeSize;
    EXPECT_NEAR(ink.min.x + margin, c.left, 6.0f) << "G's side bearing is a few pixels";
    EXPECT_NEAR(ink.max.x - margin, c.left + width, 6.0f);
    // Capitals reach about 0.73 em above the baseline, which sits an ascent below the top.
    EXPECT_NEAR(ink.max.y - margin, c.top - ascent + 0.73f * 60.0f, 2.0f);
  }
}

TEST(TextLayout, WrapsWordsAtTheRectWidthAndKeepsLongWordsWhole) {
  FontAtlas& font = Font();
  const std::string hint = "Shift in the green zone for a perfect shift";
  const PixelRect rect{{0, 0}, {260, 400}};
  TextLayout layout;
  font.Layout(hint, FontFace::Regular, 24.0f, rect, TextAlign::UpperLeft, -1, layout);
  EXPECT_GE(layout.lines, 3);
  EXPECT_LE(layout.size.x, 260.0f);
  for (const GlyphQuad& g : layout.glyphs) EXPECT_LE(g.max.x - FontAtlas::kSpread * 0.5f, 261.0f);
  // Lines advance by the line height and the last adds 1.164 em, so three lines come to about 3 x
  // 27.9 = 83.8 pixels.
  EXPECT_NEAR(layout.size.y, (layout.lines - 1) * font.LineHeight(FontFace::Regular, 24.0f) + 24.0f * 1.164f, 0.5f);

  // The layout object is reused from here on, so each call has to replace the earlier glyphs and
  // counts, not append to them.
  font.Layout("Nitroglycerine", FontFace::Regular, 24.0f, {{0, 0}, {50, 100}}, TextAlign::UpperLeft, -1, layout);
  EXPECT_EQ(layout.lines, 1);
  font.Layout("3", FontFace::Bold, 120.0f, {{0, 0}, {0, 0}}, TextAlign::MiddleCenter, -1, layout);
  EXPECT_EQ(layout.lines, 1) << "a rect with no width wraps nothing";

  // Newlines break too, one line height apart.
  font.Layout("A\nA", FontFace::Regular, 40.0f, rect, TextAlign::UpperLeft, -1, layout);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_EQ(layout.lines, 2);
  EXPECT_NEAR(layout.glyphs[0].min.y - layout.glyphs[1].min.y, font.LineHeight(FontFace::Regular, 40.0f), 1.0f);
  // Same letter and same left edge, so even the side bearing matches exactly.
  EXPECT_EQ(layout.glyphs[0].min.x, layout.glyphs[1].min.x);
}

TEST(TextLayout, TypewriterRevealLeavesShownGlyphsWhereTheFullTextPutsThem) {
  FontAtlas& font = Font();
  const std::string text = "Tap and hold the gas pedal to rev";
  const PixelRect rect{{20, 20}, {300, 300}};
  TextLayout full, part;
  font.Layout(text, FontFace::Italic, 28.0f, rect, TextAlign::MiddleCenter, -1, full);
  // Twelve characters, indices 0 to 11, cover exactly "Tap and hold".
  font.Layout(text, FontFace::Italic, 28.0f, rect, TextAlign::MiddleCenter, 12, part);
  ASSERT_LT(part.glyphs.size(), full.glyphs.size());
  ASSERT_FALSE(part.glyphs.empty());
  for (size_t i = 0; i < part.glyphs.size(); ++i) {
    EXPECT_LT(part.glyphs[i].character, 12);
    // Centred text would sit elsewhere if the short string were laid out alone, so equal corners
    // show that the limit only hides glyphs of the full layout.
    EXPECT_EQ(part.glyphs[i].min, full.glyphs[i].min);
  }
  font.Layout(text, FontFace::Italic, 28.0f, rect, TextAlign::MiddleCenter, 0, part);
  EXPECT_TRUE(part.glyphs.empty());
}

}  // namespace
}  // namespace zr::test

// The label font's atlas baked ahead: a load that takes the blob ends exactly where a load that
// bakes does, and a blob from other files, or a damaged one, is ignored.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/font_atlas.h"

namespace zr::test {
namespace {

// Every face's quads for a line with kerning pairs, figures and, past ASCII, glyphs baked on demand.
std::vector<GlyphQuad> Quads(FontAtlas& font) {
  // Laying out the text also changes the font, because missing glyphs are added to its atlas.
  // Callers that want the state just after loading must save it first.
  std::vector<GlyphQuad> all;
  TextLayout layout;
  for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Italic, FontFace::BoldItalic}) {
    font.Layout("AVATAR 1234 Größe €!", face, 40.0f, PixelRect{{0, 0}, {900, 100}}, TextAlign::MiddleCenter, -1, layout);
    all.insert(all.end(), layout.glyphs.begin(), layout.glyphs.end());
  }
  return all;
}

void ExpectSame(FontAtlas& a, FontAtlas& b) {
  // Both fonts lay out the same text before sizes and pixels are compared, so the glyphs added on
  // demand are part of the comparison.
  const std::vector<GlyphQuad> qa = Quads(a), qb = Quads(b);
  ASSERT_EQ(qa.size(), qb.size());
  for (size_t i = 0; i < qa.size(); ++i) {
    EXPECT_EQ(qa[i].min, qb[i].min) << i;
    EXPECT_EQ(qa[i].max, qb[i].max) << i;
    EXPECT_EQ(qa[i].uvMin, qb[i].uvMin) << i;
    EXPECT_EQ(qa[i].uvMax, qb[i].uvMax) << i;
  }
  EXPECT_EQ(a.width(), b.width());
  EXPECT_EQ(a.height(), b.height());
  EXPECT_TRUE(a.pixels() == b.pixels());
}

TEST(FontBake, TakingTheBakedAtlasEndsWhereBakingDoes) {
  std::string error;
  FontAtlas baked;
  ASSERT_TRUE(baked.Load(FontPaths::Default(), &error)) << error;
  EXPECT_FALSE(baked.loadedBaked());
  // Saved before any layout, so the blob holds what Load alone baked.
  const std::vector<uint8_t> blob = baked.Save();
  ASSERT_FALSE(blob.empty());

  FontAtlas restored;
  ASSERT_TRUE(restored.Load(FontPaths::Default(), &error, blob)) << error;
  EXPECT_TRUE(restored.loadedBaked());
  // Has to come before ExpectSame, whose layouts add glyphs and would make the restored font
  // differ from the blob.
  EXPECT_TRUE(restored.Save() == blob) << "nothing lost on the way";
  ExpectSame(restored, baked);
  EXPECT_TRUE(restored.Save() == baked.Save()) << "glyphs added after the load land alike";
}

TEST(FontBake, ABlobFromOtherFilesOrDamagedIsIgnored) {
  std::string error;
  FontAtlas source;
  ASSERT_TRUE(source.Load(FontPaths::Default(), &error)) << error;
  const std::vector<uint8_t> blob = source.Save();
  // Long enough for the cases below to cut off 100 bytes and to change byte 20.
  ASSERT_GT(blob.size(), 200u);

  FontPaths boldAsRegular = FontPaths::Default();
  // The bold file stands in for the regular one. It still loads, but it is not the set of files
  // the blob was made from.
  boldAsRegular.files[0] = boldAsRegular.files[1];
  auto changed = [&](size_t at) {
    std::vector<uint8_t> b = blob;
    // Flips a single bit, the smallest damage that must be noticed.
    b[at] ^= 0x40;
    return b;
  };
  struct Case {
    const char* what;
    FontPaths paths;
    std::vector<uint8_t> blob;
  };
  const Case cases[] = {
      {"other font files", boldAsRegular, blob},
      {"cut short", FontPaths::Default(), std::vector<uint8_t>(blob.begin(), blob.end() - 100)},
      {"a pixel changed", FontPaths::Default(), changed(blob.size() - 5000)},
      {"the header changed", FontPaths::Default(), changed(20)},
      {"not a blob at all", FontPaths::Default(), std::vector<uint8_t>(64, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontAtlas font;
    // A rejected blob is not an error: Load still succeeds by baking, and the result must equal a
    // font loaded from the same paths with no blob.
    ASSERT_TRUE(font.Load(c.paths, &error, c.blob)) << error;
    EXPECT_FALSE(font.loadedBaked());
    FontAtlas reference;
    ASSERT_TRUE(reference.Load(c.paths, &error)) << error;
    ExpectSame(font, reference);
  }
}

}  // namespace
}  // namespace zr::test

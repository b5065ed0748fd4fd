// The menu screens' sprites: every listed name is in the atlas with art in it, the lists follow
// the orders the screens index them by, the portraits and vinyl thumbnails tell their subjects
// apart, and the atlas stays within what every renderer can load.
#include "assets/menu_sprites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "cars/car_catalog.h"
#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_atlas.h"

namespace zr::test {
namespace {

namespace ms = menusprites;

std::vector<std::string> AllMenuNames() {
  std::vector<std::string> names = {
      ms::kCarCard,   ms::kStatBarFrame, ms::kStatBarFill,     ms::kPipOn,          ms::kPipOff,
      ms::kMaxSign,   ms::kTrophyLocked, ms::kTrophyUnlocked,  ms::kTrophyFinished, ms::kLock,
      ms::kTick,      ms::kPointer,      ms::kDifficultyBar,   ms::kSwatch,       ms::kSwatchRing,      ms::kArrowLeft,      ms::kArrowRight,
      ms::kClose,     ms::kBack,         ms::kPopupFrame,      ms::kSoundOn,        ms::kSoundOff,
      ms::kMusicOn,   ms::kMusicOff,     ms::kTab,             ms::kTabActive,      ms::kButtonSlant,      ms::kSilver,
      ms::kGold,      ms::kToken,        ms::kPanel,           ms::kButton,         ms::kStampBusted,
      ms::kBadgeWanted, ms::kIconClock,  ms::kIconVideo,       ms::kIconExchange,   ms::kIconBoost,
      ms::kAssistant};
  for (const char* n : ms::kUpgradeIcons) names.push_back(n);
  for (const char* n : ms::kSeasonIcons) names.push_back(n);
  for (const char* n : ms::kPortraits) names.push_back(n);
  for (const char* n : ms::kCriminalPortraits) names.push_back(n);
  for (const char* n : ms::kVinylThumbs) names.push_back(n);
  return names;
}

// A sprite's own pixels, cut back out of the packed atlas.
struct Pixels {
  int width = 0, height = 0;
  std::vector<glm::u8vec4> px;
  const glm::u8vec4& At(int x, int y) const { return px[static_cast<size_t>(y * width + x)]; }
};

class MenuSprites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new Engine();
    RegisterAssets(*engine_, GameContent::Shared());
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }
  static const SpriteAtlas& atlas() { return engine_->Get<SpriteAtlas>(); }

  static Pixels Cut(const std::string& name) {
    Pixels out;
    const SpriteFrame* f = atlas().Find(name);
    if (!f) return out;
    const Image& img = atlas().image();
    out.width = static_cast<int>(f->size.x);
    out.height = static_cast<int>(f->size.y);
    const int x0 = static_cast<int>(f->uvMin.x * static_cast<float>(img.width) + 0.5f);
    const int y0 = static_cast<int>((1.0f - f->uvMax.y) * static_cast<float>(img.height) + 0.5f);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.px.push_back(img.At(x0 + x, y0 + y));
    return out;
  }
  // Share of the sprite's pixels with any coverage.
  static double Covered(const Pixels& p) {
    size_t n = 0;
    for (const glm::u8vec4& c : p.px) n += c.a > 8;
    return p.px.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(p.px.size());
  }
  // Mean difference of two same-sized sprites over colour and coverage, 0..255.
  static double Difference(const Pixels& a, const Pixels& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.px.size(); ++i)
      for (int k = 0; k < 4; ++k) sum += std::abs(static_cast<int>(a.px[i][k]) - static_cast<int>(b.px[i][k]));
    return sum / static_cast<double>(a.px.size() * 4);
  }

 private:
  static Engine* engine_;
};
Engine* MenuSprites::engine_ = nullptr;

TEST_F(MenuSprites, EveryListedNameIsInTheAtlasWithArtInIt) {
  for (const std::string& name : AllMenuNames()) {
    SCOPED_TRACE(name);
    const SpriteFrame* f = atlas().Find(name);
    ASSERT_TRUE(f);
    EXPECT_LT(f->border.left + f->border.right, f->size.x);
    EXPECT_LT(f->border.bottom + f->border.top, f->size.y);
    const double covered = Covered(Cut(name));
    EXPECT_GT(covered, 0.02) << "blank";
    // Art with a clear margin: a sprite that fills its whole box is a broken mask (only the
    // frames and the bar fill, drawn edge to edge, come close).
    EXPECT_LT(covered, 0.995);
  }
  // The atlas stays within a texture size phones load (it grows by doubling as art is added).
  EXPECT_LE(atlas().image().width, 4096);
  EXPECT_LE(atlas().image().height, 4096);
}

TEST_F(MenuSprites, VinylThumbnailsFollowThePatternOrderAndShowTheirPattern) {
  const Pixels bare = Cut(ms::kVinylThumbs[0]);
  ASSERT_GT(bare.width, 0);
  auto bright = [](const Pixels& p) {
    size_t n = 0;
    for (const glm::u8vec4& c : p.px) n += c.a > 96 && c.r > 160;
    return n;
  };
  for (size_t p = 0; p < ms::kVinylThumbs.size(); ++p) {
    SCOPED_TRACE(ms::kVinylThumbs[p]);
    EXPECT_EQ(std::string(ms::kVinylThumbs[p]),
              std::string("vinyl_thumb_") + VinylPatternName(static_cast<VinylPattern>(p)));
    if (p == 0) continue;
    // The pattern's art shows on the body, over the bare body's faint fill.
    const Pixels thumb = Cut(ms::kVinylThumbs[p]);
    ASSERT_EQ(thumb.px.size(), bare.px.size());
    EXPECT_GT(bright(thumb), bright(bare) + 150) << bright(thumb) << " " << bright(bare);
    for (size_t q = 1; q < p; ++q)
      EXPECT_GT(Difference(thumb, Cut(ms::kVinylThumbs[q])), 1.0) << "looks like " << ms::kVinylThumbs[q];
  }
}

TEST_F(MenuSprites, PortraitsAndSeasonIconsTellTheirSubjectsApart) {
  for (const auto* list : {&ms::kPortraits, &ms::kSeasonIcons}) {
    std::vector<Pixels> pictures;
    for (const char* n : *list) pictures.push_back(Cut(n));
    for (size_t i = 0; i < pictures.size(); ++i)
      for (size_t j = i + 1; j < pictures.size(); ++j) {
        ASSERT_EQ(pictures[i].px.size(), pictures[j].px.size());
        EXPECT_GT(Difference(pictures[i], pictures[j]), 8.0) << (*list)[i] << " looks like " << (*list)[j];
      }
  }
}

// The mug shots share their wall, so they are told apart where the face is: the middle of the
// picture. The helper names the same sprites as the list, so screens may use either.
TEST_F(MenuSprites, CriminalMugShotsAreTwentyTwoDifferentFaces) {
  std::vector<Pixels> shots;
  for (int n = 1; n <= static_cast<int>(ms::kCriminalPortraits.size()); ++n) {
    EXPECT_EQ(ms::CriminalPortrait(n), ms::kCriminalPortraits[static_cast<size_t>(n - 1)]);
    shots.push_back(Cut(ms::CriminalPortrait(n)));
  }
  auto faceDifference = [](const Pixels& a, const Pixels& b) {
    double sum = 0.0;
    size_t count = 0;
    for (int y = a.height / 4; y < a.height * 3 / 4; ++y)
      for (int x = a.width / 4; x < a.width * 3 / 4; ++x, ++count)
        for (int k = 0; k < 4; ++k) sum += std::abs(static_cast<int>(a.At(x, y)[k]) - static_cast<int>(b.At(x, y)[k]));
    return count ? sum / static_cast<double>(count * 4) : 0.0;
  };
  for (size_t i = 0; i < shots.size(); ++i)
    for (size_t j = i + 1; j < shots.size(); ++j) {
      ASSERT_EQ(shots[i].px.size(), shots[j].px.size()) << "the screens lay every mug shot in one frame";
      EXPECT_GT(faceDifference(shots[i], shots[j]), 6.0)
          << ms::kCriminalPortraits[i] << " looks like " << ms::kCriminalPortraits[j];
    }
}

TEST_F(MenuSprites, TogglesAndStatesDifferFromTheirCounterparts) {
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {ms::kSoundOn, ms::kSoundOff},          {ms::kMusicOn, ms::kMusicOff},
      {ms::kPipOn, ms::kPipOff},              {ms::kTab, ms::kTabActive},
      {ms::kArrowLeft, ms::kArrowRight},      {ms::kTrophyLocked, ms::kTrophyUnlocked},
      {ms::kTrophyUnlocked, ms::kTrophyFinished}};
  for (const auto& [a, b] : pairs) {
    const Pixels pa = Cut(a), pb = Cut(b);
    ASSERT_EQ(pa.px.size(), pb.px.size()) << a << " and " << b << " share a size, so screens can swap them";
    EXPECT_GT(Difference(pa, pb), 4.0) << a << " looks like " << b;
  }
}

}  // namespace
}  // namespace zr::test

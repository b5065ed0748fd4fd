/*
 * Draws the most-wanted art: criminals' mug shots, the BUSTED stamp, the WANTED badge and a few
 * line icons. A portrait starts from a row of traits in a table, and drawing steps stack layers on
 * one canvas from back to front: wall, rear hair, body, head, features, beard, marks, front hair,
 * face wear, placard. Shapes are distance functions, negative inside, with y pointing up; portrait
 * shapes use 256-unit coordinates that Px converts to pixels. Later layers cover earlier ones, so
 * the order of calls is part of the picture. WantedSprites pairs sprite names with the functions
 * that draw them.
 */
#include "assets/wanted_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/math_constants.h"
#include "assets/menu_paint.h"
#include "assets/menu_sprites.h"
#include "assets/raster.h"
#include "assets/stroke_font.h"

namespace zr::assetgen {
namespace {

using namespace raster;
using namespace menupaint;
namespace ms = menusprites;

// ---------------------------------------------------------------- mug shots

// The mug shots are laid out on a 256-unit square (like the opponents' portraits) and drawn
// smaller, so they share the atlas with everything else.
constexpr int kMug = 176;
// Pixels per layout unit: 176 / 256 = 0.6875.
constexpr float kToPx = static_cast<float>(kMug) / 256.0f;
template <class D>
auto Px(D d) {
  // The point goes into layout units and the distance comes back in pixels, so edges keep their
  // softness at this size: pixel 88 samples unit 128, and a distance of 10 units returns as 6.875.
  // Shapes already given in pixels must not go through here.
  return [d](glm::vec2 p) { return d(p / kToPx) * kToPx; };
}

// A polygon given in place, without building a vector at every pixel.
float Poly(glm::vec2 p, std::initializer_list<glm::vec2> points) {
  return Polygon(p, points.begin(), static_cast<int>(points.size()));
}

enum class Face { Oval, Square, Round, Long };
enum class Hair { Bald, Buzz, Mohawk, Afro, Long, Slick, Beanie, Cap, Fedora, Hood, Spiky, Bun, Wrap };
enum class Wear { None, Shades, Bandana, Balaclava, Patch, Domino, Visor };
enum class Beard { None, Full, Moustache, Goatee, Stubble, Chops };
enum class Mark { None, Scar, Teardrop, NeckInk, Earring, TempleInk, Plaster };
enum class Collar { Tee, Hoodie, Leather, Suit, Turtleneck, Chain, Jumpsuit, Track };

// One row of traits. `skin` indexes kSkinTones and `hairTone` indexes kHairTones, except for
// kDyed, which has no table entry, so a new row must keep both in range. `rim` is a packed colour
// that also becomes the accent for clothes, ink and placard.
struct Mug {
  Face face;
  int skin;
  Hair hair;
  int hairTone;
  Wear wear;
  Beard beard;
  Mark mark;
  Collar collar;
  uint32_t rim;
};

constexpr std::array<uint32_t, 6> kSkinTones = {0xf1c7a5, 0xe0a878, 0xc68642, 0x8d5524, 0x5c3a21, 0xf3d2c4};
// Black, brown, blond, auburn, grey; the last is dyed in the rim's colour.
constexpr std::array<uint32_t, 5> kHairTones = {0x141018, 0x4a2c18, 0xd8b060, 0x9a3818, 0x9aa0b0};
// One past the last hair tone: it is tested for before the table is read.
constexpr int kDyed = 5;

constexpr uint32_t kRimPink = 0xff3ea5, kRimCyan = 0x38e6ff, kRimGreen = 0x1aff6a, kRimGold = 0xffc640,
                   kRimViolet = 0xb04bff, kRimOrange = 0xff8a1a, kRimRed = 0xff2a40, kRimLime = 0xb6ff2a,
                   kRimBlue = 0x3a7bff, kRimMagenta = 0xff2ae6, kRimTeal = 0x1affd0;

// Each criminal is a fixed mix of traits, chosen so no two share more than a couple.
constexpr std::array<Mug, 22> kMugs = {{
    {Face::Oval, 1, Hair::Buzz, 0, Wear::None, Beard::Stubble, Mark::Scar, Collar::Leather, kRimPink},
    {Face::Square, 4, Hair::Bald, 0, Wear::Shades, Beard::Goatee, Mark::NeckInk, Collar::Chain, kRimCyan},
    {Face::Round, 2, Hair::Afro, 0, Wear::None, Beard::Moustache, Mark::Earring, Collar::Track, kRimGold},
    {Face::Long, 0, Hair::Long, 2, Wear::Shades, Beard::None, Mark::None, Collar::Suit, kRimViolet},
    {Face::Square, 5, Hair::Beanie, 3, Wear::Bandana, Beard::None, Mark::None, Collar::Hoodie, kRimGreen},
    {Face::Oval, 3, Hair::Mohawk, kDyed, Wear::None, Beard::None, Mark::TempleInk, Collar::Jumpsuit, kRimOrange},
    {Face::Round, 1, Hair::Cap, 1, Wear::None, Beard::Full, Mark::None, Collar::Tee, kRimRed},
    {Face::Long, 4, Hair::Fedora, 4, Wear::None, Beard::Moustache, Mark::Scar, Collar::Suit, kRimLime},
    {Face::Oval, 0, Hair::Bald, 0, Wear::Balaclava, Beard::None, Mark::None, Collar::Turtleneck, kRimCyan},
    {Face::Square, 2, Hair::Spiky, 2, Wear::Patch, Beard::Stubble, Mark::None, Collar::Leather, kRimMagenta},
    {Face::Round, 5, Hair::Hood, 0, Wear::Visor, Beard::None, Mark::None, Collar::Hoodie, kRimGreen},
    {Face::Oval, 1, Hair::Bun, 3, Wear::Domino, Beard::None, Mark::Earring, Collar::Tee, kRimMagenta},
    {Face::Square, 3, Hair::Slick, 0, Wear::None, Beard::Chops, Mark::Teardrop, Collar::Turtleneck, kRimTeal},
    {Face::Long, 5, Hair::Bald, 0, Wear::None, Beard::Full, Mark::TempleInk, Collar::Jumpsuit, kRimBlue},
    {Face::Round, 0, Hair::Wrap, 0, Wear::Shades, Beard::Goatee, Mark::None, Collar::Track, kRimOrange},
    {Face::Oval, 4, Hair::Afro, 4, Wear::None, Beard::None, Mark::Plaster, Collar::Leather, kRimViolet},
    {Face::Square, 1, Hair::Cap, 0, Wear::Bandana, Beard::None, Mark::None, Collar::Tee, kRimLime},
    {Face::Long, 2, Hair::Long, 0, Wear::None, Beard::Goatee, Mark::Teardrop, Collar::Chain, kRimRed},
    {Face::Round, 3, Hair::Beanie, 0, Wear::None, Beard::Full, Mark::None, Collar::Hoodie, kRimTeal},
    {Face::Oval, 5, Hair::Mohawk, kDyed, Wear::Shades, Beard::None, Mark::NeckInk, Collar::Leather, kRimGold},
    {Face::Square, 0, Hair::Fedora, 0, Wear::Domino, Beard::Moustache, Mark::None, Collar::Suit, kRimMagenta},
    {Face::Long, 1, Hair::Spiky, 1, Wear::None, Beard::Stubble, Mark::Plaster, Collar::Jumpsuit, kRimBlue},
}};

// Colours under the night light: a little darker, with violet in the shadows.
glm::vec3 NightTone(uint32_t rgb, float light = 0.82f) { return glm::mix(Hex(rgb) * light, kViolet, 0.16f); }

// The head outline that hair, beard, marks and face wear are placed against, in layout units.
// Positions are offsets from c, hw, hh and top(), so changing a face's size moves much of what
// sits on it along with it.
struct Head {
  Face face;
  glm::vec2 c{128.0f, 138.0f};
  float hw = 40.0f, hh = 52.0f;
  float Dist(glm::vec2 p) const {
    switch (face) {
      case Face::Square: return RoundBox(p, c, {hw, hh}, 18.0f);
      case Face::Long: return RoundBox(p, c, {hw, hh}, 26.0f);
      case Face::Oval:
      case Face::Round: break;
    }
    // Oval and Round share the ellipse and differ in their half sizes alone.
    return Ellipse(p, c, {hw, hh});
  }
  float top() const { return c.y + hh; }
};

// Starts from the defaults and sets the half sizes per shape. top() follows: 138 + 52 = 190 for
// Oval, 185 for Round, 188 for Square and 195 for Long, on a sheet 256 high.
Head HeadOf(Face face) {
  Head h{face};
  switch (face) {
    case Face::Oval: h.hw = 40.0f, h.hh = 52.0f; break;
    case Face::Square: h.hw = 43.0f, h.hh = 50.0f; break;
    case Face::Round: h.hw = 46.0f, h.hh = 47.0f; break;
    case Face::Long: h.hw = 35.0f, h.hh = 57.0f; break;
  }
  return h;
}

// The wall behind a mug shot: height lines with every fourth one heavier and numbered, a light
// behind the head, and a rim in the criminal's colour.
void MugWall(Canvas& c, glm::vec3 rim) {
  const glm::vec2 m = Mid(c);
  TextStyle st;
  st.height = 9.0f * kToPx * 1.4f;
  st.weight = 0.12f;
  c.Paint(All(c), [&](glm::vec2 px) {
    const float d = RoundBox(px, m, m - glm::vec2(2.0f), 22.0f * kToPx);
    const float cover = Fill(d);
    // Outside the rounded plate the pixel stays clear; the early return also skips the wall's
    // shading there.
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const glm::vec2 p = px / kToPx;
    glm::vec3 col = glm::mix(Hex(0x10142e), Hex(0x1f2450), Smooth(0.0f, 256.0f, p.y));
    col += Hex(0x3a4a8a) * 0.35f * std::exp(-glm::dot(p - glm::vec2(128, 150), p - glm::vec2(128, 150)) / 7000.0f);
    const float step = 16.0f;
    const int line = static_cast<int>(std::floor((p.y - 8.0f) / step + 0.5f));
    const float dy = std::fabs(p.y - 8.0f - static_cast<float>(line) * step) * kToPx;
    const bool major = line % 4 == 0;
    const float width = major ? 0.9f : 0.45f;
    col = glm::mix(col, Hex(0x8a9ad8), (major ? 0.55f : 0.3f) * Fill(dy - width));
    return Pre(col, cover);
  });
  // Numbers beside the heavy lines, as on a booking wall.
  for (int line = 4; line <= 12; line += 4) {
    const std::string label = std::to_string(line / 4 + 4);
    const glm::vec2 org(236.0f * kToPx - TextWidth(label, st), (8.0f + 16.0f * static_cast<float>(line) + 3.0f) * kToPx);
    c.Shape(All(c), [&](glm::vec2 p) { return TextDistance(p, label, org, st); }, Hex(0x8a9ad8), 0.7f);
  }
  c.Paint(All(c), [&](glm::vec2 px) {
    // A frame line centred 2.6 pixels inside the edge and 2.8 wide. CriminalPortraitArt repeats
    // these numbers when it redraws the rim, so both have to change together.
    const float d = RoundBox(px, m, m - glm::vec2(2.0f), 22.0f * kToPx);
    return Pre(rim, Fill(std::fabs(d + 2.6f) - 1.4f));
  });
}

// The placard a booking photo is held over, with a booking number: four digits, so it never
// reads as the slot the criminal sits in.
void Placard(Canvas& c, int n, glm::vec3 rim) {
  // Laid out here in pixels: the layout values are scaled up front, so these shapes skip Px.
  const glm::vec2 o = glm::vec2(62.0f, 24.0f) * kToPx;
  const glm::vec2 half = glm::vec2(42.0f, 13.0f) * kToPx;
  c.Shape(All(c), [&](glm::vec2 p) { return RoundBox(p, o, half, 3.0f) - 1.5f; }, kInk, 0.85f);
  c.Shape(All(c), [&](glm::vec2 p) { return RoundBox(p, o, half, 3.0f); }, Hex(0x0b0e22));
  TextStyle st;
  st.height = 12.0f;
  st.weight = 0.12f;
  st.slant = 0.15f;
  // Stays within 1000 to 9999, and since 4133 and 9000 share no factor, criminals get different
  // numbers: n = 1 gives 5133, n = 2 gives 9266, n = 3 wraps round to 4399.
  const std::string label = std::to_string(1000 + (n * 4133) % 9000);
  const glm::vec2 org = CenteredOrigin(label, o, st);
  const Field f(All(c), [&](glm::vec2 p) { return TextDistance(p, label, org, st); });
  c.Glow(All(c), f, rim, 0.5f, 3.0f);
  c.Shape(All(c), f, glm::min(rim + 0.5f, glm::vec3(1.0f)));
}

// Within a case, parts drawn later lie on top: shoulders go first, and collars, ties and chains
// over them. Neck and torso use fixed coordinates, since the head's centre is the same for every
// face shape and just its size changes; the two wide faces get wider shoulders.
void Body(Canvas& c, const Mug& mug, const Look& look, glm::vec3 skin) {
  const glm::vec3 cloth = glm::mix(kNavy, look.accent, 0.22f);
  const glm::vec3 rim = look.accent;
  const float width = mug.face == Face::Round || mug.face == Face::Square ? 98.0f : 88.0f;
  auto neck = [](glm::vec2 p) { return RoundBox(p, {128.0f, 74.0f}, {20.0f, 26.0f}, 6.0f); };
  auto shoulders = [width](glm::vec2 p) { return Shoulders(p, width); };
  switch (mug.collar) {
    case Collar::Tee:
      Figure(c, Px(shoulders), look, cloth);
      Figure(c, Px(neck), look, skin, 0.4f);
      // max with p.y - 60 keeps the lower half of the ring, which reads as the neckline.
      c.Shape(All(c), Px([](glm::vec2 p) { return std::max(Ring(Ellipse(p, {128.0f, 60.0f}, {26.0f, 14.0f}), 2.5f), p.y - 60.0f); }),
              glm::mix(cloth, kWhite, 0.35f));
      break;
    case Collar::Hoodie:
      Figure(c, Px(shoulders), look, Hex(0x1a1d38));
      Figure(c, Px([](glm::vec2 p) { return Ellipse(p, {128.0f, 62.0f}, {52.0f, 20.0f}); }), look, Hex(0x22264a), 0.6f);
      Figure(c, Px(neck), look, skin, 0.4f);
      LightLine(c, Px([](glm::vec2 p) { return Union(Segment(p, {112, 48}, {108, 14}), Segment(p, {144, 48}, {148, 14})) - 1.6f; }),
                rim, 0.5f);
      break;
    case Collar::Leather:
      Figure(c, Px(shoulders), look, Hex(0x0c0d18));
      Figure(c, Px(neck), look, skin, 0.4f);
      Figure(c, Px([](glm::vec2 p) {
               return Union(Poly(p, {{72, 40}, {108, 70}, {116, 40}, {110, 0}}),
                            Poly(p, {{184, 40}, {148, 70}, {140, 40}, {146, 0}}));
             }),
             look, Hex(0x15172a));
      LightLine(c, Px([](glm::vec2 p) { return Segment(p, {128, 46}, {128, 0}) - 1.2f; }), Hex(0xb0b8d0), 0.3f);
      break;
    case Collar::Suit:
      Figure(c, Px(shoulders), look, Hex(0x181c36));
      c.Shape(All(c), Px([](glm::vec2 p) { return Poly(p, {{104, 58}, {152, 58}, {128, 2}}); }),
              Hex(0xdfe4f4));
      Figure(c, Px(neck), look, skin, 0.4f);
      c.Shape(All(c), Px([](glm::vec2 p) { return Poly(p, {{106, 60}, {128, 48}, {150, 60}, {150, 54}, {128, 42}, {106, 54}}); }),
              Hex(0xf4f6ff));
      c.Shape(All(c), Px([](glm::vec2 p) {
                return Union(Poly(p, {{122, 50}, {134, 50}, {131, 41}, {125, 41}}),
                             Poly(p, {{125, 41}, {131, 41}, {136, 8}, {128, 0}, {120, 8}}));
              }),
              rim);
      LightLine(c, Px([](glm::vec2 p) { return Union(Segment(p, {100, 58}, {124, 4}), Segment(p, {156, 58}, {132, 4})) - 1.4f; }),
                rim, 0.4f);
      break;
    case Collar::Turtleneck:
      Figure(c, Px(shoulders), look, Hex(0x121428));
      Figure(c, Px([](glm::vec2 p) { return RoundBox(p, {128.0f, 70.0f}, {26.0f, 26.0f}, 10.0f); }), look, Hex(0x1a1c34), 0.6f);
      // Ribs every 7 units: the folded x is zero in the middle of a period, so a dark line about
      // 1.2 pixels wide falls there. The shape is 1 unit smaller than the collar so the ribs stop
      // short of its edge.
      c.Paint(All(c), [](glm::vec2 px) {
        const glm::vec2 p = px / kToPx;
        if (RoundBox(p, {128.0f, 70.0f}, {25.0f, 25.0f}, 10.0f) > 0.0f) return glm::vec4(0.0f);
        return Pre(kInk, 0.35f * Fill(std::fabs(Mod(p.x, 7.0f) - 3.5f) * kToPx - 0.6f));
      });
      break;
    case Collar::Chain: {
      // The shoulders are painted as skin here; the vest over them leaves straps and a scooped
      // neckline.
      Figure(c, Px(shoulders), look, skin, 0.6f);
      const glm::vec3 vest = glm::mix(Hex(0xe8ecf8), rim, 0.15f) * 0.8f;
      c.Shape(All(c), Px([shoulders](glm::vec2 p) {
                const float top = Union(Box(p, {128.0f, 20.0f}, {56.0f, 30.0f}),
                                        Union(Box(p, {94.0f, 46.0f}, {7.0f, 20.0f}), Box(p, {162.0f, 46.0f}, {7.0f, 20.0f})));
                return std::max(shoulders(p), Cut(top, Ellipse(p, {128.0f, 50.0f}, {28.0f, 18.0f})));
              }),
              vest);
      Figure(c, Px(neck), look, skin, 0.4f);
      const auto chain = Px([](glm::vec2 p) { return std::max(Ring(Ellipse(p, {128.0f, 62.0f}, {22.0f, 24.0f}), 2.2f), p.y - 58.0f); });
      const Field f(All(c), chain);
      c.Glow(All(c), f, kGold, 0.5f, 3.0f);
      c.Shape(All(c), f, Hex(0xffd870));
      break;
    }
    case Collar::Jumpsuit: {
      const glm::vec3 orange = Hex(0xd8601a);
      Figure(c, Px(shoulders), look, orange * 0.8f);
      Figure(c, Px(neck), look, skin, 0.4f);
      c.Shape(All(c), Px([](glm::vec2 p) {
                // A smaller V cut from a larger one leaves the collar. The inner one starts 2
                // units higher, so the cut is open at the top.
                return Cut(Poly(p, {{96, 60}, {160, 60}, {128, 20}}),
                           Poly(p, {{108, 62}, {148, 62}, {128, 32}}));
              }),
              orange);
      break;
    }
    case Collar::Track:
      Figure(c, Px(shoulders), look, glm::mix(kNavy, rim, 0.35f));
      Figure(c, Px(neck), look, skin, 0.4f);
      Figure(c, Px([](glm::vec2 p) { return RoundBox(p, {128.0f, 56.0f}, {30.0f, 10.0f}, 6.0f); }), look,
             glm::mix(kNavy, rim, 0.45f), 0.6f);
      c.Shape(All(c), Px([](glm::vec2 p) {
                float d = 1e9f;
                for (float s : {-1.0f, 1.0f})
                  for (float k : {0.0f, 8.0f})
                    d = Union(d, Segment(p, {128.0f + s * (62.0f + k), 58.0f - k * 0.3f}, {128.0f + s * (90.0f + k), 0.0f}) - 2.2f);
                return d;
              }),
              kWhite, 0.85f);
      LightLine(c, Px([](glm::vec2 p) { return Segment(p, {128, 46}, {128, 0}) - 1.0f; }), kWhite, 0.2f);
      break;
  }
}

// Hair and head wear that sit behind the head.
void HairBehind(Canvas& c, const Mug& mug, const Head& h, const Look& look, glm::vec3 hair) {
  // These shapes stand out beyond the head so that a fringe is left once the head covers the
  // middle; styles not listed have nothing behind the head. An Afro on a Round face is a disc of
  // radius 46 + 28 = 74.
  switch (mug.hair) {
    case Hair::Afro:
      Figure(c, Px([h](glm::vec2 p) { return Circle(p, {128.0f, h.c.y + 22.0f}, h.hw + 28.0f); }), look, hair, 0.8f);
      break;
    case Hair::Long:
      Figure(c, Px([h](glm::vec2 p) { return RoundBox(p, {128.0f, h.c.y - 12.0f}, {h.hw + 16.0f, h.hh + 22.0f}, 34.0f); }), look,
             hair, 0.8f);
      break;
    case Hair::Hood:
      // The outer ellipse equals the one in HairFront's Hood case, which cuts the face opening
      // into it; if one changes, so must the other, or the two layers show a step.
      Figure(c, Px([h](glm::vec2 p) {
               return Union(Ellipse(p, h.c + glm::vec2(0, 8), {h.hw + 26.0f, h.hh + 26.0f}),
                            Poly(p, {{60, 100}, {196, 100}, {180, 50}, {76, 50}}));
             }),
             look, Hex(0x181a36));
      break;
    default: break;
  }
}

// Places eyes, brows, nose and mouth at offsets from the head's centre. n feeds Rand with a
// different second argument for eye spacing, brow tilt and smirk, so these vary from one criminal
// to the next independently of the trait table.
void Features(Canvas& c, const Mug& mug, int n, const Head& h, glm::vec3 skin, glm::vec3 hair) {
  const float eyeY = h.c.y + 4.0f;
  const float spread = 15.0f + 3.0f * Rand(static_cast<uint32_t>(n), 1);
  const float tilt = 2.0f + 3.0f * Rand(static_cast<uint32_t>(n), 2);
  const glm::vec3 line = skin * 0.45f;
  // Nose and mouth (a balaclava hides the nose).
  if (mug.wear != Wear::Balaclava) {
    c.Shape(All(c), Px([h](glm::vec2 p) { return Segment(p, {h.c.x + 1.0f, h.c.y + 2.0f}, {h.c.x - 3.0f, h.c.y - 17.0f}) - 1.3f; }), line, 0.8f);
    c.Shape(All(c), Px([h](glm::vec2 p) { return Segment(p, {h.c.x - 7.0f, h.c.y - 19.0f}, {h.c.x + 6.0f, h.c.y - 19.0f}) - 1.6f; }), line, 0.8f);
  }
  const float smirk = 5.0f * (Rand(static_cast<uint32_t>(n), 3) - 0.5f);
  // Drawn even under a balaclava, whose mouth hole is centred on the same point, 33 units below
  // the head's centre. FacialHair relies on that offset too.
  c.Shape(All(c), Px([h, smirk](glm::vec2 p) {
            return Segment(p, {h.c.x - 12.0f, h.c.y - 33.0f}, {h.c.x + 12.0f, h.c.y - 33.0f + smirk}) - 2.0f;
          }),
          Hex(0x3a1426));
  // Eyes and hard-set brows.
  for (float s : {-1.0f, 1.0f}) {
    const glm::vec2 e(h.c.x + s * spread, eyeY);
    // s = -1 is the side FaceWear puts the patch on, so that eye and its brow are left out.
    if (mug.wear == Wear::Patch && s < 0.0f) continue;
    c.Shape(All(c), Px([e](glm::vec2 p) { return Ellipse(p, e, {7.5f, 4.2f}); }), Hex(0xd8dae8));
    c.Shape(All(c), Px([e](glm::vec2 p) { return Circle(p, e + glm::vec2(0.5f, 0.0f), 3.3f); }), Hex(0x12101c));
    c.Shape(All(c), Px([e](glm::vec2 p) { return Circle(p, e + glm::vec2(1.8f, 1.4f), 1.0f); }), kWhite, 0.8f);
    if (mug.wear == Wear::Balaclava) continue;
    // The outer end is higher by `tilt`, so the brows slope down toward the nose.
    const glm::vec2 inner(h.c.x + s * (spread - 8.0f), eyeY + 9.0f), outer(h.c.x + s * (spread + 10.0f), eyeY + 9.0f + tilt);
    // Takes the darker of the hair and half-bright skin per channel, so blond or dyed hair still
    // gives brows that stand out.
    c.Shape(All(c), Px([inner, outer](glm::vec2 p) { return Segment(p, inner, outer) - 2.4f; }), glm::min(hair, skin * 0.5f));
  }
}

void FacialHair(Canvas& c, const Mug& mug, int n, const Head& h, const Look& look, glm::vec3 hair) {
  const glm::vec2 mouth(h.c.x, h.c.y - 33.0f);
  switch (mug.beard) {
    case Beard::None: break;
    case Beard::Full:
      Figure(c, Px([h, mouth](glm::vec2 p) {
               // The beard is the head grown by 4 units and cut off 14 below its centre; a strip
               // over the lip joins it, and the ellipse cut out at the end leaves the mouth drawn
               // earlier visible.
               const float jaw = std::max(h.Dist(p) - 4.0f, p.y - (h.c.y - 14.0f));
               return Cut(Union(jaw, Poly(p, {{mouth.x - 16, mouth.y + 10}, {mouth.x + 16, mouth.y + 10}, {mouth.x + 18, mouth.y + 3}, {mouth.x - 18, mouth.y + 3}})),
                          Ellipse(p, mouth, {10.0f, 3.6f}));
             }),
             look, hair, 0.5f);
      break;
    case Beard::Moustache:
      Figure(c, Px([mouth](glm::vec2 p) {
               return Poly(p, {{mouth.x - 20, mouth.y - 4}, {mouth.x - 14, mouth.y + 4}, {mouth.x, mouth.y + 9},
                                                        {mouth.x + 14, mouth.y + 4}, {mouth.x + 20, mouth.y - 4}, {mouth.x + 12, mouth.y + 2},
                                                        {mouth.x, mouth.y + 4}, {mouth.x - 12, mouth.y + 2}});
             }),
             look, hair, 0.4f);
      break;
    case Beard::Goatee:
      Figure(c, Px([mouth](glm::vec2 p) {
               // The term added to the ring raises the distance more than 6 units above the mouth,
               // thinning the ring where it crosses the upper lip.
               return Union(RoundBox(p, mouth + glm::vec2(0, -12), {10.0f, 8.0f}, 6.0f),
                            Ring(Ellipse(p, mouth + glm::vec2(0, -1), {14.0f, 8.0f}), 2.0f) + std::max(0.0f, p.y - mouth.y - 6.0f));
             }),
             look, hair, 0.4f);
      break;
    case Beard::Stubble:
      c.Paint(All(c), [h, n, hair](glm::vec2 px) {
        const glm::vec2 p = px / kToPx;
        if (h.Dist(p) > -1.0f || p.y > h.c.y - 14.0f) return glm::vec4(0.0f);
        // Noise is taken per whole pixel rather than per layout unit, so the dots stay one pixel
        // in size; n in the seed gives stubbled faces different patterns. Opacity climbs from 0 at
        // 14 units below the centre to 0.4 at 24.
        const bool dot = Rand(static_cast<uint32_t>(n) + 40u, static_cast<int>(px.x), static_cast<int>(px.y)) > 0.5f;
        return Pre(hair * 0.5f, dot ? 0.4f * Smooth(h.c.y - 14.0f, h.c.y - 24.0f, p.y) : 0.0f);
      });
      break;
    case Beard::Chops:
      // Four limits joined by max: inside the face, more than hw - 13 from the middle line, and
      // between 44 below and 6 above the centre. On a Square face that leaves the strip from 30
      // units outward.
      Figure(c, Px([h](glm::vec2 p) {
               // The face's outer band from the ears down to the jaw.
               return std::max({h.Dist(p) + 0.5f, (h.hw - 13.0f) - std::fabs(p.x - h.c.x), p.y - (h.c.y + 6.0f),
                                (h.c.y - 44.0f) - p.y});
             }),
             look, hair, 0.4f);
      break;
  }
}

void Marks(Canvas& c, const Mug& mug, const Head& h, const Look& look) {
  switch (mug.mark) {
    case Mark::None: break;
    case Mark::Scar:
      LightLine(c, Px([h](glm::vec2 p) {
                  float d = Segment(p, h.c + glm::vec2(18, 22), h.c + glm::vec2(30, -14)) - 1.6f;
                  for (int k = 0; k < 4; ++k) {
                    // Four stitches spread along the cut at 0.15, 0.38, 0.61 and 0.84 of its
                    // length.
                    const glm::vec2 m = h.c + glm::mix(glm::vec2(18, 22), glm::vec2(30, -14), 0.15f + 0.23f * static_cast<float>(k));
                    d = Union(d, Segment(p, m + glm::vec2(-4, -1.3f), m + glm::vec2(4, 1.3f)) - 0.9f);
                  }
                  return d;
                }),
                Hex(0xff7a9a), 0.35f);
      break;
    case Mark::Teardrop:
      LightLine(c, Px([h](glm::vec2 p) {
                  const glm::vec2 o = h.c + glm::vec2(-20, -12);
                  return Union(Circle(p, o, 2.8f), Poly(p, {{o.x - 2.6f, o.y + 0.8f}, {o.x + 2.6f, o.y + 0.8f}, {o.x, o.y + 7.0f}}));
                }),
                look.accent, 0.5f);
      break;
    case Mark::NeckInk:
      // Placed in fixed units, because the neck stays at x 108 to 148 whatever the face. Marks are
      // painted after the body, so a collar covering the neck would not hide the ink.
      LightLine(c, Px([](glm::vec2 p) {
                  float d = Ring(Circle(p, {140.0f, 74.0f}, 8.0f), 1.2f);
                  d = Union(d, Segment(p, {132, 62}, {148, 86}) - 1.2f);
                  d = Union(d, Segment(p, {114, 60}, {120, 88}) - 1.0f);
                  return d;
                }),
                look.accent, 0.25f);
      break;
    case Mark::Earring: {
      // Hangs from the lobe: the ear in CriminalPortraitArt is centred 2 below the head's centre
      // and reaches 11 each way, so it ends at -13, and the ring is centred at -14.
      const glm::vec2 o(h.c.x - h.hw - 1.0f, h.c.y - 14.0f);
      const auto ring = Px([o](glm::vec2 p) { return Ring(Circle(p, o, 4.5f), 1.4f); });
      const Field f(All(c), ring);
      c.Glow(All(c), f, kGold, 0.6f, 3.0f);
      c.Shape(All(c), f, Hex(0xffe08a));
      break;
    }
    case Mark::TempleInk:
      LightLine(c, Px([h](glm::vec2 p) {
                  float d = 1e9f;
                  for (int k = 0; k < 3; ++k) {
                    const float y = h.c.y + 10.0f + 7.0f * static_cast<float>(k);
                    d = Union(d, Segment(p, {h.c.x + h.hw - 18.0f + 3.0f * static_cast<float>(k), y}, {h.c.x + h.hw - 6.0f, y + 5.0f}) - 1.2f);
                  }
                  return d;
                }),
                look.accent, 0.5f);
      break;
    case Mark::Plaster:
      c.Shape(All(c), Px([h](glm::vec2 p) {
                const glm::vec2 o = h.c + glm::vec2(20, -8);
                return Union(RoundBox(Rot(p - o, 0.6f), {0, 0}, {11.0f, 3.6f}, 1.5f), RoundBox(Rot(p - o, -0.6f), {0, 0}, {11.0f, 3.6f}, 1.5f));
              }),
              Hex(0xd8c0a0));
      break;
  }
}

void HairFront(Canvas& c, const Mug& mug, const Head& h, const Look& look, glm::vec3 hair) {
  const float top = h.top();
  // Builds a skull cap: an ellipse 4 units larger than the head, kept where p.y is above the
  // hairline. `lift` raises it for thicker hair and `lean` tilts the hairline; with 0.3, the edge
  // 20 units to the right is 6 higher. For Buzz on an Oval head the hair covers from 170 up to
  // 197.
  auto cap = [h](float lift, float hairline, float lean) {
    return [h, lift, hairline, lean](glm::vec2 p) {
      return std::max(Ellipse(p, h.c + glm::vec2(0, lift), {h.hw + 4.0f, h.hh + 4.0f}), hairline - p.y + lean * (p.x - h.c.x));
    };
  };
  const glm::vec3 hat = glm::mix(Hex(0x10122a), look.accent, 0.35f);
  switch (mug.hair) {
    case Hair::Bald:
      // The shine would otherwise show on the knit mask, which is already painted by now.
      if (mug.wear != Wear::Balaclava)
        c.Glow(All(c), Px([h](glm::vec2 p) { return Ellipse(p, h.c + glm::vec2(14, h.hh - 12), {8.0f, 4.0f}); }), kWhite, 0.18f, 4.0f);
      break;
    case Hair::Buzz:
      c.Shape(All(c), Px(cap(3.0f, top - 20.0f, 0.0f)), hair, 0.85f);
      break;
    case Hair::Afro:
      Figure(c, Px(cap(10.0f, top - 16.0f, 0.0f)), look, hair, 0.6f);
      break;
    case Hair::Long:
      Figure(c, Px(cap(5.0f, top - 22.0f, 0.3f)), look, hair, 0.7f);
      break;
    case Hair::Slick:
      Figure(c, Px(cap(6.0f, top - 16.0f, -0.3f)), look, hair, 0.7f);
      LightLine(c, Px([h, top](glm::vec2 p) {
                  float d = 1e9f;
                  for (int k = 0; k < 3; ++k)
                    d = Union(d, Segment(p, {h.c.x - 26.0f + 8.0f * static_cast<float>(k), top - 6.0f + 3.0f * static_cast<float>(k)},
                                         {h.c.x + 28.0f, top + 2.0f + 2.0f * static_cast<float>(k)}));
                  return d - 0.8f;
                }),
                look.accent, 0.3f);
      break;
    case Hair::Mohawk:
      c.Shape(All(c), Px(cap(2.0f, top - 18.0f, 0.0f)), hair * 0.35f, 0.8f);
      {
        std::vector<glm::vec2> crest = {{h.c.x - 13.0f, top - 14.0f}, {h.c.x + 13.0f, top - 14.0f}};
        // The base goes from left to right, then this walks back from right to left, so the
        // outline does not cross itself. k = 5 gives x = +13 and k = 0 gives -13; a tall point and
        // a low notch alternate, with the sine varying the heights by up to 8.
        for (int k = 5; k >= 0; --k) {
          const float x = h.c.x - 13.0f + 5.2f * static_cast<float>(k);
          crest.push_back({x + 3.0f, top + 40.0f + 8.0f * std::sin(static_cast<float>(k) * 1.7f)});
          crest.push_back({x - 1.0f, top + 14.0f});
        }
        Figure(c, Px([crest](glm::vec2 p) { return Polygon(p, crest); }), look, hair);
      }
      break;
    case Hair::Beanie:
      Figure(c, Px([h, top](glm::vec2 p) {
               // The crown is cut off at top - 24, where the cuff, centred at top - 20 with half
               // height 9, hides the straight edge.
               const float crown = std::max(Ellipse(p, h.c + glm::vec2(0, 24), {h.hw + 7.0f, h.hh - 4.0f}), top - 24.0f - p.y);
               return Union(Union(crown, RoundBox(p, {h.c.x, top - 20.0f}, {h.hw + 8.0f, 9.0f}, 5.0f)),
                            Circle(p, {h.c.x, top + 26.0f}, 9.0f));
             }),
             look, hat);
      c.Shape(All(c), Px([h, top](glm::vec2 p) { return Box(p, {h.c.x, top - 20.0f}, {h.hw + 7.0f, 1.8f}); }), look.accent, 0.8f);
      break;
    case Hair::Cap:
      Figure(c, Px([h, top](glm::vec2 p) {
               return std::max(Ellipse(p, h.c + glm::vec2(0, 14), {h.hw + 5.0f, h.hh}), top - 18.0f - p.y);
             }),
             look, hat);
      Figure(c, Px([h, top](glm::vec2 p) { return std::max(Ellipse(p, {h.c.x + 6.0f, top - 18.0f}, {h.hw + 18.0f, 10.0f}), p.y - (top - 16.0f)); }),
             look, hat * 0.8f);
      LightLine(c, Px([h, top](glm::vec2 p) { return Ring(Circle(p, {h.c.x, top - 2.0f}, 6.0f), 1.4f); }), look.accent, 0.5f);
      break;
    case Hair::Fedora:
      Figure(c, Px([h, top](glm::vec2 p) {
               const float crown = Cut(RoundBox(p, {h.c.x, top + 4.0f}, {h.hw - 2.0f, 22.0f}, 10.0f),
                                       Ellipse(p, {h.c.x, top + 28.0f}, {10.0f, 6.0f}));
               return Union(crown, Ellipse(p, {h.c.x, top - 14.0f}, {h.hw + 32.0f, 9.0f}));
             }),
             look, Hex(0x1a1a2a));
      c.Shape(All(c), Px([h, top](glm::vec2 p) { return Box(p, {h.c.x, top - 6.0f}, {h.hw - 2.0f, 4.0f}); }), look.accent, 0.9f);
      break;
    case Hair::Hood:
      Figure(c, Px([h](glm::vec2 p) {
               // The opening is 4 units wider than the head on either side, so the hood frames the
               // face without covering it, while its lower part falls over the body painted since
               // HairBehind.
               return Cut(Ellipse(p, h.c + glm::vec2(0, 8), {h.hw + 26.0f, h.hh + 26.0f}), Ellipse(p, h.c + glm::vec2(0, -4), {h.hw + 4.0f, h.hh + 8.0f}));
             }),
             look, Hex(0x181a36));
      break;
    case Hair::Spiky: {
      std::vector<glm::vec2> spikes = {{h.c.x + h.hw + 4.0f, top - 20.0f}};
      for (int k = 0; k <= 6; ++k) {
        // Seven points from right to left: even k are spikes, odd k the notches between them at
        // top - 2. The sine makes them uneven, giving heights of about 16, 21.5, 11.5 and 14.3
        // above the top of the head.
        const float x = h.c.x + h.hw + 2.0f - (2.0f * h.hw + 4.0f) * static_cast<float>(k) / 6.0f;
        spikes.push_back({x, top - 2.0f + (k % 2 ? 0.0f : 18.0f + 6.0f * std::sin(static_cast<float>(k)))});
      }
      spikes.push_back({h.c.x - h.hw - 4.0f, top - 20.0f});
      const auto under = cap(3.0f, top - 18.0f, 0.0f);
      Figure(c, Px([spikes, under](glm::vec2 p) { return Union(Polygon(p, spikes), under(p)); }), look, hair, 0.8f);
      break;
    }
    case Hair::Bun:
      // Pulled back tight: the hairline curves down to the ears.
      Figure(c, Px([h, top](glm::vec2 p) {
               const float dx = p.x - h.c.x;
               // The hairline drops with the square of the distance from the middle: 30 units out
               // it is 18 lower.
               const float hairline = top - 16.0f - 0.02f * dx * dx - p.y;
               return Union(std::max(Ellipse(p, h.c + glm::vec2(0, 4), {h.hw + 3.0f, h.hh + 3.0f}), hairline),
                            Circle(p, {h.c.x, top + 14.0f}, 15.0f));
             }),
             look, hair, 0.8f);
      break;
    case Hair::Wrap: {
      const glm::vec3 wrap = glm::mix(Hex(0x20102a), look.accent, 0.55f);
      Figure(c, Px([h, top](glm::vec2 p) {
               const float cover = std::max(Ellipse(p, h.c + glm::vec2(0, 6), {h.hw + 5.0f, h.hh + 3.0f}), top - 22.0f - p.y);
               const float tails = Union(Poly(p, {{h.c.x + h.hw, top - 12}, {h.c.x + h.hw + 22, top - 34}, {h.c.x + h.hw + 12, top - 40}}),
                                         Poly(p, {{h.c.x + h.hw, top - 14}, {h.c.x + h.hw + 8, top - 48}, {h.c.x + h.hw - 2, top - 46}}));
               return Union(cover, tails);
             }),
             look, wrap);
      c.Paint(All(c), [h, top](glm::vec2 px) {
        const glm::vec2 p = px / kToPx;
        if (std::max(Ellipse(p, h.c + glm::vec2(0, 6), {h.hw + 3.0f, h.hh + 1.0f}), top - 20.0f - p.y) > 0.0f) return glm::vec4(0.0f);
        // Dots on a grid of 9 units; alternate columns are shifted by half a cell, 4.5, so they
        // sit staggered. At p.x = 10 the column is 1 and the shift shows; in column 2 it adds up
        // to a whole cell.
        const glm::vec2 cell(Mod(p.x, 9.0f) - 4.5f, Mod(p.y + 4.5f * std::floor(p.x / 9.0f), 9.0f) - 4.5f);
        return Pre(kWhite, 0.6f * Fill((glm::length(cell) - 1.4f) * kToPx));
      });
      break;
    }
  }
}

void FaceWear(Canvas& c, const Mug& mug, const Head& h, const Look& look, glm::vec3 skin) {
  const float eyeY = h.c.y + 4.0f;
  // Runs after HairFront, so straps and glasses lie over the hair. The balaclava does nothing here
  // because it has to go under the eyes and mouth, and CriminalPortraitArt paints it before
  // Features.
  switch (mug.wear) {
    case Wear::None:
    case Wear::Balaclava: break;
    case Wear::Shades: {
      const auto lenses = Px([h, eyeY](glm::vec2 p) {
        return Union(Union(RoundBox(p, {h.c.x - 17.0f, eyeY}, {14.0f, 8.5f}, 5.0f), RoundBox(p, {h.c.x + 17.0f, eyeY}, {14.0f, 8.5f}, 5.0f)),
                     Segment(p, {h.c.x - 6.0f, eyeY + 4.0f}, {h.c.x + 6.0f, eyeY + 4.0f}) - 2.0f);
      });
      const Field f(All(c), lenses);
      // 1.5 pixels bigger than the lenses and painted first, so it stays visible as a dark
      // outline.
      c.Shape(All(c), [&](glm::vec2 p) { return f(p) - 1.5f; }, kInk);
      const glm::vec3 accent = look.accent;
      c.Paint(All(c), [&f, accent](glm::vec2 px) {
        const float d = f(px);
        const float cover = Fill(d);
        if (cover <= 0.0f) return glm::vec4(0.0f);
        const glm::vec2 p = px / kToPx;
        glm::vec3 col = glm::mix(Hex(0x06060e), accent * 0.55f, Smooth(130.0f, 152.0f, p.y));
        col = glm::mix(col, kWhite, 0.5f * Fill((std::fabs(Mod(p.x + p.y * 0.8f, 40.0f) - 20.0f) - 3.0f) * kToPx));
        return Pre(col, cover);
      });
      break;
    }
    case Wear::Bandana: {
      const glm::vec3 cloth = glm::mix(Hex(0x20102a), look.accent, 0.5f);
      Figure(c, Px([h](glm::vec2 p) {
               // Covers the face from 8 units below its centre, grown by 3 to lie over the jaw,
               // with a triangle hanging to 80 below. The pattern that follows uses slightly
               // smaller copies of the same shapes, so it keeps off the hem.
               const float lower = std::max(h.Dist(p) - 3.0f, p.y - (h.c.y - 8.0f));
               return Union(lower, Poly(p, {{h.c.x - 30, h.c.y - 40}, {h.c.x + 30, h.c.y - 40}, {h.c.x, h.c.y - 80}}));
             }),
             look, cloth, 0.7f);
      c.Paint(All(c), [h](glm::vec2 px) {
        const glm::vec2 p = px / kToPx;
        const float inside = Union(std::max(h.Dist(p) - 1.0f, p.y - (h.c.y - 10.0f)),
                                   Poly(p, {{h.c.x - 26, h.c.y - 42}, {h.c.x + 26, h.c.y - 42}, {h.c.x, h.c.y - 76}}));
        if (inside > 0.0f) return glm::vec4(0.0f);
        const glm::vec2 cell(Mod(p.x, 12.0f) - 6.0f, Mod(p.y + 6.0f * std::floor(p.x / 12.0f), 12.0f) - 6.0f);
        return Pre(kWhite, 0.55f * Fill((Ring(glm::length(cell) - 3.0f, 0.9f)) * kToPx));
      });
      break;
    }
    case Wear::Patch:
      c.Shape(All(c), Px([h, eyeY](glm::vec2 p) {
                // Two strap pieces start on either side of the patch and slope upward, the longer
                // one to the opposite edge of the head.
                return Union(Ellipse(p, {h.c.x - 16.0f, eyeY - 1.0f}, {11.0f, 9.0f}),
                             Union(Segment(p, {h.c.x - 26.0f, eyeY + 4.0f}, {h.c.x - h.hw, eyeY + 8.0f}),
                                   Segment(p, {h.c.x - 6.0f, eyeY + 4.0f}, {h.c.x + h.hw, eyeY + 18.0f})) - 1.6f);
              }),
              Hex(0x07070c));
      break;
    case Wear::Domino: {
      const auto mask = Px([h, eyeY](glm::vec2 p) {
        const float band = Union(Union(Ellipse(p, {h.c.x - 17.0f, eyeY}, {16.0f, 10.0f}), Ellipse(p, {h.c.x + 17.0f, eyeY}, {16.0f, 10.0f})),
                                 Box(p, {h.c.x, eyeY + 2.0f}, {8.0f, 4.0f}));
        // The holes are centred 16 units either side, close to where Features put the eyes, so
        // those show through; a mask without holes would hide them.
        return Cut(Cut(band, Ellipse(p, {h.c.x - 16.0f, eyeY}, {8.0f, 5.0f})), Ellipse(p, {h.c.x + 16.0f, eyeY}, {8.0f, 5.0f}));
      });
      Figure(c, mask, look, Hex(0x0a0a16), 0.9f);
      break;
    }
    case Wear::Visor:
      LightLine(c, Px([h, eyeY](glm::vec2 p) { return RoundBox(p, {h.c.x, eyeY}, {h.hw + 2.0f, 8.0f}, 6.0f); }), look.accent, 0.9f);
      break;
  }
  (void)skin;
}

// Expects n from 1 to 22, since it indexes the table with n - 1; CriminalMugShot sees to that. The
// layers go down in the order of the calls, and moving one changes what hides what.
Image CriminalPortraitArt(int n) {
  const Mug& mug = kMugs[static_cast<size_t>(n - 1)];
  Canvas c(kMug, kMug);
  const Look look{Hex(mug.rim), kNavy};
  const glm::vec3 skin = NightTone(kSkinTones[static_cast<size_t>(mug.skin)]);
  // Dyed hair takes the rim colour with a little white and skips NightTone, so it stays bright
  // under the dim light.
  const glm::vec3 hair = mug.hairTone == kDyed ? glm::mix(look.accent, kWhite, 0.15f)
                                               : NightTone(kHairTones[static_cast<size_t>(mug.hairTone)], 0.9f);
  const Head h = HeadOf(mug.face);

  MugWall(c, look.accent);
  HairBehind(c, mug, h, look, hair);
  Body(c, mug, look, skin);
  // Ears, then the head.
  if (mug.hair != Hair::Hood && mug.wear != Wear::Balaclava)
    Figure(c, Px([h](glm::vec2 p) {
             // The ears are centred on the head's side edges and the head is drawn next, so just
             // their outer halves show.
             return Union(Ellipse(p, {h.c.x - h.hw, h.c.y - 2.0f}, {7.0f, 11.0f}), Ellipse(p, {h.c.x + h.hw, h.c.y - 2.0f}, {7.0f, 11.0f}));
           }),
           look, skin * 0.9f, 0.5f);
  Figure(c, Px([h](glm::vec2 p) { return h.Dist(p); }), look, skin, 0.6f);
  if (mug.wear == Wear::Balaclava) {
    // A knit mask over the whole head, open at the eyes and the mouth.
    const glm::vec3 knit = Hex(0x15152a);
    // Painted before Features, so eyes and mouth land on top of it. The cut-outs let the skin
    // underneath show: 60 by 18 units for the eyes.
    Figure(c, Px([h](glm::vec2 p) {
             return Cut(Cut(h.Dist(p) - 3.0f, RoundBox(p, {h.c.x, h.c.y + 4.0f}, {30.0f, 9.0f}, 8.0f)),
                        Ellipse(p, {h.c.x, h.c.y - 33.0f}, {12.0f, 6.0f}));
           }),
           look, knit, 0.8f);
    c.Paint(All(c), [h](glm::vec2 px) {
      const glm::vec2 p = px / kToPx;
      if (h.Dist(p) > 2.0f) return glm::vec4(0.0f);
      return Pre(kWhite, 0.06f * Fill((std::fabs(Mod(p.x, 6.0f) - 3.0f) - 1.0f) * kToPx));
    });
  }
  Features(c, mug, n, h, skin, hair);
  FacialHair(c, mug, n, h, look, hair);
  Marks(c, mug, h, look);
  HairFront(c, mug, h, look, hair);
  FaceWear(c, mug, h, look, skin);
  Placard(c, n, look.accent);
  // The picture ends where the wall does; the rim goes back on top.
  const glm::vec2 m = Mid(c);
  // Hair, shoulders and glows can spill past the plate. Scaling all four channels by the plate's
  // coverage trims them with the same soft edge as the wall; the coverage is sampled at pixel
  // centres, hence the 0.5.
  for (int y = 0; y < kMug; ++y)
    for (int x = 0; x < kMug; ++x)
      c.At(x, y) *= Fill(RoundBox(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), m, m - glm::vec2(2.0f),
                                  22.0f * kToPx));
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = RoundBox(p, m, m - glm::vec2(2.0f), 22.0f * kToPx);
    return Pre(glm::mix(look.accent, kWhite, Fill(std::fabs(d + 2.6f) - 0.5f) * 0.5f), Fill(std::fabs(d + 2.6f) - 1.4f));
  });
  return c.ToImage();
}

// ---------------------------------------------------------------- stamp, badge, icons

// A rubber stamp: a double frame and BUSTED in heavy capitals, slanted, its ink worn in places.
Image StampBusted() {
  // As wide as the slot cards lay it (1.75 : 1).
  const int w = 224, h = 128;
  Canvas c(w, h);
  const glm::vec2 o = Mid(c);
  const float angle = 0.2f;
  TextStyle st;
  st.height = 34.0f;
  st.weight = 0.14f;
  st.slant = 0.1f;
  // The word fits inside the inner frame with room to spare.
  st.height *= std::min(1.0f, 150.0f / TextWidth("BUSTED", st));
  // Computed after the height is final, since the centring depends on the word's width. A word
  // measuring 200 pixels would have been scaled by 0.75 to 150, against the inner frame's 176.
  const glm::vec2 org = CenteredOrigin("BUSTED", {0.0f, 0.0f}, st);
  const auto art = [&](glm::vec2 p) {
    // The sample point is turned back by the angle, so frames and word can be described upright.
    // Turned, the outer frame's corners lie at most about 102 by 56 pixels from the middle, within
    // the 112 by 64 half canvas.
    const glm::vec2 q = Rot(p - o, -angle);
    float d = Ring(RoundBox(q, {0, 0}, {96.0f, 38.0f}, 8.0f), 3.2f);
    d = Union(d, Ring(RoundBox(q, {0, 0}, {88.0f, 30.0f}, 5.0f), 1.2f));
    return Union(d, TextDistance(q, "BUSTED", org, st));
  };
  const Field f(All(c), art);
  c.Glow(All(c), f, Hex(0xff2a5a), 0.45f, 6.0f);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float cover = Fill(f(p));
    if (cover <= 0.0f) return glm::vec4(0.0f);
    // Worn ink: the paper shows through in specks.
    const float wear = Smooth(0.62f, 0.7f, TiledFbm(p / 14.0f, 91u)) * 0.85f;
    const glm::vec3 ink = glm::mix(Hex(0xff2a4a), Hex(0xff7ab0), Smooth(0.0f, static_cast<float>(h), p.y) * 0.5f);
    // Where the noise passes 0.7 wear is 0.85, so 15 % of the ink stays; below 0.62 none is lost.
    return Pre(ink, cover * (1.0f - wear));
  });
  return c.ToImage();
}

// The most-wanted emblem: a star on a dark glass disc in a pink neon ring, and a slanted ribbon
// across it reading WANTED.
Image BadgeWanted() {
  const int n = 192;
  Canvas c(n, n);
  const glm::vec2 o = Mid(c);
  const Field disc(All(c), [&](glm::vec2 p) { return Circle(p, o, 74.0f); });
  c.Glow(All(c), disc, kPink, 0.55f, 9.0f);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = disc(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 col = glm::mix(kNavy, Hex(0x2a1048), Smooth(o.y - 74.0f, o.y + 74.0f, p.y));
    // Rays fanning from the middle, and a double rim.
    const float a = std::atan2(p.y - o.y, p.x - o.x);
    // The angle is scaled so a full turn makes 24, folded every 2: twelve rays, and as that is a
    // whole number there is no seam where atan2 jumps.
    col += kPink * 0.06f * Smooth(0.6f, 0.9f, std::fabs(Mod(a * 12.0f / kPi, 2.0f) - 1.0f));
    col = glm::mix(col, kPink, Fill(std::fabs(d + 4.0f) - 2.6f));
    col = glm::mix(col, glm::vec3(1.0f, 0.8f, 0.9f), Fill(std::fabs(d + 4.0f) - 0.8f) * 0.7f);
    col = glm::mix(col, kPink, Fill(std::fabs(d + 12.0f) - 0.9f) * 0.7f);
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.4f) - 0.4f));
    return Pre(col, cover);
  });
  std::vector<glm::vec2> star;
  for (int k = 0; k < 10; ++k) {
    const float a = kPi * 0.5f + static_cast<float>(k) * kPi / 5.0f;
    // Starts at the top and steps 36 degrees, switching between radius 48 and 21. Centred 14 above
    // the middle, the star's two lower points end at about y 71, inside the ribbon that runs from
    // 48 to 84.
    star.push_back(o + glm::vec2(0.0f, 14.0f) + (k % 2 ? 21.0f : 48.0f) * glm::vec2(std::cos(a), std::sin(a)));
  }
  const Field starField(All(c), [&](glm::vec2 p) { return Polygon(p, star) - 2.0f; });
  c.Glow(All(c), starField, kGold, 0.5f, 6.0f);
  Solid(c, starField, Hex(0xa4600c), Hex(0xffe27a), Hex(0xfff2c0), o.y - 40.0f, o.y + 62.0f);
  // The ribbon, slanted like the game's buttons, over the star's lower points.
  const std::vector<glm::vec2> ribbon = {{14, 48}, {186, 48}, {178, 84}, {6, 84}};
  const Field band(All(c), [&](glm::vec2 p) { return Polygon(p, ribbon) - 2.0f; });
  c.Shape(All(c), [&](glm::vec2 p) { return band(p) - 2.0f; }, kInk, 0.8f);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = band(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 col = glm::mix(Hex(0xb01860), kPink, Smooth(50.0f, 84.0f, p.y));
    col = glm::mix(col, glm::vec3(1.0f, 0.75f, 0.88f), Fill(std::fabs(d + 2.0f) - 0.9f));
    return Pre(col, cover);
  });
  TextStyle st;
  st.height = 24.0f;
  st.weight = 0.13f;
  st.slant = 0.22f;
  st.height *= std::min(1.0f, 140.0f / TextWidth("WANTED", st));
  // (96, 66) is the average of the ribbon's four corners, so the word has to move with them.
  const glm::vec2 org = CenteredOrigin("WANTED", {96.0f, 66.0f}, st);
  const Field text(All(c), [&](glm::vec2 p) { return TextDistance(p, "WANTED", org, st); });
  c.Shape(All(c), [&](glm::vec2 p) { return text(p) - 2.0f; }, Hex(0x3a0420), 0.8f);
  c.Shape(All(c), text, kWhite);
  return c.ToImage();
}

// Half the stroke width, since it is subtracted from a distance: lines come out 7.2 pixels thick
// on the 96-pixel canvas.
constexpr float kStroke = 3.6f;

float ClockArt(glm::vec2 p) {
  const glm::vec2 o(48.0f, 46.0f);
  float d = Ring(Circle(p, o, 30.0f), kStroke);
  d = Union(d, Segment(p, o, o + glm::vec2(0.0f, 19.0f)) - kStroke);
  d = Union(d, Segment(p, o, o + glm::vec2(13.0f, -8.0f)) - kStroke);
  // The winding crown and the hour marks.
  d = Union(d, RoundBox(p, o + glm::vec2(0.0f, 38.0f), {6.0f, 3.0f}, 1.5f));
  for (int k = 0; k < 4; ++k) {
    const float a = static_cast<float>(k) * kPi * 0.5f;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    d = Union(d, Segment(p, o + dir * 22.0f, o + dir * 25.0f) - 1.8f);
  }
  return d;
}

float VideoArt(glm::vec2 p) {
  // A screen with film sprockets down both sides, and the play triangle.
  float d = Ring(RoundBox(p, {48.0f, 48.0f}, {34.0f, 25.0f}, 6.0f), kStroke - 0.6f);
  for (int k = 0; k < 4; ++k) {
    // Rows at 32, 42.7, 53.4 and 64.1, centred on the screen's middle at 48.
    const float y = 32.0f + 10.7f * static_cast<float>(k);
    d = Union(d, RoundBox(p, {22.0f, y}, {2.6f, 2.6f}, 1.0f));
    d = Union(d, RoundBox(p, {74.0f, y}, {2.6f, 2.6f}, 1.0f));
  }
  d = Union(d, Poly(p, {{41, 35}, {41, 61}, {61, 48}}) - 1.5f);
  return d;
}

float ExchangeArt(glm::vec2 p) {
  // Two arrows, one over the other, pointing opposite ways.
  float d = Segment(p, {22.0f, 58.0f}, {70.0f, 58.0f}) - kStroke;
  d = Union(d, Poly(p, {{64, 70}, {80, 58}, {64, 46}}) - 1.0f);
  // The second arrow is the first turned half a circle about (48, 47); keep the pair in step when
  // moving one.
  d = Union(d, Segment(p, {26.0f, 36.0f}, {74.0f, 36.0f}) - kStroke);
  d = Union(d, Poly(p, {{32, 48}, {16, 36}, {32, 24}}) - 1.0f);
  return d;
}

float BoltArt(glm::vec2 p) {
  return Poly(p, {{56, 86}, {24, 44}, {44, 44}, {36, 10}, {72, 56}, {51, 56}}) - 1.5f;
}

// Line art in light on a coloured halo, for labels and buttons.
template <class D>
Image LineIcon(const D& art, glm::vec3 glow) {
  // The art is in pixels of this 96 by 96 canvas, so it goes in without Px.
  Canvas c(96, 96);
  Neon(c, art, glow, 0.6f, 6.0f, 2.2f);
  return c.ToImage();
}

}  // namespace

// An n outside 1 to 22 falls back to the first criminal, so 0 and 23 both give number 1.
Image CriminalMugShot(int n) { return CriminalPortraitArt(n >= 1 && n <= 22 ? n : 1); }

std::vector<SpriteArt> WantedSprites() {
  // The entries hold functions rather than finished images, so building this list draws nothing by
  // itself.
  std::vector<SpriteArt> art = {
      {ms::kStampBusted, StampBusted, {}},
      {ms::kBadgeWanted, BadgeWanted, {}},
      {ms::kIconClock, [] { return LineIcon(ClockArt, kCyan); }, {}},
      {ms::kIconVideo, [] { return LineIcon(VideoArt, kPink); }, {}},
      {ms::kIconExchange, [] { return LineIcon(ExchangeArt, kCyan); }, {}},
      {ms::kIconBoost, [] { return LineIcon(BoltArt, kGold); }, {}},
  };
  // n is captured by value because the lambda outlives the loop variable. If the name list outgrew
  // the 22 rows, the extra names would repeat portrait 1.
  for (int n = 1; n <= static_cast<int>(ms::kCriminalPortraits.size()); ++n)
    art.push_back({ms::kCriminalPortraits[static_cast<size_t>(n - 1)], [n] { return CriminalMugShot(n); }, {}});
  return art;
}

}  // namespace zr::assetgen

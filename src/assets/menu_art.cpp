/*
 * Paints the menu's sprites procedurally: frames, bars, tabs, icons, trophies and 256 px
 * portraits, plus a side-view preview of a car vinyl. Shapes are functions of a pixel position
 * returning a signed distance in pixels, negative inside, with y growing upwards. Painters turn
 * those distances into coverage and lay them on a canvas in order, so later layers cover earlier
 * ones. MenuSprites pairs each sprite's name with the function that draws it and, for stretchable
 * pieces, four border widths. VinylThumbnail stands apart: it takes an image as input and reads
 * the car's outline from CarProfile.
 */
#include "assets/menu_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "assets/car_mesh.h"
#include "assets/math_constants.h"
#include "assets/menu_paint.h"
#include "assets/menu_sprites.h"
#include "assets/raster.h"
#include "assets/stroke_font.h"
#include "assets/wanted_art.h"

namespace zr::assetgen {
namespace {

using namespace raster;
using namespace menupaint;
namespace ms = menusprites;

// ---------------------------------------------------------------- cards, frames, bars, tabs

// Dark glass with a neon edge running pink to cyan and an inner glow; `header` lights a band
// across the top for a title.
Image GlassFrame(int w, int h, float radius, float header, float halo) {
  Canvas c(w, h);
  const glm::vec2 m = Mid(c);
  // The body shrinks by `halo` on each side to leave the glow its room: the popup's 224 px with a
  // halo of 14 gives a body 196 px across, while the car card's 0 lets the body touch the canvas
  // edge.
  const glm::vec2 half = m - glm::vec2(halo);
  const Field f(All(c), [&](glm::vec2 p) { return RoundBox(p, m, half, radius); });
  // The glow is laid down before the body and skips the inside (d <= 0), so the body's slight
  // transparency does not pick up extra pink or cyan from it.
  if (halo > 0.0f) {
    c.Paint(All(c), [&](glm::vec2 p) {
      const float d = f(p);
      if (d <= 0.0f) return glm::vec4(0.0f);
      const glm::vec3 col = glm::mix(kPink, kCyan, Smooth(0.2f, 0.8f, p.x / static_cast<float>(w)));
      return Pre(col, 0.45f * Halo(d, halo * 0.55f));
    });
  }
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float t = p.y / static_cast<float>(h);
    glm::vec3 col = glm::mix(kNavy, Hex(0x1c1046), Smooth(0.0f, 1.0f, t));
    // Inner glow along the edge.
    const glm::vec3 edge = glm::mix(kPink, kCyan, Smooth(0.2f, 0.8f, p.x / static_cast<float>(w)));
    // d is negative inside, so the glow decays with depth: full strength at the edge, about 0.37
    // of it 10 px in and 0.05 at 30 px.
    col += edge * 0.22f * std::exp(d / 10.0f);
    if (header > 0.0f) {
      const float top = static_cast<float>(h) - halo;
      const float band = Fill(p.y - (top - header)) * 0.55f;
      col = glm::mix(col, Hex(0x3a1a78), band);
      col = glm::mix(col, edge, Fill(std::fabs(p.y - (top - header)) - 1.0f) * 0.8f);
    }
    // Glass sheen along the top edge, kept inside the top border so stretching never moves it
    // behind the contents.
    col += glm::vec3(0.04f, 0.04f, 0.07f) * Smooth(0.84f, 0.87f, t);
    col = glm::mix(col, edge, Fill(std::fabs(d + 2.2f) - 1.3f));
    // A thin pale core, 0.4 px to either side, over the 1.3 px neon line just drawn at the same
    // depth of 2.2 px. The order matters, as each mix replaces what lies under it.
    col = glm::mix(col, glm::min(edge + 0.55f, glm::vec3(1.0f)), Fill(std::fabs(d + 2.2f) - 0.4f) * 0.6f);
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.4f) - 0.4f));
    // The glow and sheen are added rather than mixed and can push a channel past 1, so the colour
    // is clamped before it is multiplied by the coverage.
    return Pre(glm::min(col, glm::vec3(1.0f)), cover * 0.96f);
  });
  return c.ToImage();
}

// The trough behind StatBarFill. Both canvases are 160 x 32, and the fill is inset 4 px with
// radius 11 against 1 px and 14 here, so the corners stay concentric. The light rim ends 1 + 1.6 +
// 0.7 = 3.3 px from the canvas edge, just short of the fill; changing one function's inset or
// radius means changing the other's.
Image StatBarFrame() {
  const int w = 160, h = 32;
  Canvas c(w, h);
  const glm::vec2 m = Mid(c);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = RoundBox(p, m, m - glm::vec2(1.0f), 14.0f);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 col = glm::mix(Hex(0x04050c), Hex(0x141836), Smooth(0.0f, 1.0f, p.y / h));
    col = glm::mix(col, Hex(0x8a96d0), Fill(std::fabs(d + 1.6f) - 0.7f));
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.4f) - 0.4f));
    return Pre(col, cover);
  });
  return c.ToImage();
}

// Light, to take the bar's tint; inset to sit inside the frame when drawn over the same rect.
Image StatBarFill() {
  const int w = 160, h = 32;
  Canvas c(w, h);
  const glm::vec2 m = Mid(c);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = RoundBox(p, m, m - glm::vec2(4.0f), 11.0f);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    // Height within the inset body: y = 4 gives 0 and y = 28 gives 1. The gloss that starts at
    // 0.58 therefore begins near y = 18, slightly above the middle.
    const float t = (p.y - 4.0f) / (h - 8.0f);
    glm::vec3 col(glm::mix(0.7f, 0.95f, t));
    col = glm::mix(col, kWhite, Smooth(0.58f, 0.64f, t) * 0.8f);
    // Slanted speed segments.
    col *= 1.0f - 0.12f * Fill(std::fabs(Mod(p.x + p.y * 0.5f, 18.0f) - 9.0f) - 1.2f);
    return Pre(col, cover);
  });
  return c.ToImage();
}

// A parallelogram whose upper edge sits `slant` px to the left of its lower one. Tab's (10, 10,
// 182, 70, 18) gives a lower edge from x = 28 to 182 and an upper one from 10 to 164, both 154 px
// long. `slant` has to stay below x1 - x0 or the edges collapse and cross.
std::vector<glm::vec2> Slanted(float x0, float y0, float x1, float y1, float slant) {
  return {{x0 + slant, y0}, {x1, y0}, {x1 - slant, y1}, {x0, y1}};
}

// A slanted tab, light for tinting; the active one is brighter, with a glow.
Image Tab(bool active) {
  const int w = 192, h = 80;
  Canvas c(w, h);
  const float pad = 10.0f;
  const std::vector<glm::vec2> shape = Slanted(pad, pad, w - pad, h - pad, 18.0f);
  // Subtracting 4 grows the outline by 4 px and softens its corners, so of the 10 px of padding 6
  // remain for the active tab's glow. Both states use the same outline, so switching tabs does not
  // shift the shape.
  const Field f(All(c), [&](glm::vec2 p) { return Polygon(p, shape) - 4.0f; });
  if (active) c.Glow(All(c), f, kWhite, 0.45f, 6.0f);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float t = (p.y - pad) / (h - 2.0f * pad);
    glm::vec3 col = active ? glm::vec3(glm::mix(0.82f, 1.0f, t)) : glm::vec3(glm::mix(0.42f, 0.6f, t));
    col = glm::mix(col, kWhite, Smooth(0.56f, 0.6f, t) * (active ? 0.6f : 0.25f));
    col = glm::mix(col, kWhite, Fill(std::fabs(d + 2.2f) - 1.2f) * (active ? 1.0f : 0.6f));
    col = glm::mix(col, glm::vec3(0.1f), Fill(std::fabs(d + 0.5f) - 0.5f));
    return Pre(col, cover);
  });
  return c.ToImage();
}

// The chrome of "button" on a slanted body.
Image ButtonSlant() {
  const int w = 192, h = 96;
  Canvas c(w, h);
  const std::vector<glm::vec2> shape = Slanted(10.0f, 12.0f, w - 10.0f, h - 8.0f, 22.0f);
  // The drop shadow. Sampling the polygon 3 px higher moves its image 3 px down. The soft edge is
  // weighted by 1 - Fill(d) and the solid part by Fill(d), so the two cross-fade along the outline
  // instead of adding up to a darker seam.
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = Polygon(p + glm::vec2(0.0f, 3.0f), shape) - 5.0f;
    return Pre(glm::vec3(0.0f), 0.45f * Halo(d, 4.0f) * (1.0f - Fill(d)) + 0.45f * Fill(d));
  });
  const Field f(All(c), [&](glm::vec2 p) { return Polygon(p, shape) - 5.0f; });
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    // The outline runs from y = 12 to 88 and grows by 5, so the body covers 7 to 93: t is 0 at 7
    // and 1 at 93, as (93 - 7) / (96 - 10) = 1.
    const float t = (p.y - 7.0f) / (h - 10.0f);
    glm::vec3 col(glm::mix(0.7f, 0.92f, t));
    col = glm::mix(col, kWhite, Smooth(0.52f, 0.56f, t) * 0.85f);
    col = glm::mix(col, kWhite, Fill(std::fabs(d + 2.2f) - 1.4f));
    // The three edge lines sit at depths of 4.6, 2.2 and 0.5 px: a grey groove, a white bevel and
    // a dark outline, which is drawn last so it stays crisp.
    col = glm::mix(col, glm::vec3(0.3f), Fill(std::fabs(d + 4.6f) - 0.8f) * 0.8f);
    col = glm::mix(col, glm::vec3(0.15f), Fill(std::fabs(d + 0.5f) - 0.5f));
    return Pre(col, cover);
  });
  return c.ToImage();
}

// ---------------------------------------------------------------- upgrade icons

constexpr float kLine = 3.4f;  // half-width of the icons' strokes

// Builds the tyre in polar terms about the centre of a 128 px canvas. The two rings sit at radius
// 49 and 33, and the tread, hub and spokes are fitted to the space between and inside them, so
// moving a ring means moving those too.
float TireArt(glm::vec2 p) {
  const glm::vec2 o(64.0f, 64.0f);
  const glm::vec2 q = p - o;
  const float r = glm::length(q);
  float d = Union(Ring(r - 49.0f, kLine), Ring(r - 33.0f, kLine));
  // Tread blocks between the rings, leaning like a tyre's sipes.
  const float a = std::atan2(q.y, q.x);
  const float cell = 2.0f * kPi / 14.0f;
  // Folds the angle into 14 equal cells, with k the signed angle from a cell's middle. As 14 cells
  // make one whole turn, the pattern closes without a seam where atan2 jumps from pi to -pi. The
  // radius term shifts the cells by 0.02 rad per pixel, which gives the lean.
  const float k = Mod(a + (r - 33.0f) * 0.02f, cell) - cell * 0.5f;
  // Multiplying the angle by r turns it into pixels, so a block is about 5.2 px wide at any
  // radius. Radially it spans 37 to 45, just clear of the rings' strokes, which end at 36.4 and
  // begin at 45.6.
  const float blocks = std::max(std::fabs(k) * r - 2.6f, std::fabs(r - 41.0f) - 4.0f);
  d = Union(d, blocks);
  // Hub and five spokes.
  d = Union(d, Ring(r - 9.0f, kLine - 0.6f));
  // The first spoke points straight up and the rest follow at 72 degree steps. Their ends at 12
  // and 30 px, with the stroke's rounded caps, overlap the hub's ring (to 11.8) and the inner tyre
  // ring (from 29.6), so no gap shows.
  for (int s = 0; s < 5; ++s) {
    const float sa = kPi * 0.5f + static_cast<float>(s) * 2.0f * kPi / 5.0f;
    const glm::vec2 dir(std::cos(sa), std::sin(sa));
    d = Union(d, Segment(p, o + dir * 12.0f, o + dir * 30.0f) - kLine + 0.6f);
  }
  return d;
}

// The point is moved and turned into the bottle's own frame first, so the parts below are laid out
// as if it stood upright and tilt together. In that frame the body spans y = -46 to 30, the neck
// 30 to 42, and the valve bar lies at 46.
float NitrousArt(glm::vec2 p) {
  const glm::vec2 q = Rot(p - glm::vec2(64.0f, 60.0f), -0.5f);
  float d = Ring(RoundBox(q, {0.0f, -8.0f}, {19.0f, 38.0f}, 15.0f), kLine);
  d = Union(d, Ring(Box(q, {0.0f, 36.0f}, {7.0f, 6.0f}), kLine - 0.6f));
  d = Union(d, Segment(q, {-12.0f, 46.0f}, {12.0f, 46.0f}) - kLine);
  d = Union(d, Segment(q, {12.0f, 46.0f}, {12.0f, 54.0f}) - kLine + 0.6f);
  // A lightning bolt on the label.
  const std::vector<glm::vec2> bolt = {{4, 14}, {-9, -8}, {0, -8}, {-4, -30}, {9, -4}, {0, -4}};
  d = Union(d, Polygon(q, bolt) - 0.5f);
  return d;
}

float ExhaustArt(glm::vec2 p) {
  // A silencer, its pipe running out to a slanted tip, and the blast leaving it.
  float d = Ring(RoundBox(p, {38.0f, 54.0f}, {26.0f, 16.0f}, 12.0f), kLine);
  d = Union(d, Segment(p, {64.0f, 54.0f}, {84.0f, 54.0f}) - 7.5f);
  // Hollows the pipe: radius 7.5 outside and just under 4 inside leaves walls of about 3.5 px. The
  // tip has to be added after this, because the cut reaches x = 86 and would bite into the tip's
  // left side, which starts at 82.
  d = Cut(d, Segment(p, {66.0f, 54.0f}, {82.0f, 54.0f}) - 4.0f + 0.01f);
  d = Union(d, Ring(Ellipse(p, {88.0f, 54.0f}, {6.0f, 11.0f}), kLine - 0.8f));
  d = Union(d, Segment(p, {20.0f, 38.0f}, {20.0f, 30.0f}) - kLine + 0.8f);
  d = Union(d, Segment(p, {56.0f, 38.0f}, {56.0f, 30.0f}) - kLine + 0.8f);
  // Three strokes at y = 42, 54 and 66. The outer two start 4 px further right and are 6 px
  // shorter, so they run from x = 104 to 116 against 100 to 118 for the middle one, a blunt arrow
  // of exhaust.
  for (int k = 0; k < 3; ++k) {
    const float y = 54.0f + 12.0f * static_cast<float>(k - 1);
    const float x0 = 100.0f + 4.0f * std::fabs(static_cast<float>(k - 1));
    d = Union(d, Segment(p, {x0, y}, {x0 + 18.0f - 6.0f * std::fabs(static_cast<float>(k - 1)), y}) - kLine + 0.8f);
  }
  d = Union(d, Ring(Circle(p, {38.0f, 54.0f}, 5.0f), kLine - 1.0f));
  return d;
}

float EngineArt(glm::vec2 p) {
  const std::vector<glm::vec2> block = {{26, 34}, {26, 72}, {36, 72}, {36, 82}, {52, 82}, {52, 92}, {76, 92}, {76, 82},
                                        {94, 82}, {102, 72}, {110, 72}, {110, 42}, {102, 42}, {92, 34}};
  float d = Ring(Polygon(p, block), kLine);
  d = Union(d, Segment(p, {14.0f, 46.0f}, {14.0f, 66.0f}) - kLine);
  d = Union(d, Segment(p, {14.0f, 56.0f}, {26.0f, 56.0f}) - kLine);
  d = Union(d, Segment(p, {110.0f, 57.0f}, {118.0f, 57.0f}) - kLine);
  d = Union(d, Segment(p, {118.0f, 48.0f}, {118.0f, 66.0f}) - kLine);
  // Cooling fins across the block.
  for (float y : {48.0f, 58.0f, 68.0f}) d = Union(d, Segment(p, {42.0f, y}, {94.0f, y}) - kLine + 1.0f);
  return d;
}

float GearArt(glm::vec2 p) {
  const glm::vec2 o(64.0f, 64.0f);
  const glm::vec2 q = p - o;
  const float a = std::atan2(q.y, q.x);
  const float teeth = 10.0f;
  // Scales the angle so one tooth spans one unit, then folds it about the middle of that unit. Ten
  // teeth is a whole number, so the outline also meets itself where atan2 wraps.
  const float k = std::fabs(Mod(a * teeth / (2.0f * kPi), 1.0f) - 0.5f);  // 0 mid-tooth, 0.5 mid-gap
  // The edges of the step are given in falling order, so it is 1 below k = 0.2 and 0 above 0.3:
  // radius 48 on a tooth, 36 in a gap, with a sloped flank between.
  const float rOuter = 36.0f + 12.0f * Smooth(0.3f, 0.2f, k);
  // A difference in radius overstates the true distance at the steep flanks, so it is scaled by
  // 0.8 to keep the stroke from thinning there. On the round parts the stroke grows in return, to
  // 3.4 / 0.8 = 4.25 px either side.
  float d = Ring((glm::length(q) - rOuter) * 0.8f, kLine);
  d = Union(d, Ring(Circle(p, o, 14.0f), kLine));
  return d;
}

float BodyArt(glm::vec2 p) {
  const std::vector<glm::vec2> body = {{12, 40}, {12, 58}, {24, 64}, {46, 67}, {62, 86},
                                       {90, 86}, {104, 68}, {116, 63}, {118, 40}};
  float d = Ring(Polygon(p, body), kLine);
  // Wheel arches cut the sill; the wheels sit in them.
  for (float x : {36.0f, 96.0f}) {
    // The arch is cut before its wheel is added, or the wheel would be cut away too. Radius 15
    // against the wheel's outer 13.4 leaves a gap of 1.6 px. The second arch starts at x = 81,
    // well clear of the first wheel, so one loop can do both.
    d = Cut(d, Circle(p, {x, 40.0f}, 15.0f));
    d = Union(d, Ring(Circle(p, {x, 40.0f}, 10.0f), kLine));
  }
  d = Union(d, Ring(Polygon(p, std::vector<glm::vec2>{{52, 68}, {65, 80}, {87, 80}, {97, 68}}), kLine - 1.2f));
  return d;
}

float TurboArt(glm::vec2 p) {
  const glm::vec2 o(58.0f, 60.0f);
  const glm::vec2 q = p - o;
  // The snail: a housing that widens as it turns, and its outlet.
  const float a = Mod(std::atan2(q.y, q.x) - kPi * 0.5f, 2.0f * kPi);
  // `a` starts at 0 straight up and grows anticlockwise, so the radius goes from 30 to 40 in one
  // turn and then jumps back. The jump lies directly above the centre.
  const float housing = 30.0f + 10.0f * a / (2.0f * kPi);
  float d = Ring(glm::length(q) - housing, kLine);
  // The outlet's two walls start 40 and 30 px above the centre, at the two ends of the housing's
  // jump, so they close the spiral. A change to the housing's radii has to be repeated in these
  // offsets.
  d = Union(d, Segment(p, o + glm::vec2(0.0f, 40.0f), {112.0f, 100.0f}) - kLine);
  d = Union(d, Segment(p, o + glm::vec2(0.0f, 30.0f), {104.0f, 90.0f}) - kLine);
  d = Union(d, Segment(p, {112.0f, 100.0f}, {104.0f, 90.0f}) - kLine);
  // Curved impeller blades round a hub.
  d = Union(d, Ring(Circle(p, o, 5.0f), kLine - 1.0f));
  // Each blade is two straight pieces through radii 8, 15 and 22, and the angle swings by 0.35 and
  // then 0.9 rad to bend it. The tips reach 22 + 2.4 = 24.4 px, inside the housing's inner stroke
  // edge at 26.6.
  for (int b = 0; b < 6; ++b) {
    const float ba = static_cast<float>(b) * kPi / 3.0f;
    const glm::vec2 r0 = o + 8.0f * glm::vec2(std::cos(ba), std::sin(ba));
    const glm::vec2 r1 = o + 15.0f * glm::vec2(std::cos(ba + 0.35f), std::sin(ba + 0.35f));
    const glm::vec2 r2 = o + 22.0f * glm::vec2(std::cos(ba + 0.9f), std::sin(ba + 0.9f));
    d = Union(d, Union(Segment(p, r0, r1), Segment(p, r1, r2)) - kLine + 1.0f);
  }
  return d;
}

// White line art on a cyan halo: tinted, the halo takes the tint's hue over its own.
template <class D>
Image UpgradeIcon(const D& art) {
  // The art functions use absolute coordinates made for this 128 px square; another size would
  // crop or offset the icons rather than scale them.
  Canvas c(128, 128);
  Neon(c, art, kCyan, 0.55f, 8.0f);
  return c.ToImage();
}

// ---------------------------------------------------------------- pips, MAX, marks

Image Pip(bool on) {
  const int w = 48, h = 32;
  Canvas c(w, h);
  // On and off share this outline, so a row of pips keeps its spacing as they light up. Grown by
  // 1.5 px it covers y = 5.5 to 26.5, which leaves 5.5 px above and below for the glow.
  const std::vector<glm::vec2> shape = Slanted(8.0f, 7.0f, 40.0f, 25.0f, 8.0f);
  const Field f(All(c), [&](glm::vec2 p) { return Polygon(p, shape) - 1.5f; });
  if (on) c.Glow(All(c), f, kCyan, 0.7f, 4.5f);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 col = on ? glm::mix(Hex(0xb8f6ff), kWhite, Smooth(7.0f, 25.0f, p.y)) : Hex(0x10142e);
    col = glm::mix(col, on ? kWhite : Hex(0x5a6490), Fill(std::fabs(d + 1.5f) - 0.8f));
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.4f) - 0.4f));
    return Pre(col, cover);
  });
  return c.ToImage();
}

Image MaxSign() {
  const int w = 192, h = 80;
  Canvas c(w, h);
  TextStyle st;
  st.height = 34.0f;
  st.weight = 0.11f;
  st.slant = 0.22f;
  const glm::vec2 org = CenteredOrigin("MAX", Mid(c), st);
  const std::vector<glm::vec2> frame = Slanted(16.0f, 12.0f, 176.0f, 68.0f, 16.0f);
  Neon(
      c,
      [&](glm::vec2 p) {
        // Frame and letters are joined into one distance, so a single neon pass lights both, and
        // where their halos meet they blend instead of doubling.
        return Union(Ring(Polygon(p, frame), 2.2f), TextDistance(p, "MAX", org, st));
      },
      kPink, 0.85f, 8.0f, 2.0f, Hex(0xffe0f0));
  return c.ToImage();
}

// Works in unit space: the point is divided by s and the result multiplied by s again, so the
// distance is back in canvas pixels and edges and outlines keep their thickness at any scale. s
// must be above zero. Lock draws it at 1.2, the locked trophy at 0.9.
float LockArt(glm::vec2 p, glm::vec2 o, float s) {
  const glm::vec2 q = (p - o) / s;
  float shackle = Ring(Circle(q, {0.0f, 6.0f}, 11.0f), 3.6f);
  // Keeps the part of the ring above y = 4. The body's top edge is at -9 + 14 = 5, so the
  // shackle's legs run one unit into it and the join cannot open.
  shackle = std::max(shackle, -(q.y - 4.0f));
  float body = RoundBox(q, {0.0f, -9.0f}, {17.0f, 14.0f}, 4.0f);
  body = Union(body, shackle);
  // The keyhole.
  const float hole = Union(Circle(q, {0.0f, -6.0f}, 3.6f), Box(q, {0.0f, -12.0f}, {1.6f, 5.0f}));
  return Cut(body, hole) * s;
}

Image Lock() {
  Canvas c(64, 64);
  const glm::vec2 o(32.0f, 30.0f);
  const Field f(All(c), [&](glm::vec2 p) { return LockArt(p, o, 1.2f); });
  c.Glow(All(c), f, kPink, 0.5f, 5.0f);
  // The dark copy, 2.5 px larger, goes between the glow and the body and separates the pale metal
  // from the pink light around it.
  c.Shape(All(c), [&](glm::vec2 p) { return f(p) - 2.5f; }, kInk, 0.85f);
  Solid(c, f, Hex(0xb8bcd0), kWhite, kWhite, 8.0f, 56.0f, 0.8f);
  return c.ToImage();
}

Image TickMark() {
  Canvas c(64, 64);
  const glm::vec2 a(13, 34), b(26, 19), d(52, 48);
  Neon(
      c, [&](glm::vec2 p) { return Union(Segment(p, a, b), Segment(p, b, d)) - 4.5f; }, kGreen, 0.7f, 6.0f, 2.5f,
      Hex(0xd8ffe4));
  return c.ToImage();
}

// A rounded triangle pointing down, its tip at y = 14 and its base at 44.
Image Pointer() {
  Canvas c(64, 64);
  const std::vector<glm::vec2> tri = {{32, 14}, {50, 44}, {14, 44}};
  Neon(c, [&](glm::vec2 p) { return Polygon(p, tri) - 3.0f; }, kCyan, 0.7f, 6.0f, 2.0f);
  return c.ToImage();
}

Image DifficultyBar() {
  const int w = 256, h = 32;
  Canvas c(w, h);
  const glm::vec2 m = Mid(c);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = RoundBox(p, m, m - glm::vec2(2.0f), 12.0f);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float u = p.x / static_cast<float>(w);
    // Two ramps that share amber at the middle, so there is no step at u = 0.5. The colour holds
    // still below 0.15 and above 0.85, about 38 px at each end, so the 16 px borders given in
    // MenuSprites contain no gradient that stretching could break.
    glm::vec3 col = u < 0.5f ? glm::mix(Hex(0x1aff59), Hex(0xffb800), Smooth(0.15f, 0.5f, u))
                             : glm::mix(Hex(0xffb800), Hex(0xff1f29), Smooth(0.5f, 0.85f, u));
    col *= glm::mix(0.7f, 1.0f, Smooth(2.0f, 30.0f, p.y));
    col = glm::mix(col, kWhite, Smooth(0.6f, 0.66f, p.y / static_cast<float>(h)) * 0.35f);
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.6f) - 0.6f));
    return Pre(col, cover);
  });
  return c.ToImage();
}

// ---------------------------------------------------------------- seasons and trophies

constexpr std::array<uint32_t, 5> kSeasonColours = {0x38e6ff, 0x1aff8c, 0xffb800, 0xff3ea5, 0xb04bff};

// `level` runs from 1 to 5 and is used less one as an index into the colours and the numerals.
// Nothing checks it here: 0 would wrap to a huge index, and 6 would read past both arrays.
Image SeasonIcon(int level) {
  const int n = 128;
  Canvas c(n, n);
  const glm::vec2 o = Mid(c);
  const glm::vec3 tint = Hex(kSeasonColours[static_cast<size_t>(level - 1)]);
  std::vector<glm::vec2> hex;
  for (int k = 0; k < 6; ++k) {
    // Starting at a quarter turn puts the first corner at the top. Corners lie 50 px from the
    // centre and the outline grows by 3, which leaves about 11 px above and below for the glow.
    const float a = kPi / 2.0f + static_cast<float>(k) * kPi / 3.0f;
    hex.push_back(o + 50.0f * glm::vec2(std::cos(a), std::sin(a)));
  }
  const Field f(All(c), [&](glm::vec2 p) { return Polygon(p, hex) - 3.0f; });
  c.Glow(All(c), f, tint, 0.55f, 7.0f);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 col = glm::mix(kNavy, glm::mix(kViolet, tint * 0.55f, 0.5f), Smooth(10.0f, 118.0f, p.y));
    // Chrome rim in the season's colour, a dark groove inside it.
    col = glm::mix(col, glm::min(tint + 0.35f, glm::vec3(1.0f)), Fill(std::fabs(d + 3.0f) - 2.0f));
    // d + 6.5 is zero 6.5 px inside the edge, so the lines nest by depth: bright rim at 3, dark
    // groove here, a thin tinted line at 9 and the ink outline at 0.4.
    col = glm::mix(col, kInk, Fill(std::fabs(d + 6.5f) - 0.9f) * 0.8f);
    col = glm::mix(col, tint, Fill(std::fabs(d + 9.0f) - 0.7f) * 0.7f);
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.4f) - 0.4f));
    return Pre(col, cover);
  });
  static constexpr std::array<const char*, 5> kNumerals = {"I", "II", "III", "IV", "V"};
  const std::string s = kNumerals[static_cast<size_t>(level - 1)];
  TextStyle st;
  st.height = 40.0f;
  st.weight = 0.12f;
  st.slant = 0.15f;
  const glm::vec2 org = CenteredOrigin(s, o, st);
  const Field text(All(c), [&](glm::vec2 p) { return TextDistance(p, s, org, st); });
  // Glow, then a dark copy 2.2 px larger, then white: the numeral stays readable whichever season
  // colour lies behind it.
  c.Glow(All(c), text, tint, 0.6f, 5.0f);
  c.Shape(All(c), [&](glm::vec2 p) { return text(p) - 2.2f; }, kInk, 0.9f);
  c.Shape(All(c), text, kWhite);
  return c.ToImage();
}

// One outline for all three trophy states. The bowl is a disc of radius 32 flattened at y = 112
// and finished by a lip; the stem starts at y = 54, two pixels above the bowl's lowest point at
// 52, so the two overlap.
float CupArt(glm::vec2 p) {
  float bowl = std::max(Circle(p, {64.0f, 84.0f}, 32.0f), p.y - 112.0f);
  bowl = Union(bowl, RoundBox(p, {64.0f, 111.0f}, {37.0f, 4.0f}, 2.0f));
  // A distance larger than the canvas can produce stands for an empty shape, so the first Union
  // simply takes its other argument.
  float handles = 1e9f;
  for (float s : {-1.0f, 1.0f}) {
    const glm::vec2 hc(64.0f + s * 33.0f, 90.0f);
    float h = Ring(Circle(p, hc, 12.0f), 3.2f);
    // Keeps the half of each handle's ring that faces away from the cup. With s = 1 this is x >
    // 97; with s = -1 the sign flips and it is x < 31.
    h = std::max(h, -(s * (p.x - hc.x)));
    handles = Union(handles, h);
  }
  float stem = Polygon(p, std::vector<glm::vec2>{{58, 54}, {70, 54}, {67, 32}, {61, 32}});
  stem = Union(stem, RoundBox(p, {64.0f, 28.0f}, {18.0f, 5.0f}, 2.0f));
  stem = Union(stem, RoundBox(p, {64.0f, 16.0f}, {28.0f, 8.0f}, 3.0f));
  return Union(Union(bowl, handles), stem);
}

// Ten corners, 36 degrees apart, alternate between the outer and the inner radius, starting with a
// point straight up. The list is rebuilt on each call, that is for each pixel sampled.
float Star(glm::vec2 p, glm::vec2 o, float outer, float inner) {
  std::vector<glm::vec2> pts;
  for (int k = 0; k < 10; ++k) {
    const float a = kPi * 0.5f + static_cast<float>(k) * kPi / 5.0f;
    pts.push_back(o + (k % 2 ? inner : outer) * glm::vec2(std::cos(a), std::sin(a)));
  }
  return Polygon(p, pts);
}

enum class TrophyState { Locked, Unlocked, Finished };

// The three states share the cup's outline, so swapping one sprite for another changes the metal
// and the emblem but not the silhouette. Each emblem sits on the bowl, around y = 82 to 84, and is
// drawn after the body so that it stays on top. The locked state has no glow.
Image Trophy(TrophyState state) {
  Canvas c(128, 128);
  const Field f(All(c), CupArt);
  switch (state) {
    case TrophyState::Locked:
      Solid(c, f, Hex(0x171a30), Hex(0x2c3052), Hex(0x555c84), 8.0f, 116.0f);
      c.Shape(All(c), [&](glm::vec2 p) { return LockArt(p, {64.0f, 82.0f}, 0.9f) - 2.0f; }, kInk, 0.9f);
      c.Shape(All(c), [&](glm::vec2 p) { return LockArt(p, {64.0f, 82.0f}, 0.9f); }, Hex(0x9aa2c8));
      break;
    case TrophyState::Unlocked:
      c.Glow(All(c), f, kCyan, 0.45f, 7.0f);
      Solid(c, f, Hex(0x5a6a9a), Hex(0xe6f4ff), kWhite, 8.0f, 116.0f);
      c.Shape(All(c), [&](glm::vec2 p) { return Ring(Circle(p, {64.0f, 84.0f}, 16.0f), 1.6f); }, kCyan, 0.8f);
      break;
    case TrophyState::Finished:
      c.Glow(All(c), f, kGold, 0.7f, 9.0f);
      Solid(c, f, Hex(0xa4600c), Hex(0xffe27a), Hex(0xfff2c0), 8.0f, 116.0f);
      c.Shape(All(c), [&](glm::vec2 p) { return Star(p, {64.0f, 84.0f}, 16.0f, 7.0f) - 2.0f; }, Hex(0x6a3a06));
      c.Shape(All(c), [&](glm::vec2 p) { return Star(p, {64.0f, 84.0f}, 16.0f, 7.0f); }, kWhite);
      c.Glow(All(c), [](glm::vec2 p) { return Circle(p, {48.0f, 100.0f}, 2.0f); }, kWhite, 0.9f, 4.0f);
      break;
  }
  return c.ToImage();
}

// ---------------------------------------------------------------- round icon buttons

float Chevron(glm::vec2 p, float dir) {
  // `dir` is 1 or -1 and mirrors the shape. For 1 the centre is x = 52, the tip 60 and the tails
  // 40; for -1 they are 44, 36 and 56. The glyphs for round buttons are laid out about (48, 48).
  const glm::vec2 o(48.0f + dir * 4.0f, 48.0f);
  return Union(Segment(p, o + glm::vec2(-dir * 12.0f, 18.0f), o + glm::vec2(dir * 8.0f, 0.0f)),
               Segment(p, o + glm::vec2(dir * 8.0f, 0.0f), o + glm::vec2(-dir * 12.0f, -18.0f))) -
         5.0f;
}

// `s` is the reach from the centre along each axis and `w` the half-width of the stroke, so one
// function serves both the large close mark (14, 4.5) and the small one beside the muted speaker
// (8, 2.8).
float Cross(glm::vec2 p, glm::vec2 o, float s, float w) {
  return Union(Segment(p, o + glm::vec2(-s, -s), o + glm::vec2(s, s)),
               Segment(p, o + glm::vec2(-s, s), o + glm::vec2(s, -s))) -
         w;
}

float BackArrow(glm::vec2 p) {
  const glm::vec2 tip(26.0f, 48.0f);
  float d = Segment(p, tip, {70.0f, 48.0f}) - 4.5f;
  d = Union(d, Segment(p, tip, tip + glm::vec2(16.0f, 16.0f)) - 4.5f);
  d = Union(d, Segment(p, tip, tip + glm::vec2(16.0f, -16.0f)) - 4.5f);
  return d;
}

float Speaker(glm::vec2 p) {
  const std::vector<glm::vec2> cone = {{22, 40}, {32, 40}, {46, 28}, {46, 68}, {32, 56}, {22, 56}};
  return Polygon(p, cone) - 1.0f;
}

float SoundWaves(glm::vec2 p) {
  const glm::vec2 o(46.0f, 48.0f);
  const glm::vec2 q = p - o;
  const float facing = std::atan2(q.y, q.x);
  float d = 1e9f;
  for (float r : {12.0f, 22.0f}) {
    const float arc = Ring(glm::length(q) - r, 2.6f);
    // Limits each ring to 0.75 rad, about 43 degrees, either side of the direction away from the
    // speaker. The excess angle is multiplied by the radius to make it a length in pixels, so both
    // arcs end with equally sharp edges.
    d = Union(d, std::max(arc, (std::fabs(facing) - 0.75f) * glm::length(q)));
  }
  return d;
}

float Note(glm::vec2 p) {
  float d = Ellipse(p, {36.0f, 32.0f}, {8.5f, 6.5f});
  d = Union(d, Ellipse(p, {62.0f, 38.0f}, {8.5f, 6.5f}));
  d = Union(d, Segment(p, {43.0f, 33.0f}, {43.0f, 68.0f}) - 2.4f);
  d = Union(d, Segment(p, {69.0f, 39.0f}, {69.0f, 74.0f}) - 2.4f);
  d = Union(d, Polygon(p, std::vector<glm::vec2>{{41, 64}, {71, 70}, {71, 78}, {41, 72}}));
  return d;
}

// ---------------------------------------------------------------- swatches

Image Swatch() {
  Canvas c(64, 64);
  const glm::vec2 o = Mid(c);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = Circle(p, o, 28.0f);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const glm::vec2 q = (p - o) / 28.0f;
    // Brightness climbs from 0.72 at the lower edge to 1 at 0.6 of the radius above the centre and
    // stays there. The body is kept grey so that a tint alone decides the hue.
    glm::vec3 col(glm::mix(0.72f, 1.0f, Smooth(-1.0f, 0.6f, q.y)));
    // A glossy highlight, kept grey so the tint still shows through.
    col = glm::mix(col, kWhite, 0.5f * Fill(Ellipse(p, o + glm::vec2(-7.0f, 12.0f), {12.0f, 7.0f}), 6.0f));
    col = glm::mix(col, glm::vec3(0.15f), Fill(std::fabs(d + 0.6f) - 0.6f));
    return Pre(col, cover);
  });
  return c.ToImage();
}

// Fits around Swatch when both are drawn at the same scale: the ring's inner edge is at 32 - 2.4 =
// 29.6 px, which leaves 1.6 px clear of the swatch's radius of 28. The canvas is larger, 80 px
// against 64, to hold the ring and its glow.
Image SwatchRing() {
  Canvas c(80, 80);
  const glm::vec2 o = Mid(c);
  Neon(c, [&](glm::vec2 p) { return Ring(Circle(p, o, 32.0f), 2.4f); }, kWhite, 0.6f, 5.0f, 1.5f);
  return c.ToImage();
}

// ---------------------------------------------------------------- portraits

constexpr int kPortrait = 256;

// The panel's rounded outline, shared by the backdrop and the bust's clip.
float PanelEdge(glm::vec2 p, glm::vec2 mid) { return RoundBox(p, mid, mid - glm::vec2(3.0f), 34.0f); }

// The bust ends where the panel does.
void ClipToPanel(Canvas& c) {
  // Runs after the last layer, as anything painted later could spill over the rounded corners. The
  // loops assume a canvas of kPortrait by kPortrait. Colours are stored already multiplied by
  // alpha, so scaling the whole pixel fades it correctly; the half pixel offset samples at pixel
  // centres.
  const glm::vec2 m = Mid(c);
  for (int y = 0; y < kPortrait; ++y)
    for (int x = 0; x < kPortrait; ++x)
      c.At(x, y) *= Fill(PanelEdge(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), m));
}

// The panel behind the bust: the character's colour rising from navy, a soft spot behind the
// head, a neon rim.
void PortraitPanel(Canvas& c, const Look& look) {
  const glm::vec2 m = Mid(c);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = PanelEdge(p, m);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float t = p.y / kPortrait;
    glm::vec3 col = glm::mix(look.backdrop, kNavy, Smooth(0.0f, 1.0f, t));
    // A round falloff about a point behind the head: 50 px away it keeps exp(-2500 / 5000), about
    // 0.61 of its strength, and 100 px away about 0.14.
    col += look.accent * 0.35f * std::exp(-glm::dot(p - glm::vec2(128, 150), p - glm::vec2(128, 150)) / 5000.0f);
    // Neon grid lines low down, like the menu's floor.
    const float gy = Fill(std::fabs(Mod(p.y, 18.0f) - 9.0f) - 8.2f) * (1.0f - Smooth(10.0f, 80.0f, p.y));
    col += look.accent * 0.25f * gy;
    col = glm::mix(col, look.accent, Fill(std::fabs(d + 3.0f) - 1.8f));
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.4f) - 0.4f));
    return Pre(col, cover);
  });
}

// Each case paints from back to front: the panel, whatever lies behind the head, shoulders, neck,
// face, then front hair and light lines. Moving a Figure call changes what hides what. The default
// case takes 4 and any number outside 0 to 3, so an unexpected value still yields a portrait. All
// cases end in the shared clip.
Image Portrait(int who) {
  Canvas c(kPortrait, kPortrait);
  const glm::vec2 head(128.0f, 136.0f);
  switch (who) {
    case 0: {  // Dara Quill: gamer, a bob with two buns, a headset with its mic.
      const Look look{kPink, Hex(0x4a0a3a)};
      PortraitPanel(c, look);
      Figure(
          c, [&](glm::vec2 p) { return Union(Circle(p, {78.0f, 196.0f}, 22.0f), Circle(p, {178.0f, 196.0f}, 22.0f)); },
          look, kHair);
      Figure(
          c,
          [&](glm::vec2 p) {
            // The disc is kept above y = 96 and joined to a box of the same 58 px half-width
            // spanning 90 to 118, which gives the hair a straight, squared-off lower edge. It is
            // painted before the face, which covers its middle.
            return Union(std::max(Circle(p, head + glm::vec2(0, 8), 58.0f), 96.0f - p.y),
                         RoundBox(p, {128.0f, 104.0f}, {58.0f, 14.0f}, 10.0f));
          },
          look, kHair);
      Figure(c, [&](glm::vec2 p) { return Shoulders(p, 82.0f); }, look, kCloth);
      Figure(c, Neck, look, kSkin, 0.5f);
      Figure(c, [&](glm::vec2 p) { return Ellipse(p, head, {40.0f, 50.0f}); }, look, kSkin, 0.6f);
      // Bangs cut straight across the brow.
      Figure(
          c,
          [&](glm::vec2 p) {
            // Taking the larger distance intersects the two shapes: what remains is the part of
            // the ellipse above y = 156. It is slightly larger than the face, so no skin shows
            // round the hair.
            return std::max(Ellipse(p, head + glm::vec2(0, 6), {46.0f, 54.0f}), 156.0f - p.y);
          },
          look, kHair);
      // The ring is kept above y = 138. Its ends come down at about x = 72 and 184, where the ear
      // cups drawn next, from y = 112 to 152, cover them.
      LightLine(c, [&](glm::vec2 p) { return std::max(Ring(Circle(p, head + glm::vec2(0, 4), 56.0f), 4.0f), 138.0f - p.y); },
                kCyan);
      LightLine(
          c,
          [&](glm::vec2 p) {
            return Union(RoundBox(p, {70.0f, 132.0f}, {9.0f, 20.0f}, 6.0f), RoundBox(p, {186.0f, 132.0f}, {9.0f, 20.0f}, 6.0f));
          },
          kCyan, 0.8f);
      LightLine(c, [&](glm::vec2 p) { return Segment(p, {184.0f, 118.0f}, {150.0f, 92.0f}) - 2.0f; }, kCyan);
      LightLine(c, [&](glm::vec2 p) { return Circle(p, {148.0f, 91.0f}, 4.5f); }, kPink);
      LightLine(
          c,
          [&](glm::vec2 p) {
            return Union(Ellipse(p, {112.0f, 138.0f}, {7.0f, 5.0f}), Ellipse(p, {144.0f, 138.0f}, {7.0f, 5.0f}));
          },
          kPink, 0.9f);
      LightLine(c, [&](glm::vec2 p) { return Segment(p, {120.0f, 110.0f}, {136.0f, 110.0f}) - 1.6f; }, kPink, 0.4f);
      break;
    }
    case 1: {  // Nico Ferrand: a mohawk, a scar over the eye, a square jaw and stubble.
      const Look look{Hex(0x7dff3a), Hex(0x0c3a1a)};
      PortraitPanel(c, look);
      Figure(c, [&](glm::vec2 p) { return Shoulders(p, 100.0f); }, look, kCloth);
      // The jacket's raised collar.
      Figure(
          c,
          [&](glm::vec2 p) {
            return Union(Polygon(p, std::vector<glm::vec2>{{70, 50}, {104, 96}, {112, 60}}),
                         Polygon(p, std::vector<glm::vec2>{{186, 50}, {152, 96}, {144, 60}}));
          },
          look, Hex(0x1a1f40));
      Figure(c, Neck, look, kSkin, 0.5f);
      Figure(c, [&](glm::vec2 p) { return RoundBox(p, head, {42.0f, 54.0f}, 24.0f); }, look, kSkin, 0.6f);
      // Mohawk: a crest of spikes along the top of the head.
      Figure(
          c,
          [&](glm::vec2 p) {
            std::vector<glm::vec2> crest = {{112, 172}, {144, 172}};
            // The base runs left to right, so the spikes go right to left to make one outline that
            // does not cross itself: k = 4 gives a tip at x = 148 and a notch at 144, k = 0 a tip
            // at 116 and a notch at 112. The sine varies the tips between about 209 and 220.
            for (int k = 4; k >= 0; --k) {
              const float x = 112.0f + 8.0f * static_cast<float>(k);
              crest.push_back({x + 4.0f, 214.0f + 6.0f * std::sin(static_cast<float>(k))});
              crest.push_back({x, 192.0f});
            }
            return Polygon(p, crest);
          },
          look, kHair);
      LightLine(
          c, [&](glm::vec2 p) { return Union(Segment(p, {98.0f, 142.0f}, {122.0f, 136.0f}), Segment(p, {134.0f, 136.0f}, {158.0f, 142.0f})) - 3.0f; },
          look.accent, 0.9f);
      LightLine(c, [&](glm::vec2 p) { return Segment(p, {104.0f, 160.0f}, {122.0f, 118.0f}) - 1.8f; }, kPink, 0.8f);
      // Stubble along the jaw.
      c.Paint(All(c), [&](glm::vec2 p) {
        // Repeats the face's rounded box so the stubble stays on the skin; a change to the face
        // above has to be made here as well.
        const float jaw = RoundBox(p, head, {42.0f, 54.0f}, 24.0f);
        if (jaw > 0.0f || p.y > 112.0f) return glm::vec4(0.0f);
        // Dividing by 3 before the cast gives all pixels of a 3 x 3 block the same cell, so the
        // dots are small squares rather than single-pixel noise. They fade in from nothing at y =
        // 112 to full strength at 100.
        const float dots = Rand(7u, static_cast<int>(p.x / 3.0f), static_cast<int>(p.y / 3.0f)) > 0.6f ? 1.0f : 0.0f;
        return Pre(look.accent, 0.25f * dots * Smooth(112.0f, 100.0f, p.y));
      });
      LightLine(c, [&](glm::vec2 p) { return Segment(p, {116.0f, 104.0f}, {140.0f, 106.0f}) - 1.6f; }, look.accent, 0.4f);
      break;
    }
    case 2: {  // Jessa Marlow: long hair parted in the middle, round glasses, earrings.
      const Look look{kCyan, Hex(0x0a2a4a)};
      PortraitPanel(c, look);
      Figure(
          c,
          [&](glm::vec2 p) {
            return Union(Circle(p, head + glm::vec2(0, 10), 56.0f), RoundBox(p, {128.0f, 86.0f}, {62.0f, 56.0f}, 30.0f));
          },
          look, kHair);
      Figure(c, [&](glm::vec2 p) { return Shoulders(p, 78.0f); }, look, kCloth);
      Figure(c, Neck, look, kSkin, 0.5f);
      Figure(c, [&](glm::vec2 p) { return Ellipse(p, head, {38.0f, 50.0f}); }, look, kSkin, 0.6f);
      // Hair falling either side of the face from a centre parting.
      Figure(
          c,
          [&](glm::vec2 p) {
            // The larger ellipse minus a narrower one set 20 px lower. That leaves 26 px of hair
            // at the crown and about 12 at the sides, and opens below, where the inner ellipse
            // reaches further down than the outer.
            const float sides = std::max(Ellipse(p, head + glm::vec2(0, 6), {46.0f, 58.0f}),
                                         -Ellipse(p, head + glm::vec2(0, -14), {34.0f, 52.0f}));
            return Cut(sides, Box(p, {128.0f, 196.0f}, {1.6f, 10.0f}));
          },
          look, kHair);
      LightLine(
          c,
          [&](glm::vec2 p) {
            return Union(Union(Ring(Circle(p, {112.0f, 134.0f}, 12.0f), 2.4f), Ring(Circle(p, {146.0f, 134.0f}, 12.0f), 2.4f)),
                         Segment(p, {124.0f, 136.0f}, {134.0f, 136.0f}) - 2.0f);
          },
          look.accent, 0.9f);
      LightLine(
          c, [&](glm::vec2 p) { return Union(Circle(p, {112.0f, 134.0f}, 3.5f), Circle(p, {146.0f, 134.0f}, 3.5f)); },
          kWhite, 0.6f);
      LightLine(
          c, [&](glm::vec2 p) { return Union(Circle(p, {88.0f, 112.0f}, 4.0f), Circle(p, {168.0f, 112.0f}, 4.0f)); },
          kPink, 0.9f);
      // The disc is clipped first and outlined afterwards, so the line follows the flat top at y =
      // 112 as well as the curve and draws a closed, open-mouthed smile.
      LightLine(c, [&](glm::vec2 p) { return Ring(std::max(Circle(p, {129.0f, 116.0f}, 10.0f), p.y - 112.0f), 1.2f); },
                kPink, 0.5f);
      break;
    }
    case 3: {  // Orin Vasque: a hacker in a deep hood, the face in shadow behind a lit visor.
      const Look look{Hex(0xb04bff), Hex(0x240a4a)};
      PortraitPanel(c, look);
      Figure(c, [&](glm::vec2 p) { return Shoulders(p, 96.0f); }, look, kCloth);
      Figure(
          c,
          [&](glm::vec2 p) {
            return Union(Ellipse(p, head + glm::vec2(0, 6), {62.0f, 72.0f}),
                         Polygon(p, std::vector<glm::vec2>{{66, 110}, {190, 110}, {170, 56}, {86, 56}}));
          },
          look, Hex(0x15102e));
      // The opening of the hood, darker inside.
      c.Shape(All(c), [&](glm::vec2 p) { return Ellipse(p, head + glm::vec2(0, -4), {38.0f, 50.0f}); }, Hex(0x05040c));
      LightLine(c, [&](glm::vec2 p) { return RoundBox(p, {128.0f, 138.0f}, {30.0f, 6.0f}, 5.0f); }, Hex(0x39ff88), 1.0f);
      // Code running down the hood's opening.
      c.Paint(All(c), [&](glm::vec2 p) {
        const float inside = Ellipse(p, head + glm::vec2(0, -4), {34.0f, 46.0f});
        // The ellipse is 4 px smaller than the hood's opening, so the glyphs stay off its edge. A
        // strip 12 px either side of y = 138 is left empty for the visor.
        if (inside > 0.0f || std::fabs(p.y - 138.0f) < 12.0f) return glm::vec4(0.0f);
        const int col = static_cast<int>(p.x / 6.0f), row = static_cast<int>(p.y / 8.0f);
        // Cells are 6 x 8 px, and a lit one fills 3.5 x 5 of it, which leaves gaps between columns
        // and rows. Separate seeds decide whether a cell is lit and how bright it is, so the two
        // do not follow each other.
        const bool lit = Rand(11u, col, row) > 0.72f && Mod(p.x, 6.0f) < 3.5f && Mod(p.y, 8.0f) < 5.0f;
        return Pre(Hex(0x39ff88), lit ? 0.45f * (0.4f + 0.6f * Rand(12u, col, row)) : 0.0f);
      });
      // Drawstrings.
      LightLine(
          c,
          [&](glm::vec2 p) { return Union(Segment(p, {108.0f, 78.0f}, {104.0f, 40.0f}), Segment(p, {148.0f, 78.0f}, {152.0f, 40.0f})) - 1.8f; },
          look.accent, 0.6f);
      break;
    }
    default: {  // Kael Brannock: a banker, slicked-back hair, a goatee, a suit and a tie.
      const Look look{kGold, Hex(0x3a2606)};
      PortraitPanel(c, look);
      Figure(c, [&](glm::vec2 p) { return Shoulders(p, 92.0f); }, look, Hex(0x161a34));
      // Shirt, tie and lapels.
      c.Shape(All(c), [&](glm::vec2 p) { return Polygon(p, std::vector<glm::vec2>{{104, 62}, {152, 62}, {128, 4}}); },
              Hex(0xdfe4f4));
      // Knot and blade share the edge from x = 125 to 131 at y = 48, so they join without a gap.
      // The tie goes over the shirt painted just before it.
      c.Shape(All(c), [&](glm::vec2 p) {
        return Union(Polygon(p, std::vector<glm::vec2>{{121, 58}, {135, 58}, {131, 48}, {125, 48}}),
                     Polygon(p, std::vector<glm::vec2>{{125, 48}, {131, 48}, {136, 10}, {128, 2}, {120, 10}}));
      }, kPink);
      LightLine(
          c,
          [&](glm::vec2 p) { return Union(Segment(p, {100.0f, 62.0f}, {126.0f, 6.0f}), Segment(p, {156.0f, 62.0f}, {130.0f, 6.0f})) - 1.6f; },
          look.accent, 0.5f);
      Figure(c, Neck, look, kSkin, 0.5f);
      Figure(c, [&](glm::vec2 p) { return RoundBox(p, head, {39.0f, 52.0f}, 30.0f); }, look, kSkin, 0.6f);
      // Hair swept straight back: a cap over the crown with combed lines.
      Figure(
          c,
          [&](glm::vec2 p) {
            // The second term tilts the hairline: hair is kept where y > 160 + 0.3 * (x - 128), so
            // the line sits at 151 for x = 98 and at 169 for x = 158.
            return std::max(Ellipse(p, head + glm::vec2(4, 14), {46.0f, 52.0f}), 160.0f - p.y + 0.3f * (p.x - 128.0f));
          },
          look, kHair);
      LightLine(
          c,
          [&](glm::vec2 p) {
            float d = 1e9f;
            // Three strands 9 px apart, each rising 12 px to the right. They shorten towards the
            // top to follow the crown: the first spans x = 96 to 160, the last 108 to 152.
            for (int k = 0; k < 3; ++k) {
              const float y = 172.0f + 9.0f * static_cast<float>(k);
              d = Union(d, Segment(p, {96.0f + 6.0f * static_cast<float>(k), y}, {160.0f - 4.0f * static_cast<float>(k), y + 12.0f}));
            }
            return d - 1.0f;
          },
          look.accent, 0.45f);
      // Narrow eyes, and a goatee.
      LightLine(
          c, [&](glm::vec2 p) { return Union(Segment(p, {104.0f, 138.0f}, {120.0f, 136.0f}), Segment(p, {136.0f, 136.0f}, {152.0f, 138.0f})) - 2.4f; },
          look.accent, 0.9f);
      Figure(c, [&](glm::vec2 p) { return RoundBox(p, {128.0f, 94.0f}, {13.0f, 12.0f}, 8.0f); }, look, kHair);
      LightLine(c, [&](glm::vec2 p) { return Segment(p, {118.0f, 110.0f}, {138.0f, 110.0f}) - 1.4f; }, look.accent, 0.4f);
      break;
    }
  }
  ClipToPanel(c);
  return c.ToImage();
}

// The assistant: a friendly crew chief in a team cap and headset, a smile under a moustache,
// overalls with a name patch and a wrench over the shoulder.
Image Assistant() {
  Canvas c(kPortrait, kPortrait);
  const glm::vec2 head(128.0f, 132.0f);
  const Look look{Hex(0xff9a2a), Hex(0x4a2408)};
  PortraitPanel(c, look);
  // The wrench, behind the shoulder.
  Figure(
      c,
      [&](glm::vec2 p) {
        const float shaft = Segment(p, {176.0f, 40.0f}, {214.0f, 168.0f}) - 6.0f;
        // A disc with a smaller disc and a turned slot taken out of its far side, which leaves two
        // prongs. The shaft is joined after the cut, so the cut cannot shorten it.
        const float jaw = Cut(Circle(p, {218.0f, 182.0f}, 17.0f),
                              Union(Circle(p, {224.0f, 196.0f}, 9.0f), Box(Rot(p - glm::vec2(222.0f, 192.0f), 0.3f), {0, 6}, {6.0f, 10.0f})));
        return Union(shaft, jaw);
      },
      look, Hex(0x3a3f60), 0.9f);
  Figure(c, [&](glm::vec2 p) { return Shoulders(p, 96.0f); }, look, Hex(0x1c2a52));
  // Overall straps and the name patch.
  Figure(
      c,
      [&](glm::vec2 p) {
        return Union(Box(Rot(p - glm::vec2(96.0f, 40.0f), -0.15f), {0, 0}, {9.0f, 26.0f}),
                     Box(Rot(p - glm::vec2(160.0f, 40.0f), 0.15f), {0, 0}, {9.0f, 26.0f}));
      },
      look, Hex(0x2a3c70), 0.6f);
  c.Shape(All(c), [&](glm::vec2 p) { return RoundBox(p, {166.0f, 30.0f}, {18.0f, 9.0f}, 4.0f); }, Hex(0xe8ecf8));
  LightLine(c, [&](glm::vec2 p) { return Segment(p, {156.0f, 30.0f}, {176.0f, 30.0f}) - 1.4f; }, look.accent, 0.3f);
  Figure(c, Neck, look, kSkin, 0.5f);
  // Ears under the headset's cups.
  Figure(c, [&](glm::vec2 p) { return Ellipse(p, head, {44.0f, 50.0f}); }, look, kSkin, 0.6f);
  // The cap: crown, a peak facing forward and the team badge.
  Figure(
      c,
      [&](glm::vec2 p) {
        // The crown is kept above y = 160 and the peak below 162. The two pixels they share hide
        // the seam between them, and the peak's ellipse is wider, so it juts out past the crown.
        return Union(std::max(Ellipse(p, head + glm::vec2(0, 18), {48.0f, 50.0f}), 160.0f - p.y),
                     std::max(Ellipse(p, {132.0f, 160.0f}, {60.0f, 13.0f}), p.y - 162.0f));
      },
      look, Hex(0x24306a));
  LightLine(c, [&](glm::vec2 p) { return Ring(Circle(p, {128.0f, 178.0f}, 9.0f), 2.0f); }, look.accent, 0.7f);
  // The headset: band over the cap, cups and a mic to the mouth.
  LightLine(c, [&](glm::vec2 p) { return std::max(Ring(Ellipse(p, head + glm::vec2(0, 8), {48.0f, 68.0f}), 3.0f), 146.0f - p.y); }, kCyan, 0.6f);
  Figure(c, [&](glm::vec2 p) { return Union(RoundBox(p, {82.0f, 132.0f}, {9.0f, 18.0f}, 6.0f), RoundBox(p, {174.0f, 132.0f}, {9.0f, 18.0f}, 6.0f)); },
         look, Hex(0x141830), 0.8f);
  LightLine(c, [&](glm::vec2 p) { return Segment(p, {86.0f, 118.0f}, {110.0f, 96.0f}) - 1.8f; }, kCyan, 0.5f);
  LightLine(c, [&](glm::vec2 p) { return Circle(p, {112.0f, 95.0f}, 4.0f); }, kCyan, 0.6f);
  // Smiling eyes, a moustache, a broad grin.
  LightLine(
      c,
      [&](glm::vec2 p) {
        float d = 1e9f;
        // Keeps the part of each ring above y = 136, two pixels over its centre, which leaves an
        // upward arch: eyes narrowed by a smile.
        for (float x : {110.0f, 146.0f}) d = Union(d, std::max(Ring(Circle(p, {x, 134.0f}, 9.0f), 2.2f), 136.0f - p.y));
        return d;
      },
      look.accent, 0.8f);
  Figure(
      c,
      [&](glm::vec2 p) {
        return Polygon(p, std::vector<glm::vec2>{{104, 110}, {116, 118}, {128, 116}, {140, 118}, {152, 110}, {140, 112}, {128, 110}, {116, 112}});
      },
      look, Hex(0x5a4a40), 0.4f);
  // Here the ring is made first and clipped afterwards, so just the arc below y = 104 is left, an
  // open curve with no line across the top.
  LightLine(c, [&](glm::vec2 p) { return std::max(Ring(Circle(p, {128.0f, 112.0f}, 14.0f), 1.8f), p.y - 104.0f); }, kWhite, 0.5f);
  ClipToPanel(c);
  return c.ToImage();
}

}  // namespace

// Returns recipes, not pictures: an entry holds a function that paints its sprite when called, so
// building the list does no painting of the sprites listed here.
std::vector<SpriteArt> MenuSprites() {
  // The braces that close an entry hold the widths kept unstretched when the sprite is resized;
  // empty ones mean no such borders. They have to cover the corners and details drawn above: the
  // bars' 16 px, for example, take in the 1 px inset and 14 px corner radius of StatBarFrame.
  std::vector<SpriteArt> art = {
      {ms::kCarCard, [] { return GlassFrame(256, 192, 26.0f, 52.0f, 0.0f); }, {44, 40, 44, 64}},
      {ms::kStatBarFrame, StatBarFrame, {16, 0, 16, 0}},
      {ms::kStatBarFill, StatBarFill, {16, 0, 16, 0}},
      {ms::kUpgradeTire, [] { return UpgradeIcon(TireArt); }, {}},
      {ms::kUpgradeNitrous, [] { return UpgradeIcon(NitrousArt); }, {}},
      {ms::kUpgradeExhaust, [] { return UpgradeIcon(ExhaustArt); }, {}},
      {ms::kUpgradeEngine, [] { return UpgradeIcon(EngineArt); }, {}},
      {ms::kUpgradeGearbox, [] { return UpgradeIcon(GearArt); }, {}},
      {ms::kUpgradeBody, [] { return UpgradeIcon(BodyArt); }, {}},
      {ms::kUpgradeTurbo, [] { return UpgradeIcon(TurboArt); }, {}},
      {ms::kPipOn, [] { return Pip(true); }, {}},
      {ms::kPipOff, [] { return Pip(false); }, {}},
      {ms::kMaxSign, MaxSign, {}},
      {ms::kTrophyLocked, [] { return Trophy(TrophyState::Locked); }, {}},
      {ms::kTrophyUnlocked, [] { return Trophy(TrophyState::Unlocked); }, {}},
      {ms::kTrophyFinished, [] { return Trophy(TrophyState::Finished); }, {}},
      {ms::kLock, Lock, {}},
      {ms::kTick, TickMark, {}},
      {ms::kPointer, Pointer, {}},
      {ms::kDifficultyBar, DifficultyBar, {16, 0, 16, 0}},
      {ms::kSwatch, Swatch, {}},
      {ms::kSwatchRing, SwatchRing, {}},
      {ms::kArrowLeft, [] { return RoundIcon(kCyan, [](glm::vec2 p) { return Chevron(p, -1.0f); }); }, {}},
      {ms::kArrowRight, [] { return RoundIcon(kCyan, [](glm::vec2 p) { return Chevron(p, 1.0f); }); }, {}},
      {ms::kClose, [] { return RoundIcon(kPink, [](glm::vec2 p) { return Cross(p, {48.0f, 48.0f}, 14.0f, 4.5f); }); }, {}},
      {ms::kBack, [] { return RoundIcon(kCyan, BackArrow); }, {}},
      {ms::kPopupFrame, [] { return GlassFrame(224, 224, 34.0f, 0.0f, 14.0f); }, {62, 62, 62, 62}},
      {ms::kSoundOn,
       [] { return RoundIcon(kCyan, [](glm::vec2 p) { return Union(Speaker(p), SoundWaves(p)); }); },
       {}},
      {ms::kSoundOff,
       [] {
         return RoundIcon(kPink, [](glm::vec2 p) { return Union(Speaker(p), Cross(p, {64.0f, 48.0f}, 8.0f, 2.8f)); },
                          Hex(0x9aa2c8));
       },
       {}},
      {ms::kMusicOn, [] { return RoundIcon(kCyan, Note); }, {}},
      {ms::kMusicOff,
       [] {
         return RoundIcon(kPink, [](glm::vec2 p) { return Union(Note(p), Segment(p, {24.0f, 24.0f}, {72.0f, 72.0f}) - 2.8f); },
                          Hex(0x9aa2c8));
       },
       {}},
      {ms::kTab, [] { return Tab(false); }, {36, 20, 36, 20}},
      {ms::kTabActive, [] { return Tab(true); }, {36, 20, 36, 20}},
      {ms::kButtonSlant, ButtonSlant, {44, 30, 44, 30}},
  };
  // `level` is captured by value, since the function may run long after the loop variable is gone.
  // The range 1 to 5 is what SeasonIcon accepts, and the name table is indexed from 0.
  for (int level = 1; level <= 5; ++level)
    art.push_back({ms::kSeasonIcons[static_cast<size_t>(level - 1)], [level] { return SeasonIcon(level); }, {}});
  for (int who = 0; who < 5; ++who)
    art.push_back({ms::kPortraits[static_cast<size_t>(who)], [who] { return Portrait(who); }, {}});
  // Entries are moved rather than copied, which is why the loop variable is a non-const reference.
  for (SpriteArt& a : WantedSprites()) art.push_back(std::move(a));
  art.push_back({ms::kAssistant, Assistant, {}});
  return art;
}

// Draws a car seen from its side, tail on the left, with the vinyl's right-flank band laid over
// it. For each pixel it finds the place on the car in metres, asks CarProfile for the outline
// there, and reads the vinyl's alpha. The colour stays near white and the pattern lives mostly in
// the alpha, so one tint colours the result. An invalid vinyl gives back the unpainted 192 x 72
// canvas.
Image VinylThumbnail(const Image& vinyl) {
  const int w = 192, h = 72;
  Canvas c(w, h);
  if (!vinyl.valid()) return c.ToImage();
  // One body for every thumbnail, so the patterns compare.
  CarShape shape;
  shape.length = 4.6f;
  shape.height = 1.25f;
  const carmesh::CarProfile prof(shape);
  // At 39 px per metre the 4.6 m car is 179.4 px long, which leaves 6.3 px at each end of the
  // canvas. Its 1.25 m of height come to about 49 px above a ground line at y = 9, within the 72
  // available.
  const float ppm = 39.0f, ground = 9.0f;
  // These two undo the mapping used for x0, x1 and the wheels: z = 0 lies at the canvas's middle
  // column and y = 0 on the ground line. A change to one direction has to be made in the other.
  auto zOf = [&](float x) { return (x - w * 0.5f) / ppm; };
  auto yOf = [&](float py) { return (py - ground) / ppm; };
  const float x0 = w * 0.5f + prof.tailZ() * ppm, x1 = w * 0.5f + prof.noseZ() * ppm;
  // The right flank's band of the texture (rows counted from the image's top).
  const float bandTop = (1.0f - (carmesh::kRightBand + carmesh::kBandHeight)) * static_cast<float>(vinyl.height);
  const float bandRows = carmesh::kBandHeight * static_cast<float>(vinyl.height);
  // u runs from tail to nose and v from the band's bottom to its top, while image rows count
  // downwards, hence 1 - v. In a vinyl 1024 px high the band covers rows 768 to 1023: v = 1 reads
  // row 768, and v = 0 lands on 1024, which the clamp brings back to 1023.
  auto art = [&](float u, float v) {
    const int tx = std::clamp(static_cast<int>(u * static_cast<float>(vinyl.width)), 0, vinyl.width - 1);
    const int ty = std::clamp(static_cast<int>(bandTop + (1.0f - v) * bandRows), 0, vinyl.height - 1);
    return static_cast<float>(vinyl.At(tx, ty).a) / 255.0f;
  };
  c.Paint({{x0 - 2.0f, 0.0f}, {x1 + 2.0f, static_cast<float>(h)}}, [&](glm::vec2 p) {
    // The painted area extends 2 px past both ends so their edges can fade out; clamping keeps the
    // profile from being asked about places beyond the car.
    const float z = std::clamp(zOf(p.x), prof.tailZ(), prof.noseZ());
    const float y = yOf(p.y);
    const float top = prof.Top(z), bottom = prof.Bottom(z), belt = prof.Belt(z);
    // The largest of four signed overshoots, past the roof, sill, tail and nose, in pixels. It is
    // negative just where all four are, which is inside the silhouette.
    const float d = std::max({(y - top) * ppm, (bottom - y) * ppm, x0 - p.x, p.x - x1});
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float outline = Fill(std::fabs(d + 1.0f) - 1.0f);
    // The flank band spans sill to a little above the belt (its art stops at 90 %).
    const float v = (y - bottom) / std::max((belt - bottom) / 0.9f, 1e-3f);
    // Stays 0 outside the flank band, so the roof and windows show the plain body. With a sill at
    // 0.2 and a belt at 0.74, v is 0.9 at the belt and reaches 1 at 0.8. Over a wheel arch the
    // sill is higher, so the same art is squeezed into less height.
    float a = 0.0f;
    if (v >= 0.0f && v <= 1.0f) {
      // A 2 x 2 average keeps fine patterns from sparkling at this size.
      const float u = (z - prof.tailZ()) / (prof.noseZ() - prof.tailZ());
      // A quarter of a thumbnail pixel in each direction, so the four samples sit at the centres
      // of the pixel's quadrants. Along the car that is 0.25 / (39 * 4.6), about 0.0014 of its
      // length. The floor of 1 keeps the vertical step finite where belt and sill nearly meet.
      const float du = 0.25f / (ppm * shape.length), dv = 0.25f / std::max((belt - bottom) / 0.9f * ppm, 1.0f);
      a = 0.25f * (art(u - du, v - dv) + art(u + du, v - dv) + art(u - du, v + dv) + art(u + du, v + dv));
    }
    // Without any pattern the body still gets an alpha of 0.16 and its outline 0.7, so a sparse
    // vinyl shows the whole car. Taking the larger value below lets full-strength art replace this
    // rather than add to it.
    const float body = std::max(0.16f, outline * 0.7f);
    const float alpha = std::max(a, body) * cover;
    return Pre(glm::vec3(glm::mix(0.75f, 1.0f, a)), alpha);
  });
  // Wheels, dark so the tint leaves them grey.
  for (float zw : {prof.frontWheelZ(), prof.rearWheelZ()}) {
    // wheelSize serves as the radius, so raising the centre by the same amount makes the tyre
    // touch the ground line.
    const glm::vec2 o(w * 0.5f + zw * ppm, ground + shape.wheelSize * ppm);
    const float r = shape.wheelSize * ppm;
    // Painted after the body, so the tyre covers whatever art reaches into the arch. The area is 2
    // px larger than the radius to leave room for the softened edge.
    c.Shape(Rect::Around(o, glm::vec2(r + 2.0f)), [&](glm::vec2 p) { return Circle(p, o, r); }, Hex(0x10121c), 0.95f);
    c.Shape(Rect::Around(o, glm::vec2(r)), [&](glm::vec2 p) { return Ring(Circle(p, o, r * 0.55f), 1.2f); },
            glm::vec3(0.7f));
  }
  return c.ToImage();
}

}  // namespace zr::assetgen

/*
 * Paints the interface's pictures and the cars' side views in code. The drawing functions mostly
 * share one pattern: make a Canvas with y running upward, describe shapes as distances in pixels
 * that are negative inside, turn those into soft-edged coverage with Fill, and return the finished
 * Image. Paints stack in call order, so shadows and glows come first and outlines or highlights
 * last. The dial, its fill ring and the zone arcs also share the radii and angles in dial::, and
 * must keep agreeing on them to line up. UiSprites lists the interface art by name with the
 * function that draws it; CarPicture stands apart and works from a car's shape and paint.
 */
#include "assets/sprites.h"

#include <array>
#include <cmath>
#include <string>

#include "assets/car_mesh.h"
#include "assets/cue_sprites.h"
#include "assets/math_constants.h"
#include "assets/raster.h"
#include "assets/stroke_font.h"

namespace zr::assetgen {
namespace {

using namespace raster;

// The zone colours of the rev meter (as the scene tints its fill).
constexpr glm::vec3 kEarly = Hex(0xffb800);
constexpr glm::vec3 kPerfect = Hex(0x1aff59);
constexpr glm::vec3 kLate = Hex(0xff1f29);

glm::vec2 Mid(const Canvas& c) { return c.size() * 0.5f; }

// The share of the dial's sweep (a gas-fill amount) at point q around the centre.
float FillAt(glm::vec2 q) {
  // The angle runs counter-clockwise from the right, while the fill runs clockwise from the
  // bottom: left (180 degrees) gives 0.25, top (90) gives 0.5 and right (0) gives 0.75.
  const float deg = std::atan2(q.y, q.x) * 180.0f / kPi;
  float f = (270.0f - deg) / 360.0f;
  // Below the centre atan2 turns negative and the share can pass 1: lower left is -135 degrees,
  // 405 / 360 = 1.125, which wraps to 0.125. The result stays in 0 to 1, with the seam at the very
  // bottom.
  return f - std::floor(f);
}

// ---------------------------------------------------------------- panels and buttons

// Glass: light body (the widget tints it), a dark hairline outside and a bevel inside, so the
// edge reads under any tint.
Image Panel() {
  const int n = 96;
  const float r = 22.0f;
  Canvas c(n, n);
  const glm::vec2 m = Mid(c);
  c.Paint({{0, 0}, {96, 96}}, [&](glm::vec2 p) {
    // The box stops 1 pixel short of the canvas edge, which leaves room for its soft outline.
    const float d = RoundBox(p, m, m - glm::vec2(1.0f), r);
    const float body = Fill(d);
    if (body <= 0.0f) return glm::vec4(0.0f);
    const float t = p.y / n;
    glm::vec3 col(glm::mix(0.78f, 1.0f, Smooth(0.0f, 1.0f, t)));
    // Sheen across the top third.
    col += glm::vec3(0.12f) * Smooth(0.62f, 0.7f, t) * (1.0f - Smooth(0.9f, 1.0f, t));
    // Bright rim, then a dark bevel line inside it, then the dark outer hairline.
    col = glm::mix(col, glm::vec3(1.0f), Fill(std::fabs(d + 2.5f) - 1.2f));
    // Fill(fabs(d + c) - w) draws a line centred c pixels inside the edge and w to either side, so
    // this bevel covers depths 4.4 to 5.6, clear of the white rim at 1.3 to 3.7.
    col = glm::mix(col, glm::vec3(0.45f), Fill(std::fabs(d + 5.0f) - 0.6f) * 0.6f);
    col = glm::mix(col, glm::vec3(0.12f), Fill(std::fabs(d + 0.6f) - 0.6f));
    // The sheen adds up to 0.12 to a body that already nears 1.0 at the top, hence the clamp.
    return Pre(glm::min(col, glm::vec3(1.0f)), body);
  });
  return c.ToImage();
}

Image Button() {
  const int w = 128, h = 96;
  const float r = 30.0f;
  Canvas c(w, h);
  const glm::vec2 m = Mid(c);
  // A soft drop shadow first.
  c.Paint({{0, 0}, {128, 96}}, [&](glm::vec2 p) {
    // Sampling the box 3 pixels higher draws it 3 pixels lower. The 4-pixel margin around the
    // button is the room this shadow spreads into.
    const float d = RoundBox(p + glm::vec2(0.0f, 3.0f), m, m - glm::vec2(4.0f), r);
    // The two terms meet at the outline: a constant 0.45 under the button, fading outward from
    // there, so no step shows at the edge.
    return Pre(glm::vec3(0.0f), 0.45f * Halo(d, 4.0f) * (1.0f - Fill(d)) + 0.45f * Fill(d));
  });
  c.Paint({{0, 0}, {128, 96}}, [&](glm::vec2 p) {
    const float d = RoundBox(p, m, m - glm::vec2(4.0f), r);
    const float body = Fill(d);
    if (body <= 0.0f) return glm::vec4(0.0f);
    // Height is measured over the button, not the canvas: 4 to 92 maps to 0 to 1, so the gloss
    // edge at 0.52 lies near y = 50.
    const float t = (p.y - 4.0f) / (h - 8.0f);
    glm::vec3 col(glm::mix(0.7f, 0.92f, t));
    // Gloss: the upper half lit, with a crisp lower edge.
    col = glm::mix(col, glm::vec3(1.0f), Smooth(0.52f, 0.56f, t) * 0.85f);
    // Chrome rim: bright band, dark groove, bright inner line.
    col = glm::mix(col, glm::vec3(1.0f), Fill(std::fabs(d + 2.2f) - 1.4f));
    col = glm::mix(col, glm::vec3(0.3f), Fill(std::fabs(d + 4.6f) - 0.8f) * 0.8f);
    // Mixed last because it overlaps the chrome rim between 0.8 and 1 pixel deep, where the dark
    // outline must win.
    col = glm::mix(col, glm::vec3(0.15f), Fill(std::fabs(d + 0.5f) - 0.5f));
    return Pre(col, body);
  });
  return c.ToImage();
}

// ---------------------------------------------------------------- the rev meter

Image Dial() {
  const int n = 512;
  const float R = n * 0.5f;
  Canvas c(n, n);
  const glm::vec2 o = Mid(c);
  c.Paint({{0, 0}, {512, 512}}, [&](glm::vec2 p) {
    const glm::vec2 q = p - o;
    // Radii from here on are shares of R, so 0.01 is 2.56 pixels; multiplying by R turns them back
    // into pixels for Fill.
    const float r = glm::length(q) / R;
    const float d = (r - 0.995f) * R;
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float a = std::atan2(q.y, q.x);
    glm::vec3 col;
    if (r > 0.925f) {
      // Chrome bezel: light from the upper left, bright edges.
      const float lightness = 0.55f + 0.4f * std::cos(a - 2.3f);
      // Lightness swings from 0.15 to 0.95 and peaks at 2.3 radians, about 132 degrees.
      col = glm::mix(Hex(0x30344a), Hex(0xf0f4ff), lightness);
      col = glm::mix(col, Hex(0x0a0c18), Fill(std::fabs(r - 0.93f) * R - 1.2f));
      col = glm::mix(col, glm::vec3(1.0f), Fill(std::fabs(r - 0.965f) * R - 0.6f) * 0.5f);
    } else {
      // Dark glass face.
      col = glm::mix(Hex(0x1b2352), Hex(0x060818), Smooth(0.0f, 0.95f, r));
      // A violet ring around half radius, down to about a third of its strength 0.2 of the radius
      // to either side.
      col += Hex(0x3a1a5a) * 0.25f * std::exp(-std::pow((r - 0.5f) / 0.2f, 2.0f));
      // The groove the gas fill lights up.
      const float track = Fill((std::fabs(r - (dial::kTrackInner + dial::kTrackOuter) * 0.5f) -
                                (dial::kTrackOuter - dial::kTrackInner) * 0.5f - 0.006f) *
                               R);
      // The groove is 0.006 (about 1.5 pixels) wider than the track on both sides, so a dark
      // margin remains around the lit fill.
      col = glm::mix(col, Hex(0x03040a), track);
      col = glm::mix(col, Hex(0x3c4470),
                     Fill(std::fabs(r - dial::kTrackOuter - 0.008f) * R - 0.8f) +
                         Fill(std::fabs(r - dial::kTrackInner + 0.008f) * R - 0.8f));
      // A reflection across the upper left.
      const float sheen =
          Smooth(0.2f, 0.9f, r) * (1.0f - Smooth(0.86f, 0.92f, r)) * Smooth(0.3f, 0.9f, std::cos(a - 2.2f));
      col += glm::vec3(0.06f, 0.07f, 0.12f) * sheen;
    }
    return Pre(col, cover);
  });

  // Ticks outside the track, every 500 rpm; the last stretch red.
  for (int k = 0; k <= 16; ++k) {
    // In thousands, so k = 13 is 6.5, the first red tick.
    const float rpm = static_cast<float>(k) * 0.5f;
    // Engine speed maps linearly onto the fill between kRestFill and kTopFill: 4 lies exactly
    // midway. The red band and the numbers below repeat this formula, and the three have to change
    // together.
    const float ang = glm::radians(dial::FillAngle(dial::kRestFill + rpm / 8.0f * (dial::kTopFill - dial::kRestFill)));
    const glm::vec2 dir(std::cos(ang), std::sin(ang));
    const bool major = k % 2 == 0;
    const float r0 = major ? 0.845f : 0.86f, r1 = 0.912f;
    const glm::vec2 a = o + dir * (r0 * R), b = o + dir * (r1 * R);
    const glm::vec3 col = rpm >= 6.5f ? kLate : glm::vec3(1.0f);
    const float w = major ? 2.6f : 1.3f;
    // The direction decides which end has the smaller coordinates, so min and max put the corners
    // in order. The 4-pixel margin holds the line's half width of up to 2.6 and its soft edge.
    c.Shape(
        Rect{glm::min(a, b), glm::max(a, b)}.Grow(4.0f), [&](glm::vec2 p) { return Segment(p, a, b) - w; }, col);
  }
  // The red band along the top of the scale.
  c.Paint({{0, 0}, {512, 512}}, [&](glm::vec2 p) {
    const glm::vec2 q = p - o;
    const float r = glm::length(q) / R;
    // Leaves early, before the angle is worked out, for points that the band at 0.888 to 0.912
    // cannot reach.
    if (r < 0.88f || r > 0.925f) return glm::vec4(0.0f);
    const float f = FillAt(q);
    const float from = dial::kRestFill + 6.5f / 8.0f * (dial::kTopFill - dial::kRestFill);
    // A difference in fill times the circumference is a length in pixels, so both ends of the band
    // get the same soft edge as other shapes. At r = 0.9 a full turn is about 1448 pixels, and
    // 0.001 of fill about 1.4.
    const float on = Fill((from - f) * 2.0f * kPi * r * R) * Fill((f - dial::kTopFill) * 2.0f * kPi * r * R);
    return Pre(kLate, 0.75f * on * Fill((std::fabs(r - 0.9f) - 0.012f) * R));
  });
  // Numbers 0..8 inside the track.
  TextStyle st;
  st.height = 26.0f;
  st.weight = 0.12f;
  st.slant = 0.2f;
  for (int k = 0; k <= 8; ++k) {
    const float ang = glm::radians(
        dial::FillAngle(dial::kRestFill + static_cast<float>(k) / 8.0f * (dial::kTopFill - dial::kRestFill)));
    const glm::vec2 at = o + glm::vec2(std::cos(ang), std::sin(ang)) * (0.565f * R);
    // One character, so this way of making the label holds for the digits 0 to 9 only.
    const std::string s(1, static_cast<char>('0' + k));
    const glm::vec2 org = CenteredOrigin(s, at, st);
    const Rect box = TextBounds(s, org, st).Grow(4.0f);
    // The whole numbers past the 6.5 mark, 7 and 8, take the red of the band.
    c.Shape(
        box, [&](glm::vec2 p) { return TextDistance(p, s, org, st); }, k >= 7 ? kLate : glm::vec3(1.0f));
  }
  TextStyle small;
  small.height = 11.0f;
  small.weight = 0.12f;
  small.slant = 0.2f;
  // Centred 0.33 R, about 84 pixels, above the middle of the dial.
  const glm::vec2 org = CenteredOrigin("X1000 RPM", o + glm::vec2(0.0f, 0.33f * R), small);
  c.Shape(
      TextBounds("X1000 RPM", org, small).Grow(3.0f),
      [&](glm::vec2 p) { return TextDistance(p, "X1000 RPM", org, small); }, Hex(0x8fa0d8));
  return c.ToImage();
}

Image DialFill() {
  // The ring spans the track: inset 28 of the 360 dial, so radii here are the dial's × 360 / 304.
  const int n = 256;
  const float R = n * 0.5f;
  // The dial's track must end below 304 / 360 = 0.844 of its radius, or the scaled outer edge
  // would pass 1 and be cut off by this canvas.
  const float inner = dial::kTrackInner * 360.0f / 304.0f, outer = dial::kTrackOuter * 360.0f / 304.0f;
  Canvas c(n, n);
  const glm::vec2 o = Mid(c);
  c.Paint({{0, 0}, {256, 256}}, [&](glm::vec2 p) {
    const float r = glm::length(p - o) / R;
    // The product of the two coverages keeps what lies both inside the outer circle and outside
    // the inner one.
    const float cover = Fill((r - outer) * R) * Fill((inner - r) * R);
    const float t = Saturate((r - inner) / (outer - inner));
    // Grey to white from the inner edge to the outer, without a hue, so that a tint decides the
    // colour.
    return Pre(glm::vec3(glm::mix(0.78f, 1.0f, t)), cover);
  });
  return c.ToImage();
}

// Tip at the left end, hub at the right: the scene hangs the arm left of the pivot.
Image Needle() {
  // Drawn 256 × 20 for a 140 × 10 arm: a glowing red-orange blade, a white core line, a capped hub.
  const int w = 256, h = 20;
  Canvas c(w, h);
  const float cy = h * 0.5f;
  // The hub's centre is half the height in from the right end, at (246, 10), so a disc of nearly
  // the full height fits there.
  const glm::vec2 hub(w - cy, cy);
  const std::vector<glm::vec2> blade = {{3.0f, cy - 1.6f}, {hub.x, cy - 6.0f}, {hub.x, cy + 6.0f}, {3.0f, cy + 1.6f}};
  // One distance field serves both the glow and the blade, so the two outlines match.
  const Field bladeD({{0, 0}, {256, 20}}, [&](glm::vec2 p) { return Polygon(p, blade); });
  c.Glow({{0, 0}, {256, 20}}, bladeD, Hex(0xff3b2a), 0.7f, 3.0f);
  c.Paint({{0, 0}, {256, 20}}, [&](glm::vec2 p) {
    const float t = p.x / w;
    // Amber at the tip turning to red at the hub.
    return Pre(glm::mix(Hex(0xffb02a), Hex(0xff2a3a), t), Fill(bladeD(p)));
  });
  c.Shape(
      {{0, 0}, {256, 20}},
      [&](glm::vec2 p) {
        return Segment(p, {8.0f, cy}, {hub.x, cy}) - 0.9f;
      },
      Hex(0xfff2e8));
  // Drawn after the blade and its core line, to cover their blunt ends. The ring that follows lies
  // 6.4 to 8.6 pixels from the centre, within this disc.
  c.Shape(
      Rect::Around(hub, glm::vec2(cy)), [&](glm::vec2 p) { return Circle(p, hub, cy - 0.5f); }, Hex(0x16181f));
  c.Shape(
      Rect::Around(hub, glm::vec2(cy)), [&](glm::vec2 p) { return std::fabs(Circle(p, hub, cy - 2.5f)) - 1.1f; },
      Hex(0xc8ccd8));
  return c.ToImage();
}

Image GlowSprite() {
  Canvas c(128, 128);
  const glm::vec2 o = Mid(c);
  c.Shade([&](glm::vec2 p) {
    const float r = glm::length(p - o) / 64.0f;
    // The bell curve alone still has about 0.018 left at r = 1, which would show the sprite's
    // square outline; the second factor brings it to zero there. At half radius the curve gives
    // 0.37.
    const float a = std::exp(-r * r * 4.0f) * (1.0f - Smooth(0.85f, 1.0f, r));
    return Pre(glm::vec3(1.0f), a);
  });
  return c.ToImage();
}

Image GlowLine() {
  Canvas c(256, 32);
  c.Shade([&](glm::vec2 p) {
    const float u = p.x / 256.0f, dy = (p.y - 16.0f) / 16.0f;
    // Smooth with its edges given high to low falls instead of rising, so the line fades in over
    // the first quarter and out over the last.
    const float ends = Smooth(0.0f, 0.25f, u) * Smooth(1.0f, 0.75f, u);
    // The core halves about 1.7 pixels from the middle, the halo about 5.4, and at the upper and
    // lower borders almost nothing is left.
    const float core = std::exp(-dy * dy * 60.0f), halo = std::exp(-dy * dy * 6.0f) * 0.45f;
    // Core and halo add up to 1.45 on the centre line, so the alpha is capped.
    return Pre(glm::vec3(1.0f), std::min(1.0f, (core + halo) * ends));
  });
  return c.ToImage();
}

Image Lamp() {
  Canvas c(64, 64);
  const glm::vec2 o = Mid(c);
  c.Glow(
      {{0, 0}, {64, 64}}, [&](glm::vec2 p) { return Circle(p, o, 20.0f); }, glm::vec3(1.0f), 0.45f, 9.0f);
  // Radius 22 against the lens's 19 leaves a 3-pixel dark housing around it. It also covers the
  // middle of the glow, which then shows only outside.
  c.Shape(
      {{0, 0}, {64, 64}}, [&](glm::vec2 p) { return Circle(p, o, 22.0f); }, glm::vec3(0.08f));
  c.Paint({{0, 0}, {64, 64}}, [&](glm::vec2 p) {
    const float d = Circle(p, o, 19.0f);
    const float r = glm::length(p - o) / 19.0f;
    // The highlight sits 6 pixels left of and 7 above the centre.
    const float spot = std::exp(-glm::dot(p - o - glm::vec2(-6, 7), p - o - glm::vec2(-6, 7)) / 40.0f);
    return Pre(glm::vec3(glm::mix(1.0f, 0.72f, r * r) + 0.3f * spot), Fill(d));
  });
  return c.ToImage();
}

Image Dot() {
  Canvas c(32, 32);
  const glm::vec2 o = Mid(c);
  // The light disc painted next is 2 pixels smaller, which leaves this one as an outline.
  c.Shape(
      {{0, 0}, {32, 32}}, [&](glm::vec2 p) { return Circle(p, o, 14.0f); }, glm::vec3(0.1f));
  c.Paint({{0, 0}, {32, 32}}, [&](glm::vec2 p) {
    const float r = glm::length(p - o) / 12.0f;
    return Pre(glm::vec3(glm::mix(1.0f, 0.75f, r)), Fill(Circle(p, o, 12.0f)));
  });
  return c.ToImage();
}

// Arcs over the dial's outer edge marking the early, perfect and late fills.
Image Zones(float early, float perfect, float late, float stop) {
  // The four limits are fill shares as FillAt measures them and must rise from early to stop
  // without crossing the seam at the bottom, since the spans below do not wrap. The launch values
  // 0.513, 0.535, 0.574 and 0.705 make the perfect zone 0.039 of a turn wide.
  const int n = 512;
  const float R = n * 0.5f;
  Canvas c(n, n);
  const glm::vec2 o = Mid(c);
  c.Paint({{0, 0}, {512, 512}}, [&](glm::vec2 p) {
    const glm::vec2 q = p - o;
    const float r = glm::length(q) / R;
    if (r < dial::kTrackInner - 0.01f || r > 0.88f) return glm::vec4(0.0f);
    const float f = FillAt(q);
    const float arcPx = 2.0f * kPi * r * R;  // pixels per unit of fill at this radius
    // Coverage of the arc from a to b with both ends soft. At r = 0.85 a turn is about 1367
    // pixels, so a width of 0.039 is about 53.
    auto span = [&](float a, float b) { return Fill((a - f) * arcPx) * Fill((f - b) * arcPx); };
    const float e = span(early, perfect), g = span(perfect, late), l = span(late, stop);
    // Where two zones meet, both are partly covered. Dividing by this sum blends their colours by
    // share, and the test that follows keeps the division away from zero.
    const float any = e + g + l;
    if (any <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 col = (kEarly * e + kPerfect * g + kLate * l) / any;
    // A bright band just outside the track, a faint wash over it.
    const float band = Fill((std::fabs(r - 0.85f) - 0.016f) * R);
    // The wash covers the track at a fifth of full strength; taking the larger of band and wash
    // later keeps them from adding up.
    const float wash = 0.2f * Fill((std::fabs(r - (dial::kTrackInner + dial::kTrackOuter) * 0.5f) -
                                    (dial::kTrackOuter - dial::kTrackInner) * 0.5f) *
                                   R);
    // Hairline gaps between the zones.
    const float gap = std::min({std::fabs(f - perfect), std::fabs(f - late)}) * arcPx;
    // Alpha is zero within half a pixel of an inner border and full from 1.5 pixels on. The outer
    // ends at early and stop get no such gap.
    const float a = std::max(band, wash) * any * Saturate(gap - 0.5f);
    return Pre(col, a);
  });
  return c.ToImage();
}

// ---------------------------------------------------------------- controls and icons

Image Pedal() {
  const int w = 224, h = 280;
  Canvas c(w, h);
  const std::vector<glm::vec2> plate = {{26, 14}, {198, 14}, {214, 266}, {10, 266}};
  // Subtracting 14 grows the polygon outward by that much and rounds its corners.
  auto plateD = [&](glm::vec2 p) { return Polygon(p, plate) - 14.0f; };
  // Shadow, plate, ribs.
  c.Paint({{0, 0}, {224, 280}}, [&](glm::vec2 p) {
    // The offset moves the shadow 4 pixels right and 6 down.
    const float d = Polygon(p + glm::vec2(-4.0f, 6.0f), plate) - 14.0f;
    return Pre(glm::vec3(0.0f), 0.5f * Halo(std::max(d, 0.0f), 8.0f));
  });
  c.Paint({{0, 0}, {224, 280}}, [&](glm::vec2 p) {
    const float d = plateD(p);
    if (Fill(d) <= 0.0f) return glm::vec4(0.0f);
    const float t = p.y / h;
    // The noise changes 26 times faster upward than across, which stretches it into horizontal
    // brush marks.
    const float brushed = 0.04f * (TiledFbm({p.x * 0.05f, p.y * 1.3f}, 8u) - 0.5f);
    glm::vec3 col(glm::mix(0.55f, 0.92f, t) + brushed);
    col = glm::mix(col, glm::vec3(1.0f), Fill(std::fabs(d + 3.0f) - 1.5f) * 0.8f);
    col = glm::mix(col, glm::vec3(0.2f), Fill(std::fabs(d + 0.7f) - 0.7f));
    return Pre(col, Fill(d));
  });
  for (int i = 0; i < 7; ++i) {
    const float y = 48.0f + static_cast<float>(i) * 30.0f;
    // The plate widens toward the top, so the ribs do too: the inset falls from 34 on the lowest
    // rib to 24.4 on the seventh.
    const float inset = 34.0f - static_cast<float>(i) * 1.6f;
    const glm::vec2 a(inset + 6.0f, y), b(w - inset - 6.0f, y);
    c.Shape(
        {{0, y - 12}, {224, y + 12}}, [&](glm::vec2 p) { return Segment(p, a, b) - 8.0f; }, Hex(0x16171c));
    c.Shape(
        {{0, y}, {224, y + 10}},
        [&](glm::vec2 p) { return Segment(p, a + glm::vec2(2, 5), b + glm::vec2(-2, 5)) - 1.2f; }, Hex(0x50525c), 0.8f);
  }
  return c.ToImage();
}

Image Capsule(bool fill) {
  const int w = 64, h = 24;
  Canvas c(w, h);
  const glm::vec2 m = Mid(c);
  c.Paint({{0, 0}, {64, 24}}, [&](glm::vec2 p) {
    const float d = RoundBox(p, m, m - glm::vec2(1.0f), 10.0f);
    const float t = p.y / h;
    // The fill is lighter toward the top and the background toward the bottom, so one looks raised
    // and the other sunken.
    glm::vec3 col = fill ? glm::vec3(glm::mix(0.72f, 1.0f, t)) : glm::vec3(glm::mix(1.0f, 0.75f, t));
    if (fill) col = glm::mix(col, glm::vec3(1.0f), Smooth(0.6f, 0.66f, t) * 0.7f);
    col = glm::mix(col, glm::vec3(0.2f), Fill(std::fabs(d + 0.6f) - 0.6f) * (fill ? 0.9f : 0.5f));
    return Pre(col, Fill(d));
  });
  return c.ToImage();
}

Image NitrousIcon() {
  const int n = 128;
  Canvas c(n, n);
  // A bottle lying at a slant: body, neck, valve, label.
  const glm::vec2 axis = glm::normalize(glm::vec2(1.0f, 1.0f));
  const glm::vec2 nrm(-axis.y, axis.x);
  // Turns a canvas point into bottle coordinates: x along the 45-degree axis, y across it, origin
  // at (64, 60). For example (74, 70) becomes about (14.1, 0). The axes are unit length and
  // perpendicular, so distances stay in pixels and the parts can be plain upright boxes.
  auto local = [&](glm::vec2 p) {
    const glm::vec2 q = p - glm::vec2(64.0f, 60.0f);
    return glm::vec2(glm::dot(q, axis), glm::dot(q, nrm));
  };
  c.Glow(
      {{0, 0}, {128, 128}},
      [&](glm::vec2 p) {
        return RoundBox(local(p), {-6, 0}, {40, 18}, 16.0f);
      },
      Hex(0x38e6ff), 0.5f, 10.0f);
  // Three pixels larger than the body painted over it, which leaves a dark outline.
  c.Shape(
      {{0, 0}, {128, 128}},
      [&](glm::vec2 p) {
        return RoundBox(local(p), {-6, 0}, {42, 20}, 18.0f);
      },
      Hex(0x0c1028));
  c.Paint({{0, 0}, {128, 128}}, [&](glm::vec2 p) {
    const glm::vec2 l = local(p);
    const float d = RoundBox(l, {-6, 0}, {39, 17}, 15.0f);
    const float shade = 0.65f + 0.35f * Smooth(-17.0f, 10.0f, l.y);
    glm::vec3 col = Hex(0x2a7dff) * shade + glm::vec3(0.5f) * Fill(std::fabs(l.y - 9.0f) - 1.5f);
    // The label band is 30 pixels long and centred at -4, the same point the letters are centred
    // on; move both together.
    const float label = Fill(std::fabs(l.x + 4.0f) - 15.0f);
    col = glm::mix(col, Hex(0xf2f6ff), label);
    return Pre(col, Fill(d));
  });
  // The neck begins at 33, exactly where the body ends (-6 + 39), and the valve after it begins at
  // 49, inside the neck's end at 51.
  c.Shape(
      {{0, 0}, {128, 128}},
      [&](glm::vec2 p) {
        return RoundBox(local(p), {42, 0}, {9, 8}, 2.5f);
      },
      Hex(0xc8ccd8));
  c.Shape(
      {{0, 0}, {128, 128}},
      [&](glm::vec2 p) {
        return RoundBox(local(p), {53, 0}, {4, 12}, 2.0f);
      },
      Hex(0xff2f6a));
  TextStyle st;
  st.height = 12.0f;
  st.weight = 0.14f;
  // The letters run along the bottle.
  c.Shape(
      {{0, 0}, {128, 128}},
      [&](glm::vec2 p) {
        const glm::vec2 l = local(p);
        return TextDistance(l, "NOS", CenteredOrigin("NOS", {-4.0f, 0.0f}, st), st);
      },
      Hex(0x0c1028));
  return c.ToImage();
}

Image Coin(glm::vec3 light, glm::vec3 dark, bool star) {
  const int n = 128;
  Canvas c(n, n);
  const glm::vec2 o(64.0f, 62.0f);
  // The same disc 4 pixels lower and darker shows below the face as the coin's thickness.
  c.Shape(
      {{0, 0}, {128, 128}}, [&](glm::vec2 p) { return Circle(p, o + glm::vec2(0, -4), 52.0f); }, dark * 0.5f);
  c.Paint({{0, 0}, {128, 128}}, [&](glm::vec2 p) {
    const glm::vec2 q = p - o;
    const float r = glm::length(q) / 52.0f;
    // Runs from 0 on the side away from the light to 1 at the upper left. The floor of 1 on the
    // length avoids dividing by zero at the centre, where the result is 0.5.
    const float lit =
        0.5f + 0.5f * glm::dot(q / std::max(glm::length(q), 1.0f), glm::normalize(glm::vec2(-0.6f, 0.8f)));
    // Rim and face are shaded in opposite directions: at full light the face takes 1.0 of the
    // light colour and the rim 0.3, so the rim reads as a raised bevel. The dark line mixed in
    // next covers the jump at 0.8.
    glm::vec3 col = glm::mix(dark, light, r > 0.8f ? 1.0f - lit * 0.7f : 0.35f + lit * 0.65f);
    col = glm::mix(col, dark * 0.7f, Fill(std::fabs(r - 0.8f) * 52.0f - 1.2f));
    return Pre(col, Fill(Circle(p, o, 52.0f)));
  });
  if (star) {
    c.Shape(
        {{0, 0}, {128, 128}},
        [&](glm::vec2 p) {
          // A five-point star: alternate radii around the centre.
          std::vector<glm::vec2> pts;
          for (int k = 0; k < 10; ++k) {
            // Starts at 90 degrees, so the first outer point faces straight up; steps of 36
            // degrees then alternate between radius 26 and 11.
            const float a = kPi * 0.5f + static_cast<float>(k) * kPi / 5.0f;
            const float rr = k % 2 ? 11.0f : 26.0f;
            pts.push_back(o + rr * glm::vec2(std::cos(a), std::sin(a)));
          }
          return Polygon(p, pts);
        },
        light);
  } else {
    c.Shape(
        {{0, 0}, {128, 128}},
        [&](glm::vec2 p) {
          const std::vector<glm::vec2> dia = {o + glm::vec2(0, 28), o + glm::vec2(22, 0), o + glm::vec2(0, -28),
                                              o + glm::vec2(-22, 0)};
          return Polygon(p, dia);
        },
        light);
  }
  // A glint.
  c.Glow(
      {{0, 0}, {128, 128}}, [&](glm::vec2 p) { return Circle(p, o + glm::vec2(-22, 26), 2.0f); }, glm::vec3(1.0f), 0.9f,
      5.0f);
  return c.ToImage();
}

Image TokenIcon() {
  const int n = 128;
  Canvas c(n, n);
  const glm::vec2 o = Mid(c);
  std::vector<glm::vec2> hex;
  for (int k = 0; k < 6; ++k) {
    // Corners at 30, 90, 150 degrees and so on, so the hexagon stands on a point.
    const float a = kPi / 6.0f + static_cast<float>(k) * kPi / 3.0f;
    hex.push_back(o + 54.0f * glm::vec2(std::cos(a), std::sin(a)));
  }
  c.Glow(
      {{0, 0}, {128, 128}}, [&](glm::vec2 p) { return Polygon(p, hex); }, Hex(0xff3ea5), 0.5f, 8.0f);
  c.Paint({{0, 0}, {128, 128}}, [&](glm::vec2 p) {
    const float d = Polygon(p, hex);
    const float t = p.y / n;
    glm::vec3 col = glm::mix(Hex(0x5a1a9a), Hex(0xff3ea5), t);
    col = glm::mix(col, Hex(0xffd0f0), Fill(std::fabs(d + 4.0f) - 1.5f));
    return Pre(col, Fill(d));
  });
  // A chevron.
  c.Shape(
      {{0, 0}, {128, 128}},
      [&](glm::vec2 p) {
        // The smaller of the two distances joins the strokes, which share the point (0, 14), and
        // subtracting 7 makes them 14 pixels thick with round ends.
        return std::min(Segment(p, o + glm::vec2(-22, -10), o + glm::vec2(0, 14)),
                        Segment(p, o + glm::vec2(0, 14), o + glm::vec2(22, -10))) -
               7.0f;
      },
      glm::vec3(1.0f));
  return c.ToImage();
}

Image Rays() {
  const int n = 256;
  Canvas c(n, n);
  const glm::vec2 o = Mid(c);
  c.Shade([&](glm::vec2 p) {
    const glm::vec2 q = p - o;
    const float r = glm::length(q) / 128.0f;
    const float a = std::atan2(q.y, q.x);
    // Fourteen rays. The angle term spans -7 to 7, and adding 14 keeps it positive because fmod
    // keeps the sign of its input. The count must stay whole, or the pattern would break where
    // atan2 jumps at the left.
    const float k = std::fabs(std::fmod(a / (2.0f * kPi) * 14.0f + 14.0f, 1.0f) - 0.5f) * 2.0f;  // 0 on a ray
    const float ray = Smooth(0.55f, 0.2f, k);
    // Leaves the centre empty and reaches zero at r = 1, so no ray is cut off by the canvas edge.
    const float fade = Smooth(0.15f, 0.35f, r) * (1.0f - Smooth(0.7f, 1.0f, r));
    return Pre(glm::vec3(1.0f), ray * fade);
  });
  return c.ToImage();
}

Image Roller() {
  const int w = 512, h = 184;
  Canvas c(w, h);
  const float slant = 34.0f;
  // A parallelogram whose upper edge is shifted 34 pixels left of its lower one.
  const std::vector<glm::vec2> shape = {{slant + 6, 8}, {w - 6.0f, 8}, {w - slant - 6, h - 8.0f}, {6, h - 8.0f}};
  c.Paint({{0, 0}, {512, 184}}, [&](glm::vec2 p) {
    return Pre(glm::vec3(0.0f), 0.5f * Halo(std::max(Polygon(p + glm::vec2(0, 5), shape), 0.0f), 6.0f));
  });
  c.Paint({{0, 0}, {512, 184}}, [&](glm::vec2 p) {
    const float d = Polygon(p, shape);
    if (Fill(d) <= 0.0f) return glm::vec4(0.0f);
    const float t = p.y / h;
    glm::vec3 col(glm::mix(0.62f, 0.95f, t));
    col = glm::mix(col, glm::vec3(1.0f), Smooth(0.55f, 0.58f, t) * 0.6f);
    // Speed stripes across the trailing end.
    const float stripe =
        Fill(std::fabs(std::fmod(p.x + p.y * 0.6f, 26.0f) - 13.0f) - 5.0f) * Smooth(140.0f, 40.0f, p.x);
    // The stripes are 10 pixels wide in every 26 along x and lean left going up, like the ends of
    // the shape. They are full strength up to x = 40 and gone by 140.
    col = glm::mix(col, glm::vec3(0.35f), stripe * 0.7f);
    col = glm::mix(col, glm::vec3(1.0f), Fill(std::fabs(d + 3.0f) - 1.5f));
    col = glm::mix(col, glm::vec3(0.1f), Fill(std::fabs(d + 0.6f) - 0.6f));
    return Pre(col, Fill(d));
  });
  return c.ToImage();
}

// Navy to violet, a low sun glow and a neon grid running to the horizon.
Image Backdrop() {
  const int w = 640, h = 360;
  Canvas c(w, h);
  const float horizon = h * 0.36f;
  c.Shade([&](glm::vec2 p) {
    const float t = p.y / h;
    glm::vec3 col = glm::mix(Hex(0x2a0f4a), Hex(0x070a22), Smooth(0.3f, 1.0f, t));
    // The glow is centred on the horizon line and spreads about 40 pixels both above and below it.
    col += Hex(0xff3ea5) * 0.35f * std::exp(-std::pow((p.y - horizon) / 40.0f, 2.0f));
    if (p.y < horizon) {
      // The floor: perspective lines converging on the middle, rows bunching toward the horizon.
      const float depth = (horizon - p.y) / horizon;  // 0 at the horizon, 1 at the bottom
      // Distance is the inverse of depth: 1 at the bottom edge, 2 halfway up the floor, and capped
      // at 50 so that it stays finite at the horizon.
      const float z = 1.0f / std::max(depth, 0.02f);
      const float x = (p.x - w * 0.5f) / (w * 0.5f) * z * 3.0f;
      // Lines stand at whole values of x, from -3 to 3 along the bottom edge. Dividing by the
      // change of x per pixel turns the distance to the nearest one into pixels, so lines keep
      // their thickness however far away they are.
      const float gx = std::fabs(x - std::round(x)) / std::max(z * 3.0f / (w * 0.5f), 1e-4f);
      // The same for the rows, which stand at every half unit of z. As z is horizon / (horizon -
      // p.y), it changes by z * z / horizon per pixel, and doubled z by twice that.
      const float gz = std::fabs(z * 2.0f - std::round(z * 2.0f)) / std::max(2.0f * z * z / horizon, 1e-4f);
      const float line = std::max(Fill(gx - 0.6f), Fill(gz - 0.6f));
      // The fade toward the horizon is needed because the rows draw closer than a pixel apart at
      // depths under about 0.12 and would merge into a solid band.
      col = glm::mix(Hex(0x0a0620), col, 0.4f) + Hex(0xd040ff) * line * 0.45f * Smooth(0.0f, 0.5f, depth);
    }
    // Faint vertical neon haze.
    col += Hex(0x38e6ff) * 0.05f * TiledFbm({p.x / 60.0f, 0.0f}, 21u);
    // Opaque throughout, with the added glows clamped to the displayable range.
    return glm::vec4(glm::clamp(col, 0.0f, 1.0f), 1.0f);
  });
  return c.ToImage();
}

Image Tick() {
  Canvas c(64, 64);
  const glm::vec2 a(14, 34), b(27, 19), d(51, 47);
  // The smaller distance joins both strokes at b. Drawn at 8 and then 5.5 pixels, it gives a white
  // mark with a 2.5-pixel dark outline.
  auto dist = [&](glm::vec2 p) { return std::min(Segment(p, a, b), Segment(p, b, d)); };
  c.Shape(
      {{0, 0}, {64, 64}}, [&](glm::vec2 p) { return dist(p) - 8.0f; }, glm::vec3(0.08f));
  c.Shape(
      {{0, 0}, {64, 64}}, [&](glm::vec2 p) { return dist(p) - 5.5f; }, glm::vec3(1.0f));
  return c.ToImage();
}

}  // namespace

// The entries hold functions, not images, so making the list draws nothing. The borders in the
// third column are wider than the rounded corner plus its margin: 30 against 22 + 1 for the panel,
// 40 against 30 + 4 for the button and 12 against 10 + 1 for the bars. Check them when changing a
// radius in those functions.
std::vector<SpriteArt> UiSprites() {
  return {
      {"panel", Panel, {30, 30, 30, 30}},
      {"button", Button, {40, 40, 40, 40}},
      {"dial", Dial, {}},
      {"dial_fill", DialFill, {}},
      {"needle", Needle, {}},
      {"glow", GlowSprite, {}},
      {"glow_line", GlowLine, {}},
      {"lamp", Lamp, {}},
      {"dot", Dot, {}},
      {"zone_launch", [] { return Zones(0.513f, 0.535f, 0.574f, 0.705f); }, {}},
      {"zone_race", [] { return Zones(0.662f, 0.704f, 0.738f, 0.78f); }, {}},
      {"cue_triangle", [] { return ZoneCueSprite(CueShape::Triangle); }, {}},
      {"cue_circle", [] { return ZoneCueSprite(CueShape::Circle); }, {}},
      {"cue_square", [] { return ZoneCueSprite(CueShape::Square); }, {}},
      {"pedal", Pedal, {}},
      {"bar_bg", [] { return Capsule(false); }, {12, 0, 12, 0}},
      {"bar_fill", [] { return Capsule(true); }, {12, 0, 12, 0}},
      {"icon_nitrous", NitrousIcon, {}},
      {"icon_silver", [] { return Coin(Hex(0xf4f6fa), Hex(0x6a7080), true); }, {}},
      {"icon_gold", [] { return Coin(Hex(0xffe27a), Hex(0xa86a10), true); }, {}},
      {"icon_token", TokenIcon, {}},
      {"rays", Rays, {}},
      {"roller", Roller, {}},
      {"backdrop", Backdrop, {}},
      {"tick", Tick, {}},
  };
}

// ---------------------------------------------------------------- car pictures

Image CarPicture(const CarShape& shape, const Rgba& rgba, bool police) {
  // The car is seen from the side with its nose to the right. At this scale the canvas holds z
  // from about -2.69 to 2.69 and heights up to about 1.42 above the ground; whatever reaches
  // further is cut off.
  const int w = 420, h = 120;
  const float ppm = 78.0f;  // one scale for every car, so sizes compare
  const float ground = 9.0f;
  Canvas c(w, h);
  const carmesh::CarProfile prof(shape);
  const glm::vec3 paint(rgba.r, rgba.g, rgba.b);
  auto px = [&](float z) { return w * 0.5f + z * ppm; };
  auto py = [&](float y) { return ground + y * ppm; };
  // The inverse of px, for going from a column back to a place on the car.
  auto zOf = [&](float x) { return (x - w * 0.5f) / ppm; };

  // Per column: the body's top and bottom, the glass band.
  std::vector<float> top(static_cast<size_t>(w)), bottom(static_cast<size_t>(w)), slopeT(static_cast<size_t>(w)),
      slopeB(static_cast<size_t>(w)), belt(static_cast<size_t>(w)), gTop(static_cast<size_t>(w), -1.0f),
      gBot(static_cast<size_t>(w), -1.0f);
  // Each window is a range along the car, from x to y.
  const std::vector<glm::vec2> windows = prof.SideWindows();
  glm::vec2 sec[carmesh::CarProfile::kSectionPoints];
  for (int x = 0; x < w; ++x) {
    // Samples the middle of the column and clamps to the car's length, so columns beyond either
    // end repeat the end's values; the body's own limits x0 and x1 cut those off later.
    const float z = std::clamp(zOf(static_cast<float>(x) + 0.5f), prof.tailZ(), prof.noseZ());
    const float e = 0.5f / ppm;
    // Half a pixel to either side for the slope, one-sided at the nose and tail where the profile
    // stops.
    const float zl = std::max(z - e, prof.tailZ()), zr = std::min(z + e, prof.noseZ());
    top[static_cast<size_t>(x)] = py(prof.Top(z));
    bottom[static_cast<size_t>(x)] = py(prof.Bottom(z));
    slopeT[static_cast<size_t>(x)] = (prof.Top(zr) - prof.Top(zl)) / std::max(zr - zl, 1e-4f);
    slopeB[static_cast<size_t>(x)] = (prof.Bottom(zr) - prof.Bottom(zl)) / std::max(zr - zl, 1e-4f);
    belt[static_cast<size_t>(x)] = py(prof.Belt(z));
    for (const glm::vec2& win : windows)
      if (z >= win.x && z <= win.y) {
        prof.Section(z, sec);
        // The glass lies between section points 5 and 6, drawn in by about 2.3 pixels below and
        // 1.6 above to leave a frame. Columns without a window keep -1, which the body paint reads
        // as no glass.
        gBot[static_cast<size_t>(x)] = py(sec[5].y + 0.03f);
        gTop[static_cast<size_t>(x)] = py(sec[6].y - 0.02f);
      }
  }
  const float x0 = px(prof.tailZ()), x1 = px(prof.noseZ());

  // Shadow on the ground.
  c.Paint({{0, 0}, {static_cast<float>(w), 40.0f}}, [&](glm::vec2 p) {
    const glm::vec2 q((p.x - w * 0.5f) / ((x1 - x0) * 0.55f), (p.y - ground) / 6.0f);
    // The fourth power along the car keeps the shadow even for most of its length and drops it
    // quickly at the ends.
    const float t = q.x * q.x * q.x * q.x + q.y * q.y;
    // At the cutoff of 2.5 the alpha is already below 0.004, so stopping there leaves no visible
    // edge.
    return Pre(glm::vec3(0.0f), t < 2.5f ? 0.55f * std::exp(-t * 2.0f) : 0.0f);
  });
  // Wheels behind the body.
  const float r = shape.wheelSize * ppm;
  const float rim = r * prof.rimShare();
  for (float zw : {prof.frontWheelZ(), prof.rearWheelZ()}) {
    // The wheel's centre is one radius above the ground, so the tyre just touches it.
    const glm::vec2 o(px(zw), py(shape.wheelSize));
    c.Paint(Rect::Around(o, glm::vec2(r + 2.0f)), [&](glm::vec2 p) {
      const glm::vec2 q = p - o;
      const float d = glm::length(q);
      glm::vec3 col = Hex(0x141418);
      if (d < rim) {
        const float a = std::atan2(q.y, q.x);
        // Five spokes: k is the distance from the nearest spoke's middle as a share of the step
        // between spokes, from 0 to 0.5.
        const float k = std::fabs(Mod(a / (2.0f * kPi) * 5.0f, 1.0f) - 0.5f);
        // Multiplying by the arc length of a step at this radius gives pixels, so a spoke keeps
        // the same width from hub to rim instead of widening like a wedge.
        const float spoke = Fill((k * (2.0f * kPi / 5.0f) * d - rim * 0.13f));
        col = glm::mix(Hex(0x2a2c34), Hex(0xd0d4de) * (0.8f + 0.2f * q.y / rim),
                       std::max(spoke, Smooth(rim - 3.0f, rim - 2.0f, d)));
        // The hub cap goes on after the spokes to cover the place where they meet.
        col = glm::mix(col, Hex(0x202228), 1.0f - Smooth(rim * 0.22f, rim * 0.26f, d));
      }
      col = glm::mix(col, Hex(0x3a3c44), Fill(std::fabs(d - (r - 1.5f)) - 0.8f) * 0.8f);
      return Pre(col, Fill(d - r));
    });
  }
  // The wing behind the body's line.
  if (prof.wingChord() > 0.0f) {
    const float wz = px(prof.wingZ()), wy = py(prof.wingY());
    const float half = prof.wingChord() * ppm * 0.5f;
    c.Shape(
        {{wz - half - 2, wy - 6}, {wz + half + 2, wy + 4}},
        [&](glm::vec2 p) {
          return RoundBox(p, {wz, wy - 1.5f}, {half, 2.2f}, 1.5f);
        },
        paint * 0.85f);
    // The strut runs from the body's top line below the wing up to the wing; its foot is then
    // overlapped by the body, which is painted later.
    const float deck = py(prof.Top(prof.wingZ()));
    c.Shape(
        {{wz - 4, deck - 2}, {wz + 4, wy}},
        [&](glm::vec2 p) {
          return Segment(p, {wz, deck}, {wz + 1, wy - 2}) - 1.6f;
        },
        Hex(0x222430));
  }
  // The body.
  c.Paint({{x0 - 2, 0}, {x1 + 2, static_cast<float>(h)}}, [&](glm::vec2 p) {
    // The painted area reaches 2 pixels past the car and could leave the canvas, while the column
    // tables hold exactly w entries.
    const int x = std::clamp(static_cast<int>(p.x), 0, w - 1);
    const size_t i = static_cast<size_t>(x);
    // A vertical gap overstates the distance to a sloping edge. Dividing by the slope's length
    // corrects it, so steep and flat outlines are equally sharp: at slope 0.75 the divisor is
    // 1.25, and a gap of 5 pixels counts as 4.
    const float dt = (p.y - top[i]) / std::sqrt(1.0f + slopeT[i] * slopeT[i]);
    const float db = (bottom[i] - p.y) / std::sqrt(1.0f + slopeB[i] * slopeB[i]);
    // The largest of the four distances keeps only what is below the top, above the bottom and
    // between the ends.
    const float d = std::max({dt, db, x0 - p.x, p.x - x1});
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    // Runs from 0 at the sill to 1 at the beltline and stays 1 above it; the divisor is at least
    // one pixel in case the two lines meet.
    const float up = Saturate((p.y - bottom[i]) / std::max(belt[i] - bottom[i], 1.0f));
    glm::vec3 col = paint * glm::mix(0.55f, 1.0f, Smooth(0.0f, 0.8f, up));
    // The white door panel replaces the paint before the highlight and crease are added, so both
    // run across it as on the rest of the body.
    if (police && p.x > px(-0.7f) && p.x < px(0.9f) && p.y < belt[i]) col = glm::vec3(0.92f) * glm::mix(0.6f, 1.0f, up);
    // Highlight under the shoulder, crease on the beltline.
    const float hl = Saturate(1.0f - std::fabs(p.y - (belt[i] - 5.0f)) / 5.0f);
    // Brightest 5 pixels below the beltline and gone 5 pixels to either side, so it ends where the
    // crease begins.
    col += glm::vec3(0.22f) * hl * hl;
    col = glm::mix(col, col * 0.55f, Fill(std::fabs(p.y - belt[i]) - 0.6f));
    // Glass.
    if (gTop[i] > 0.0f) {
      const float g = Fill(std::max(p.y - gTop[i], gBot[i] - p.y));
      const float streak = Fill(std::fabs(Mod(p.x - p.y * 1.2f, 70.0f) - 35.0f) - 6.0f) * 0.35f;
      // Mixed in after the crease, so the glass hides it where they overlap. The diagonal
      // reflections repeat every 70 pixels.
      col = glm::mix(col, glm::mix(Hex(0x0c1024), Hex(0x4a5a8a), streak + 0.2f * Saturate((p.y - gBot[i]) / 20.0f)), g);
    }
    // Edge line.
    col = glm::mix(col, col * 0.4f, Fill(std::fabs(d + 0.8f) - 0.6f));
    return Pre(col, cover);
  });
  // Lamps.
  const float noseTop = py(std::min(prof.Belt(prof.noseZ() - 0.02f), prof.Top(prof.noseZ() - 0.02f)));
  // The headlamp hangs from the lower of the beltline and the top line just behind the nose, so on
  // a low nose it does not stick out above the bonnet.
  c.Shape(
      {{x1 - 14, noseTop - 10}, {x1 + 2, noseTop + 2}},
      [&](glm::vec2 p) {
        return RoundBox(p, {x1 - 5.0f, noseTop - 5.0f}, {4.5f, 2.6f}, 1.5f);
      },
      Hex(0xeaf4ff));
  const float tailTop = py(prof.Belt(prof.tailZ() + 0.02f));
  c.Shape(
      {{x0 - 2, tailTop - 10}, {x0 + 12, tailTop + 2}},
      [&](glm::vec2 p) {
        return RoundBox(p, {x0 + 4.0f, tailTop - 5.5f}, {4.0f, 2.8f}, 1.2f);
      },
      Hex(0xff2a3a));
  // The light bar rests on the roof: its centre is 3 pixels up, which is also its half height. The
  // red half lies toward the tail and the blue toward the nose, meeting at the roof point.
  if (police) {
    const glm::vec3 roof = carmesh::RoofTop(shape);
    const glm::vec2 o(px(roof.z), py(roof.y) + 3.0f);
    c.Shape(
        Rect::Around(o, {18, 6}),
        [&](glm::vec2 p) {
          return RoundBox(p, o - glm::vec2(9, 0), {9, 3}, 1.5f);
        },
        Hex(0xff1e2e));
    c.Shape(
        Rect::Around(o, {18, 6}),
        [&](glm::vec2 p) {
          return RoundBox(p, o + glm::vec2(9, 0), {9, 3}, 1.5f);
        },
        Hex(0x1e5cff));
  }
  return c.ToImage();
}

}  // namespace zr::assetgen

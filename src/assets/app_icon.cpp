#include "assets/app_icon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/math_constants.h"
#include "assets/menu_paint.h"

namespace zr::assetgen {
namespace {

using namespace raster;
using namespace menupaint;

// The meter's zone colours, as the race screen shows them.
constexpr glm::vec3 kEarly = Hex(0xffb800);
constexpr glm::vec3 kPerfect = Hex(0x1aff59);
constexpr glm::vec3 kLate = Hex(0xff1f29);

// The art is laid out on a 512-unit square, y up; each size maps it onto its own pixels.
constexpr float kUnits = 512.0f;
constexpr glm::vec2 kDial{256.0f, 284.0f};
constexpr float kDialRadius = 170.0f;
constexpr float kBandRadius = 134.0f;
constexpr float kBandHalf = 17.0f;
// The meter sweeps clockwise from lower left to lower right, leaving the bottom open for the car.
constexpr float kSweepStart = 1.25f * kPi;
constexpr float kSweep = 1.5f * kPi;
constexpr float kNeedleAt = 0.79f;

float SweepAngle(float t) { return kSweepStart - kSweep * t; }
glm::vec2 OnDial(float t, float r) { return kDial + r * glm::vec2(std::cos(SweepAngle(t)), std::sin(SweepAngle(t))); }

// Where along the sweep (0..1) a point lies; outside the sweep gives a value outside 0..1.
float SweepOf(glm::vec2 q) {
  const glm::vec2 d = q - kDial;
  float a = std::atan2(d.y, d.x);
  float t = (kSweepStart - a) / kSweep;
  while (t < -0.1667f) t += 2.0f * kPi / kSweep;
  while (t > 1.1667f) t -= 2.0f * kPi / kSweep;
  return t;
}

glm::vec3 ZoneColour(float t) {
  if (t < 0.56f) return Hex(0x4a5590);
  if (t < 0.72f) return kEarly;
  if (t < 0.87f) return kPerfect;
  return kLate;
}

// The backdrop: a rounded square, navy below to violet above, a pink city glow low down and a
// thin cyan rim.
void Backdrop(Canvas& c, float k) {
  const Field f(All(c), [&](glm::vec2 p) {
    return k * RoundBox(p / k, glm::vec2(kUnits * 0.5f), glm::vec2(226.0f), 104.0f);
  });
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const glm::vec2 q = p / k;
    glm::vec3 col = glm::mix(Hex(0x070a22), Hex(0x2a0f4a), Smooth(40.0f, 470.0f, q.y));
    col += kPink * 0.32f * std::exp(-std::pow((q.y - 96.0f) / 46.0f, 2.0f));
    col = glm::mix(col, kCyan, 0.85f * Fill(std::fabs(d + 4.0f * k + 1.0f) - std::max(1.0f, 3.0f * k)));
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.5f) - 0.5f));
    return Pre(col, cover);
  });
}

// The dial: dark glass in a chrome bezel, the zone band with its glow, and the ticks.
void Dial(Canvas& c, float k, bool fine) {
  const Rect around = Rect::Around(kDial * k, glm::vec2((kDialRadius + 20.0f) * k));
  const Field face(around, [&](glm::vec2 p) { return k * Circle(p / k, kDial, kDialRadius); });
  c.Paint(around, [&](glm::vec2 p) {
    const float d = face(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const glm::vec2 q = p / k;
    const float r = glm::length(q - kDial) / kDialRadius;
    glm::vec3 col = glm::mix(Hex(0x1b2352), Hex(0x060818), Smooth(0.0f, 0.95f, r));
    col += Hex(0x3a1a5a) * 0.3f * std::exp(-std::pow((r - 0.5f) / 0.2f, 2.0f));
    // The bezel: lit from above, dark below, a hairline either side.
    const float bezel = Fill(std::fabs(d + 7.0f * k) - 7.0f * k);
    const glm::vec3 chrome = glm::mix(Hex(0x30344a), Hex(0xf0f4ff), Smooth(kDial.y - kDialRadius, kDial.y + kDialRadius, q.y));
    col = glm::mix(col, chrome, bezel);
    if (fine) {
      col = glm::mix(col, kInk, Fill(std::fabs(d + 14.5f * k) - 0.6f));
      col = glm::mix(col, kInk, Fill(std::fabs(d + 0.5f) - 0.5f));
    }
    return Pre(col, cover);
  });

  // The band: unlit blue on the low revs, then the three zones, rounded at both ends.
  const auto band = [&](glm::vec2 p) {
    const glm::vec2 q = p / k;
    const float t = SweepOf(q);
    const float ring = std::fabs(glm::length(q - kDial) - kBandRadius) - kBandHalf;
    if (t >= 0.0f && t <= 1.0f) return k * ring;
    const float end = std::min(Circle(q, OnDial(0.0f, kBandRadius), kBandHalf), Circle(q, OnDial(1.0f, kBandRadius), kBandHalf));
    return k * end;
  };
  const Field bandField(around, band);
  const auto zoneBand = [&](glm::vec2 p) {
    const float t = SweepOf(p / k);
    return t >= 0.56f && t <= 1.05f ? bandField(p) : 1e9f;
  };
  const Field zones(around, zoneBand);
  c.Glow(around, zones, kPerfect * 0.6f + kEarly * 0.2f, 0.45f, 16.0f * k);
  c.Paint(around, [&](glm::vec2 p) {
    const float d = bandField(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float t = std::clamp(SweepOf(p / k), 0.0f, 1.0f);
    glm::vec3 col = ZoneColour(t);
    // A brighter inner edge reads as lit glass.
    col = glm::mix(col, glm::min(col + 0.45f, glm::vec3(1.0f)), Fill(std::fabs(d + kBandHalf * k * 0.5f) - 2.0f * k) * 0.6f);
    if (fine) col = glm::mix(col, kInk, Fill(std::fabs(d + 0.5f) - 0.5f));
    return Pre(col, cover);
  });
  if (!fine) return;
  // Zone borders, so the zones stay apart without their colours.
  for (float t : {0.56f, 0.72f, 0.87f}) {
    const glm::vec2 a = OnDial(t, kBandRadius - kBandHalf - 1.0f), b = OnDial(t, kBandRadius + kBandHalf + 1.0f);
    c.Shape(around, [&](glm::vec2 p) { return k * Segment(p / k, a, b) - std::max(0.6f, 2.5f * k); }, kInk, 0.9f);
  }

  // Ticks inside the band, every eighth of the sweep.
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8.0f;
    const glm::vec2 a = OnDial(t, kBandRadius - kBandHalf - 30.0f), b = OnDial(t, kBandRadius - kBandHalf - 10.0f);
    c.Shape(around, [&](glm::vec2 p) { return k * (Segment(p / k, a, b) - 5.0f); }, Hex(0xdfe6ff), 0.9f);
  }
}

// The needle at the perfect zone: a tapered hot-pink blade with a glow, and a chrome hub.
void Needle(Canvas& c, float k, bool fine) {
  const glm::vec2 dir(std::cos(SweepAngle(kNeedleAt)), std::sin(SweepAngle(kNeedleAt)));
  const glm::vec2 tail = kDial - dir * 30.0f, tip = kDial + dir * (kBandRadius + 6.0f);
  const Rect around = Rect::Around(kDial * k, glm::vec2((kDialRadius + 10.0f) * k));
  const Field blade(around, [&](glm::vec2 p) {
    const glm::vec2 q = p / k;
    const glm::vec2 pa = q - tail, ba = tip - tail;
    const float h = Saturate(glm::dot(pa, ba) / glm::dot(ba, ba));
    return k * (glm::length(pa - ba * h) - glm::mix(14.0f, fine ? 4.5f : 7.0f, h));
  });
  c.Glow(around, blade, kPink, 0.75f, 14.0f * k);
  c.Paint(around, [&](glm::vec2 p) {
    const float d = blade(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float along = Saturate(glm::dot(p / k - tail, tip - tail) / glm::dot(tip - tail, tip - tail));
    glm::vec3 col = glm::mix(Hex(0xff2f8a), Hex(0xffe0f2), Smooth(0.55f, 1.0f, along));
    if (fine) col = glm::mix(col, kInk, Fill(std::fabs(d + 0.5f) - 0.5f));
    return Pre(col, cover);
  });
  Solid(c, [&](glm::vec2 p) { return k * Circle(p / k, kDial, 27.0f); }, Hex(0x5a5f78), Hex(0xf0f4ff), Hex(0xffffff),
        (kDial.y - 27.0f) * k, (kDial.y + 27.0f) * k, std::max(0.6f, 1.6f * k));
  if (fine) c.Shape(around, [&](glm::vec2 p) { return k * Circle(p / k, kDial, 10.0f); }, Hex(0x16181f));
}

// The car: a low wedge in profile, nose to the right, across the open bottom of the dial, with
// speed streaks behind it.
void Car(Canvas& c, float k, bool fine) {
  static constexpr std::array<glm::vec2, 11> kBody = {{{90.0f, 100.0f},
                                                       {92.0f, 140.0f},
                                                       {118.0f, 148.0f},
                                                       {182.0f, 156.0f},
                                                       {234.0f, 184.0f},
                                                       {292.0f, 186.0f},
                                                       {344.0f, 158.0f},
                                                       {420.0f, 140.0f},
                                                       {442.0f, 124.0f},
                                                       {444.0f, 106.0f},
                                                       {434.0f, 98.0f}}};
  static constexpr std::array<glm::vec2, 4> kGlass = {{{198.0f, 158.0f}, {238.0f, 178.0f}, {288.0f, 179.0f}, {328.0f, 158.0f}}};
  constexpr glm::vec2 kRear{160.0f, 104.0f}, kFront{364.0f, 104.0f};
  constexpr float kWheel = 31.0f;
  const Rect all = All(c);

  // Speed streaks in cyan.
  static constexpr std::array<glm::vec4, 3> kStreaks = {{{62.0f, 122.0f, 82.0f, 122.0f},
                                                         {48.0f, 142.0f, 80.0f, 142.0f},
                                                         {66.0f, 162.0f, 84.0f, 162.0f}}};
  for (const glm::vec4& s : kStreaks) {
    const Field streak(all, [&](glm::vec2 p) { return k * (Segment(p / k, {s.x, s.y}, {s.z, s.w}) - 4.0f); });
    c.Glow(all, streak, kCyan, 0.5f, 8.0f * k);
    c.Shape(all, streak, Hex(0xbff8ff));
  }
  // Its shadow on the road.
  c.Shape(all, [&](glm::vec2 p) { return k * (Segment(p / k, {110.0f, 80.0f}, {420.0f, 80.0f}) - 8.0f); }, kInk, 0.7f,
          std::max(1.0f, 10.0f * k));

  const auto body = [&](glm::vec2 p) {
    const glm::vec2 q = p / k;
    float shell = Polygon(q, kBody.data(), static_cast<int>(kBody.size()));
    // The rear wing on its strut.
    shell = Union(shell, RoundBox(q, {110.0f, 164.0f}, {26.0f, 5.5f}, 3.0f));
    shell = Union(shell, Segment(q, {116.0f, 146.0f}, {116.0f, 162.0f}) - 4.0f);
    return k * Cut(Cut(shell, Circle(q, kRear, kWheel + 7.0f)), Circle(q, kFront, kWheel + 7.0f));
  };
  const Field bodyField(all, body);
  c.Glow(all, bodyField, kPink, 0.35f, 12.0f * k);
  Solid(c, bodyField, Hex(0x7a1060), Hex(0xff4fb0), Hex(0xffc0e6), 96.0f * k, 200.0f * k, std::max(0.6f, 2.0f * k));
  // The shoulder line and the windows.
  if (fine)
    c.Shape(all, [&](glm::vec2 p) { return k * (Segment(p / k, {110.0f, 132.0f}, {424.0f, 126.0f}) - 2.5f); }, Hex(0xffd6ee),
            0.8f);
  const Field glass(all, [&](glm::vec2 p) { return k * Polygon(p / k, kGlass.data(), static_cast<int>(kGlass.size())); });
  c.Paint(all, [&](glm::vec2 p) {
    const float d = glass(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const glm::vec2 q = p / k;
    glm::vec3 col = glm::mix(Hex(0x0c1028), Hex(0x1d3a78), Smooth(160.0f, 190.0f, q.y));
    // A streak of the city's light across the glass.
    col = glm::mix(col, kCyan, 0.55f * Fill(std::fabs(q.x - 262.0f + (q.y - 160.0f) * 0.9f) - 7.0f, 2.0f));
    return Pre(col, cover);
  });
  // Headlight and tail light.
  c.Glow(all, [&](glm::vec2 p) { return k * Circle(p / k, {438.0f, 124.0f}, 6.0f); }, Hex(0xe8fbff), 0.9f, 18.0f * k);
  c.Shape(all, [&](glm::vec2 p) { return k * RoundBox(p / k, {434.0f, 124.0f}, {8.0f, 5.0f}, 3.0f); }, Hex(0xf4fdff));
  c.Shape(all, [&](glm::vec2 p) { return k * RoundBox(p / k, {96.0f, 130.0f}, {6.0f, 6.0f}, 2.0f); }, kLate);

  // The wheels: tyre, chrome rim, dark hub.
  for (glm::vec2 w : {kRear, kFront}) {
    c.Shape(all, [&](glm::vec2 p) { return k * Circle(p / k, w, kWheel); }, Hex(0x0b0c14));
    Solid(c, [&](glm::vec2 p) { return k * Circle(p / k, w, 17.0f); }, Hex(0x5a5f78), Hex(0xe8ecf8), Hex(0xffffff),
          (w.y - 17.0f) * k, (w.y + 17.0f) * k, std::max(0.5f, 1.2f * k));
    if (fine) c.Shape(all, [&](glm::vec2 p) { return k * Circle(p / k, w, 6.0f); }, Hex(0x16181f));
  }
}

}  // namespace

Image PaintAppIcon(int size) {
  size = std::clamp(size, 16, 1024);
  const float k = static_cast<float>(size) / kUnits;
  Canvas c(size, size);
  Backdrop(c, k);
  // Below this the hairlines and small parts only blur the big shapes.
  const bool fine = size >= 96;
  Dial(c, k, fine);
  Needle(c, k, fine);
  Car(c, k, fine);
  return c.ToImage(0);
}

}  // namespace zr::assetgen

// The painting helpers the menu sprites share: the night-neon palette, line art in light, solid
// chrome shapes, rim-lit figures for the character busts, and round glass icon buttons.
#pragma once
#include <algorithm>
#include <cmath>

#include "assets/raster.h"

namespace zr::assetgen::menupaint {

using namespace raster;

constexpr glm::vec3 kNavy = Hex(0x0a0d26);
constexpr glm::vec3 kInk = Hex(0x05060f);
constexpr glm::vec3 kViolet = Hex(0x2a1450);
constexpr glm::vec3 kPink = Hex(0xff3ea5);
constexpr glm::vec3 kCyan = Hex(0x38e6ff);
constexpr glm::vec3 kGreen = Hex(0x1aff6a);
constexpr glm::vec3 kGold = Hex(0xffc640);
constexpr glm::vec3 kWhite = glm::vec3(1.0f);

inline glm::vec2 Mid(const Canvas& c) { return c.size() * 0.5f; }
inline Rect All(const Canvas& c) { return {{0.0f, 0.0f}, c.size()}; }

inline glm::vec2 Rot(glm::vec2 p, float a) {
  const float cs = std::cos(a), sn = std::sin(a);
  return {cs * p.x - sn * p.y, sn * p.x + cs * p.y};
}
inline float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 r) {
  // Close enough to a true distance for these proportions.
  const glm::vec2 q = (p - c) / r;
  return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }
inline float Ring(float d, float halfWidth) { return std::fabs(d) - halfWidth; }

// Neon line art: a dark keyline for contrast on any backdrop, a coloured halo, a white core.
template <class D>
void Neon(Canvas& c, const D& dist, glm::vec3 glow, float strength = 0.6f, float radius = 7.0f, float keyline = 2.5f,
          glm::vec3 core = kWhite) {
  const Field f(All(c), dist);
  c.Glow(All(c), f, glow, strength, radius);
  c.Shape(All(c), [&](glm::vec2 p) { return f(p) - keyline; }, kInk, 0.8f);
  c.Shape(All(c), f, core);
}

// A filled shape with a vertical gradient, a bright rim and a dark outer hairline.
template <class D>
void Solid(Canvas& c, const D& dist, glm::vec3 bottom, glm::vec3 top, glm::vec3 rim, float y0, float y1,
           float rimWidth = 1.6f) {
  const Field f(All(c), dist);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 col = glm::mix(bottom, top, Smooth(y0, y1, p.y));
    col = glm::mix(col, rim, Fill(std::fabs(d + rimWidth + 1.2f) - rimWidth));
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.5f) - 0.5f));
    return Pre(col, cover);
  });
}

// A dark glass disc with a neon rim, for the icon drawn on it.
inline void Disc(Canvas& c, glm::vec3 rim) {
  const glm::vec2 o = Mid(c);
  const float r = c.size().x * 0.5f - 9.0f;
  const Field f(All(c), [&](glm::vec2 p) { return Circle(p, o, r); });
  c.Glow(All(c), f, rim, 0.5f, 5.0f);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 col = glm::mix(kNavy, Hex(0x241552), Smooth(o.y - r, o.y + r, p.y));
    col += glm::vec3(0.06f, 0.06f, 0.1f) * Smooth(o.y + 2.0f, o.y + 6.0f, p.y) * 0.8f;
    col = glm::mix(col, rim, Fill(std::fabs(d + 2.5f) - 1.6f));
    col = glm::mix(col, kInk, Fill(std::fabs(d + 0.4f) - 0.4f));
    return Pre(col, cover);
  });
}

template <class D>
Image RoundIcon(glm::vec3 rim, const D& art, glm::vec3 core = kWhite) {
  Canvas c(96, 96);
  Disc(c, rim);
  const Field f(All(c), art);
  c.Glow(All(c), f, rim, 0.4f, 4.0f);
  c.Shape(All(c), f, core);
  return c.ToImage();
}

// One character: a bust in silhouette against a panel of their colour, rim-lit in it, with the
// features that tell them apart drawn in light.
struct Look {
  glm::vec3 accent;
  glm::vec3 backdrop;
};

// A dark shape rim-lit in the accent from the upper right.
template <class D>
void Figure(Canvas& c, const D& dist, const Look& look, glm::vec3 base, float rim = 1.0f) {
  const Field f(All(c), dist);
  c.Paint(All(c), [&](glm::vec2 p) {
    const float d = f(p);
    const float cover = Fill(d);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const float e = 1.5f;
    const glm::vec2 g(f(p + glm::vec2(e, 0.0f)) - f(p - glm::vec2(e, 0.0f)),
                      f(p + glm::vec2(0.0f, e)) - f(p - glm::vec2(0.0f, e)));
    const float lit = glm::length(g) > 1e-4f ? Saturate(glm::dot(glm::normalize(g), glm::normalize(glm::vec2(0.7f, 0.7f)))) : 0.0f;
    glm::vec3 col = base;
    // A band of light just inside the edge, strongest on the side facing the light.
    const float band = Saturate(1.0f + d / 7.0f);
    col = glm::mix(col, look.accent, rim * band * band * (0.3f + 0.7f * lit));
    col = glm::mix(col, glm::min(look.accent + 0.5f, glm::vec3(1.0f)), rim * Fill(std::fabs(d + 1.2f) - 0.6f) * lit);
    return Pre(col, cover);
  });
}

template <class D>
void LightLine(Canvas& c, const D& dist, glm::vec3 col, float strength = 0.7f) {
  const Field f(All(c), dist);
  c.Glow(All(c), f, col, strength, 5.0f);
  c.Shape(All(c), f, glm::min(col + 0.45f, glm::vec3(1.0f)));
}

constexpr glm::vec3 kSkin = Hex(0x2a2f56);
constexpr glm::vec3 kHair = Hex(0x0b0c1c);
constexpr glm::vec3 kCloth = Hex(0x161a3c);

inline float Shoulders(glm::vec2 p, float width) {
  return Union(RoundBox(p, {128.0f, 10.0f}, {width, 52.0f}, 46.0f), Box(p, {128.0f, 0.0f}, {width, 12.0f}));
}
inline float Neck(glm::vec2 p) { return RoundBox(p, {128.0f, 72.0f}, {19.0f, 26.0f}, 6.0f); }

}  // namespace zr::assetgen::menupaint

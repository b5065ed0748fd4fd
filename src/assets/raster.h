// A small software painter for the procedural textures and sprites: a premultiplied float canvas
// (y up, pixel centres at +0.5), signed-distance shapes with anti-aliased edges, glows,
// gradients and seeded noise, turned into the device layer's Image at the end.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/image.h"

namespace zr::raster {

// ---------------------------------------------------------------- colour

// sRGB-ish hex (0xRRGGBB) as a 0..1 colour.
constexpr glm::vec3 Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f};
}

// A straight colour with coverage, premultiplied for compositing.
inline glm::vec4 Pre(glm::vec3 rgb, float a) { return {rgb * a, a}; }
// A colour at full coverage, each channel kept within 0..1.
inline glm::vec4 Opaque(glm::vec3 rgb) { return {glm::clamp(rgb, 0.0f, 1.0f), 1.0f}; }
inline glm::vec4 Over(glm::vec4 dst, glm::vec4 src) { return src + dst * (1.0f - src.a); }
// Additive light (glows), kept within full coverage.
inline glm::vec4 Add(glm::vec4 dst, glm::vec3 rgb, float a) {
  glm::vec4 r = dst + glm::vec4(rgb * a, a);
  r.a = std::min(r.a, 1.0f);
  return r;
}

// x mod m, non-negative for m > 0 (cheaper than fmod).
inline float Mod(float x, float m) { return x - m * std::floor(x / m); }
inline float Saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline float Smooth(float e0, float e1, float x) {
  const float t = Saturate((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
// Coverage of a shape at signed distance `d` (negative inside), edge `aa` pixels wide.
inline float Fill(float d, float aa = 1.0f) { return Saturate(0.5f - d / aa); }
// A soft glow falling off outside the shape over `radius`.
inline float Halo(float d, float radius) {
  const float t = std::max(d, 0.0f) / radius;
  return std::exp(-t * t * 2.5f);
}

// ---------------------------------------------------------------- distances

inline float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
inline float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
  const glm::vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) { return Box(p, c, half - glm::vec2(r)) - r; }
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = Saturate(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f));
  return glm::length(pa - ba * h);
}
// Signed distance to a simple polygon (any winding).
float Polygon(glm::vec2 p, const glm::vec2* points, int count);
inline float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
  return Polygon(p, points.data(), static_cast<int>(points.size()));
}

// ---------------------------------------------------------------- noise

uint32_t Hash(uint32_t x);
inline uint32_t Hash(uint32_t a, uint32_t b) { return Hash(a ^ (Hash(b) + 0x9e3779b9u + (a << 6) + (a >> 2))); }
inline uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) { return Hash(Hash(a, b), c); }
// 0..1 from a hash.
inline float Unit(uint32_t h) { return static_cast<float>(h & 0xffffffu) / 16777216.0f; }
inline float Rand(uint32_t seed, int a, int b = 0) {
  return Unit(Hash(seed, static_cast<uint32_t>(a), static_cast<uint32_t>(b)));
}
// Smooth value noise, 0..1; `period` > 0 tiles it in x with that many cells.
float Noise(glm::vec2 p, uint32_t seed, int period = 0);
// Five-octave fractal noise, 0..1, read from a precomputed tile (fast; repeats every 8 units).
// Seeds shift the lookup, so different seeds give unrelated patterns.
float TiledFbm(glm::vec2 p, uint32_t seed = 0);

// A deterministic sequence of 0..1 values.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(Hash(seed) | 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return Unit(state_);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
  int Int(int lo, int hiInclusive) {
    return lo + std::min(static_cast<int>(Next() * static_cast<float>(hiInclusive - lo + 1)), hiInclusive - lo);
  }

 private:
  uint32_t state_;
};

// ---------------------------------------------------------------- canvas

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  static Rect Around(glm::vec2 c, glm::vec2 half) { return {c - half, c + half}; }
  Rect Grow(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }
};

// Runs row(y) for y0..y1 on several threads; row must only touch its own row's data.
void ParallelRows(int y0, int y1, const std::function<void(int)>& row);
// Keeps painting on the calling thread (for the workers of a pool that already runs one picture
// per thread, where splitting rows further only costs).
void PaintOnThisThreadOnly(bool on);

class Canvas {
 public:
  Canvas(int width, int height, glm::vec4 fill = glm::vec4(0.0f))
      : width_(width), height_(height), px_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Row 0 is the bottom.
  glm::vec4& At(int x, int y) {
    return px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }
  const glm::vec4& At(int x, int y) const {
    return px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }

  // Sets every pixel to shade(centre). Shading functions must be pure: big areas are shaded on
  // several threads.
  template <class F>
  void Shade(F&& shade) {
    Rows(0, height_, 0, width_, [&](int y) {
      for (int x = 0; x < width_; ++x)
        At(x, y) = shade(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    });
  }
  // Composites paint(centre) (premultiplied) over the pixels inside `bounds`.
  template <class F>
  void Paint(const Rect& bounds, F&& paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.min.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.max.x)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.max.y)));
    Rows(y0, y1, x0, x1, [&](int y) {
      for (int x = x0; x < x1; ++x) {
        const glm::vec4 c = paint(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        if (c.a > 0.0f || c.r > 0.0f || c.g > 0.0f || c.b > 0.0f) At(x, y) = Over(At(x, y), c);
      }
    });
  }
  // A shape given by its distance function, filled with a flat colour.
  template <class D>
  void Shape(const Rect& bounds, D&& distance, glm::vec3 rgb, float alpha = 1.0f, float aa = 1.0f) {
    Paint(bounds.Grow(aa + 1.0f), [&](glm::vec2 p) { return Pre(rgb, alpha * Fill(distance(p), aa)); });
  }
  // Light added around (and inside) a shape.
  template <class D>
  void Glow(const Rect& bounds, D&& distance, glm::vec3 rgb, float strength, float radius) {
    const Rect r = bounds.Grow(radius * 1.6f);
    const int x0 = std::max(0, static_cast<int>(std::floor(r.min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.min.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(r.max.x)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(r.max.y)));
    Rows(y0, y1, x0, x1, [&](int y) {
      for (int x = x0; x < x1; ++x) {
        const float h =
            strength * Halo(distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)), radius);
        if (h > 1e-4f) At(x, y) = Add(At(x, y), rgb, h);
      }
    });
  }

  // Separable box blur, `passes` times (three approximate a gaussian); `wrapX` tiles horizontally.
  void Blur(int radiusX, int radiusY, int passes = 3, bool wrapX = false);

  // Straight-alpha RGBA8, first row at the top; clear pixels `bleed` rings out from the art take
  // their neighbours' colour so filtering never pulls in fringes (the rest are white).
  Image ToImage(int bleed = 4) const;

 private:
  // Runs row(y) for y0..y1; areas big enough to be worth it are split across threads.
  template <class F>
  void Rows(int y0, int y1, int x0, int x1, F&& row) {
    if (y1 <= y0 || x1 <= x0) return;
    if (static_cast<long>(y1 - y0) * static_cast<long>(x1 - x0) < kParallelArea) {
      for (int y = y0; y < y1; ++y) row(y);
      return;
    }
    ParallelRows(y0, y1, [&row](int y) { row(y); });
  }
  static constexpr long kParallelArea = 24 * 1024;

  int width_;
  int height_;
  std::vector<glm::vec4> px_;
};

// A distance function sampled once at each pixel centre of `bounds`, for drawing one shape in
// several passes (glow, rim, fill) without evaluating it again.
class Field {
 public:
  template <class D>
  Field(const Rect& bounds, D&& distance) {
    x0_ = static_cast<int>(std::floor(bounds.min.x));
    y0_ = static_cast<int>(std::floor(bounds.min.y));
    w_ = std::max(0, static_cast<int>(std::ceil(bounds.max.x)) - x0_);
    h_ = std::max(0, static_cast<int>(std::ceil(bounds.max.y)) - y0_);
    values_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_));
    auto row = [&](int y) {
      for (int x = 0; x < w_; ++x)
        values_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] =
            distance(glm::vec2(static_cast<float>(x + x0_) + 0.5f, static_cast<float>(y + y0_) + 0.5f));
    };
    if (static_cast<long>(w_) * h_ > 24 * 1024) {
      ParallelRows(0, h_, row);
    } else {
      for (int y = 0; y < h_; ++y) row(y);
    }
  }
  // At a pixel centre; far outside the sampled box.
  float operator()(glm::vec2 p) const {
    const int x = static_cast<int>(std::floor(p.x)) - x0_, y = static_cast<int>(std::floor(p.y)) - y0_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 1e9f;
    return values_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  }

 private:
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
  std::vector<float> values_;
};

}  // namespace zr::raster

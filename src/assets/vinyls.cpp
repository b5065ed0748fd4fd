/*
 * Paints the car-body vinyls from distance functions given in metres, negative inside the art. A
 * design function calls Painter's Side and Top, which turn texels of the flank bands and the plan
 * view back into metres, ask the shape for its distance and blend the result onto one canvas.
 * Later calls cover earlier ones, so rims, backing discs and lettering depend on call order.
 * Finish comes last, clearing the rows kept for the caps and deriving the red mask from alpha.
 * Scattered designs draw from fixed seeds, so one extra or reordered draw reshuffles whatever
 * follows it.
 */
#include "assets/vinyls.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "assets/car_mesh.h"
#include "assets/math_constants.h"
#include "assets/raster.h"
#include "assets/stroke_font.h"

namespace zr::assetgen {
namespace {

using namespace raster;

constexpr int kWidth = 512;       // texels along the car
constexpr int kHeight = 256;      // texels up: two flank bands and the plan view
constexpr float kLen = 4.6f;      // metres along the u axis, tail to nose
constexpr float kFlank = 0.65f;   // metres from sill to beltline (90 % of a flank band)
constexpr float kHalfW = 0.975f;  // half the plan view's width, metres
// In metres, so 16 mm. Boxes around rimmed art must grow by at least this much or the rim is cut
// off.
constexpr float kOutline = 0.016f;
constexpr float kEdgeShade = 0.42f;

// A distance function whose art gets a darker rim `kOutline` wide.
template <class D>
struct Rim {
  D dist;
};
template <class D>
Rim<D> Rimmed(D d) {
  return {std::move(d)};
}

// Coverage and shade of plain art, or of rimmed art (rim under the body), at metres m.
template <class D>
glm::vec4 Art(const D& dist, glm::vec2 m, float aa, float shade) {
  return Pre(glm::vec3(shade), Fill(dist(m) / aa, 1.2f));
}
// Chosen over the plain version for a Rim, whose greys are fixed, so the shade argument is
// ignored. At 10 mm outside the body d is 0.01: the rim term is -0.006 and covers, while the body
// term is positive and fades out.
template <class D>
glm::vec4 Art(const Rim<D>& art, glm::vec2 m, float aa, float) {
  const float d = art.dist(m);
  const glm::vec4 rim = Pre(glm::vec3(kEdgeShade), Fill((d - kOutline) / aa, 1.2f));
  return Over(rim, Pre(glm::vec3(1.0f), Fill(d / aa, 1.2f)));
}

// Paints art given in metres into the body's uv bands.
class Painter {
 public:
  Painter() : c_(kWidth, kHeight) {}

  // Flank art: X from the tail, Y up from the sill; drawn on both flanks. `readable` mirrors it
  // on the left flank so lettering reads the right way from that side too.
  template <class D>
  void Side(glm::vec2 lo, glm::vec2 hi, D&& dist, float shade = 1.0f, bool readable = false) {
    const float sx = kWidth / kLen, sy = kHeight * carmesh::kBandHeight * 0.9f / kFlank;
    const float aa = 1.0f / std::min(sx, sy);
    const float bandPx = kHeight * carmesh::kBandHeight;
    for (int band = 0; band < 2; ++band) {
      const float oy = (band == 0 ? carmesh::kRightBand : carmesh::kLeftBand) * kHeight;
      const float top = oy + bandPx - (band == 1 ? 2.0f : 0.0f);
      const float cx = (lo.x + hi.x) * 0.5f;
      // Two texels of margin leave room for the soft edge. The clamp to the band keeps a tall box
      // from spilling into the other flank or the plan view.
      Rect r{{lo.x * sx - 2.0f, std::max(oy, oy + lo.y * sy - 2.0f)},
             {hi.x * sx + 2.0f, std::min(top, oy + hi.y * sy + 2.0f)}};
      c_.Paint(r, [&](glm::vec2 p) {
        glm::vec2 m(p.x / sx, (p.y - oy) / sy);
        // Mirrors about the middle of the box, not of the lettering, so readable art must be
        // centred in its box to stay put. With a box from 1.5 to 3.1 the middle is 2.3, and a
        // texel at 1.6 samples the art at 3.0.
        if (readable && band == 1) m.x = 2.0f * cx - m.x;
        return Art(dist, m, aa, shade);
      });
    }
  }
  // Plan-view art: X from the tail, Z across (positive to the car's right).
  template <class D>
  void Top(glm::vec2 lo, glm::vec2 hi, D&& dist, float shade = 1.0f) {
    const float sx = kWidth / kLen, sz = kHeight * carmesh::kBandHeight / kHalfW;
    const float oy = (carmesh::kTopBand + carmesh::kBandHeight) * kHeight;  // Z = 0
    const float aa = 1.0f / std::min(sx, sz);
    Rect r{{lo.x * sx - 2.0f, std::max(kHeight * 0.5f, oy + lo.y * sz - 2.0f)},
           {hi.x * sx + 2.0f, oy + hi.y * sz + 2.0f}};
    c_.Paint(r, [&](glm::vec2 p) { return Art(dist, glm::vec2(p.x / sx, (p.y - oy) / sz), aa, shade); });
  }
  // The same art with a darker rim, in one pass.
  template <class D>
  void SideOutlined(glm::vec2 lo, glm::vec2 hi, D&& dist, bool readable = false) {
    Side(lo - glm::vec2(kOutline), hi + glm::vec2(kOutline), Rimmed(dist), 1.0f, readable);
  }
  template <class D>
  void TopOutlined(glm::vec2 lo, glm::vec2 hi, D&& dist) {
    Top(lo - glm::vec2(kOutline), hi + glm::vec2(kOutline), Rimmed(dist), 1.0f);
  }

  // Call after the last draw: the clear wipes whatever a flank design left in those rows, and it
  // has to happen before the conversion for the mask to leave them out.
  Image Finish() {
    // The rows the body's caps sample stay clear.
    for (int y = static_cast<int>(carmesh::kPlainUv.y * kHeight) - 2; y < kHeight / 2; ++y)
      for (int x = 0; x < kWidth; ++x) c_.At(x, y) = glm::vec4(0.0f);
    Image img = c_.ToImage(2);
    // Red is the mask: full wherever there is art.
    for (size_t i = 0; i < img.pixels.size(); i += 4)
      if (img.pixels[i + 3] > 0) img.pixels[i] = 255;
    return img;
  }

 private:
  Canvas c_;
};

// A tapered stroke along a circular arc (a thorn): centre, radius, angle range, widest half-width.
float Thorn(glm::vec2 p, glm::vec2 c, float r, float a0, float a1, float w) {
  const glm::vec2 q = p - c;
  float a = std::atan2(q.y, q.x);
  const float mid = (a0 + a1) * 0.5f, half = std::fabs(a1 - a0) * 0.5f;
  // Wraps the difference into half a turn either way, so an arc whose angles straddle the jump of
  // atan2 at pi is still measured from its middle.
  float da = std::remainder(a - mid, 2.0f * kPi);
  const float s = std::clamp(std::fabs(da) / half, 0.0f, 1.0f);
  // Widest in the middle and zero at both tips, falling as a parabola: with w 0.07, halfway to a
  // tip s is 0.5 and the half-width 0.0525.
  const float width = w * std::max(1.0f - s * s, 0.0f);
  if (std::fabs(da) <= half) return std::fabs(glm::length(q) - r) - width;
  const float end = mid + (da > 0 ? half : -half);
  return glm::length(q - r * glm::vec2(std::cos(end), std::sin(end)));
}

// Signed distance, negative inside. The point is turned by `rot`, then folded over mirror lines
// until one edge stands for all ten, and the last step measures to that edge. `rf` puts the inner
// corners at 0.45 of the outer radius. The shape repeats after a fifth of a turn, about 1.257 rad.
float Star5(glm::vec2 p, float r, float rot) {
  // Inigo Quilez's five-point star.
  const float c = std::cos(rot), s = std::sin(rot);
  p = glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y);
  const glm::vec2 k1(0.809016994375f, -0.587785252292f), k2(-k1.x, k1.y);
  const float rf = 0.45f;
  p.x = std::fabs(p.x);
  p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
  p.x = std::fabs(p.x);
  p.y -= r;
  const glm::vec2 ba = rf * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
  return glm::length(p - ba * h) * (p.y * ba.x - p.x * ba.y > 0.0f ? 1.0f : -1.0f);
}

// ---------------------------------------------------------------- the designs

void Stripes(Painter& v) {
  // Folding z with fabs gives two stripes at once, covering 0.085 to 0.255 m on either side of the
  // centre line.
  v.Top({0.0f, -0.3f}, {kLen, 0.3f}, [](glm::vec2 m) { return std::fabs(std::fabs(m.y) - 0.17f) - 0.085f; });
  v.Side({0.0f, 0.25f}, {kLen, 0.42f}, [](glm::vec2 m) {
    const float band = std::fabs(m.y - 0.31f) - 0.045f;
    const float pin = std::fabs(m.y - 0.39f) - 0.009f;
    return std::min(band, pin);
  });
}

// Tongues licking back from the nose: `across` is Y on a flank, |Z| on the hood.
float FlameTongues(glm::vec2 m, const float* centres, const float* lengths, int count, float width, float phase) {
  float d = 1e9f;
  const float back = kLen - m.x;  // metres behind the nose
  for (int i = 0; i < count; ++i) {
    // s runs from 0 at the nose to 1 at the tongue's tip; the sway grows with it, so roots stay in
    // line and tips wander.
    const float s = back / lengths[i];
    const float wave = 0.05f * std::sin(s * 4.0f + phase + static_cast<float>(i) * 1.7f) * s;
    const float centre = centres[i] + wave;
    // The clamp keeps pow from seeing a negative base past the tip, which would give NaN. Near the
    // nose the extra term widens the root: with width 0.07 the half-width at s 0 is 0.07 + 0.06 =
    // 0.13, more than the 0.1 m between flank tongues, so they merge into one front.
    const float w = width * std::pow(std::max(1.0f - s, 0.0f), 0.75f) + (s < 0.2f ? (0.2f - s) * 0.3f : 0.0f);
    float di = std::fabs(m.y - centre) - w;
    if (s > 1.0f) di = std::max(di, (s - 1.0f) * lengths[i]);
    d = std::min(d, di);
  }
  return std::max(d, -back);  // nothing past the nose
}

void Flames(Painter& v) {
  const float ys[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.58f};
  const float ls[] = {1.5f, 2.3f, 2.9f, 2.5f, 1.9f, 1.2f};
  v.SideOutlined({kLen - 3.2f, 0.0f}, {kLen, 0.72f},
                 [&](glm::vec2 m) { return FlameTongues(m, ys, ls, 6, 0.07f, 0.0f); });
  const float zs[] = {0.0f, 0.22f, 0.44f, 0.64f};
  const float lt[] = {1.6f, 1.3f, 1.0f, 0.7f};
  v.TopOutlined({kLen - 1.8f, -0.8f}, {kLen, 0.8f}, [&](glm::vec2 m) {
    return FlameTongues({m.x, std::fabs(m.y)}, zs, lt, 4, 0.08f, 1.0f);
  });
}

struct Arc {
  glm::vec2 c;
  float r, a0, a1, w;

  float Distance(glm::vec2 m) const { return Thorn(m, c, r, a0, a1, w); }
  // The arc's box, padded.
  void Bounds(glm::vec2& lo, glm::vec2& hi, float pad) const {
    lo = glm::vec2(1e9f);
    hi = glm::vec2(-1e9f);
    // Samples 17 points rather than solving for the extremes. Between samples these arcs bulge by
    // less than 2 mm, which the padding absorbs; longer or larger arcs may need more steps.
    for (int i = 0; i <= 16; ++i) {
      const float a = glm::mix(a0, a1, static_cast<float>(i) / 16.0f);
      const glm::vec2 p = c + r * glm::vec2(std::cos(a), std::sin(a));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    lo -= glm::vec2(w + pad);
    hi += glm::vec2(w + pad);
  }
};

// Thorns drawn one box at a time: every rim first, then every body over them.
template <class Draw>
void Thorns(const Arc* arcs, int count, Draw&& draw) {
  // Two passes let crossing thorns merge: were a thorn's rim drawn after another's body, a dark
  // line would cut through it.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < count; ++i) {
      glm::vec2 lo, hi;
      arcs[i].Bounds(lo, hi, kOutline + 0.02f);
      const float grow = pass == 0 ? kOutline : 0.0f;
      draw(
          lo, hi, [&arcs, i, grow](glm::vec2 m) { return arcs[i].Distance(m) - grow; }, pass == 0 ? kEdgeShade : 1.0f);
    }
}

void Tribal(Painter& v) {
  const Arc side[] = {
      {{1.2f, 1.0f}, 0.75f, -2.4f, -0.5f, 0.07f},  {{2.5f, -0.3f}, 0.7f, 0.6f, 2.4f, 0.08f},
      {{3.4f, 0.95f}, 0.62f, -2.5f, -0.7f, 0.06f}, {{2.0f, 0.35f}, 0.28f, -0.3f, 2.6f, 0.035f},
      {{3.9f, 0.2f}, 0.35f, 0.5f, 2.8f, 0.04f},    {{0.6f, 0.3f}, 0.3f, -2.9f, -0.2f, 0.035f},
  };
  Thorns(side, 6, [&](glm::vec2 lo, glm::vec2 hi, auto&& d, float shade) { v.Side(lo, hi, d, shade); });
  // The hood pair, mirrored across the centre line.
  const Arc top[] = {{{kLen - 1.0f, 0.95f}, 0.7f, -2.6f, -0.9f, 0.06f},
                     {{kLen - 1.6f, -0.1f}, 0.55f, 0.3f, 1.9f, 0.045f},
                     {{kLen - 1.0f, -0.95f}, 0.7f, 0.9f, 2.6f, 0.06f},
                     {{kLen - 1.6f, 0.1f}, 0.55f, -1.9f, -0.3f, 0.045f}};
  Thorns(top, 4, [&](glm::vec2 lo, glm::vec2 hi, auto&& d, float shade) { v.Top(lo, hi, d, shade); });
}

void Checker(Painter& v) {
  const float s = 0.11f;
  // `keep` thins the squares out: a cell whose hash exceeds it is dropped. A flat 1 means a metre
  // outside, far enough to leave no edge. floor instead of a bare cast keeps cells even in size
  // across zero.
  auto checker = [s](glm::vec2 m, float keep) {
    const int i = static_cast<int>(std::floor(m.x / s)), j = static_cast<int>(std::floor(m.y / s));
    if (((i + j) & 1) != 0) return 1.0f;
    if (Rand(5u, i, j) > keep) return 1.0f;
    const glm::vec2 f(m.x - static_cast<float>(i) * s, m.y - static_cast<float>(j) * s);
    return Box(f, glm::vec2(s * 0.5f), glm::vec2(s * 0.5f - 0.004f));
  };
  v.Side({0.2f, 0.06f}, {kLen - 0.3f, 0.39f}, [&](glm::vec2 m) {
    const float keep = glm::mix(1.0f, 0.1f, Saturate((m.x - 1.5f) / 2.6f));
    // Spans 0.06 to 0.39 m, three rows of 0.11; the sample offset of 0.06 below lines the rows up
    // with that band.
    const float band = std::fabs(m.y - 0.225f) - 0.165f;
    return std::max(checker(m - glm::vec2(0.2f, 0.06f), keep), band);
  });
  v.Top({0.0f, -0.23f}, {kLen, 0.23f},
        [&](glm::vec2 m) { return std::max(checker(m + glm::vec2(0.0f, 0.22f), 1.0f), std::fabs(m.y) - 0.22f); });
}

void Bolt(Painter& v) {
  const std::vector<glm::vec2> side = {{0.3f, 0.44f},  {1.6f, 0.54f},  {1.45f, 0.42f}, {2.9f, 0.58f}, {2.75f, 0.43f},
                                       {4.45f, 0.36f}, {2.55f, 0.26f}, {2.7f, 0.37f},  {1.25f, 0.2f}, {1.4f, 0.33f}};
  v.SideOutlined({0.2f, 0.1f}, {kLen - 0.05f, 0.68f}, [&](glm::vec2 m) { return Polygon(m, side); });
  const std::vector<glm::vec2> top = {{kLen - 0.15f, 0.0f},   {kLen - 0.8f, 0.2f},   {kLen - 0.75f, 0.05f},
                                      {kLen - 1.5f, 0.24f},   {kLen - 1.45f, 0.04f}, {kLen - 2.3f, 0.0f},
                                      {kLen - 1.35f, -0.18f}, {kLen - 1.4f, -0.04f}, {kLen - 0.7f, -0.2f},
                                      {kLen - 0.68f, -0.06f}};
  v.TopOutlined({kLen - 2.4f, -0.3f}, {kLen, 0.3f}, [&](glm::vec2 m) { return Polygon(m, top); });
}

void Digits(Painter& v) {
  const std::string_view number = "07";
  const glm::vec2 c(2.3f, 0.36f);
  const float r = 0.27f;
  // A roundel with the number cut out of it, and a speed line behind.
  v.Side(
      {0.3f, 0.3f}, {c.x, 0.42f}, [&](glm::vec2 m) { return std::max(std::fabs(m.y - 0.36f) - 0.05f, -(m.x - 0.3f)); },
      kEdgeShade + 0.2f);
  // Drawn before the roundel, this dark disc does two jobs: it shows as a rim 25 mm wide and
  // through the holes of the digits.
  v.Side(
      c - glm::vec2(r + 0.03f), c + glm::vec2(r + 0.03f), [&](glm::vec2 m) { return Circle(m, c, r + 0.025f); },
      kEdgeShade);
  TextStyle st;
  st.height = 0.26f;
  st.weight = 0.1f;
  st.slant = 0.18f;
  const glm::vec2 o = CenteredOrigin(number, c, st);
  // max with the negated text distance cuts the number out; the 0.01 leaves the holes 1 cm
  // narrower on each side than the strokes. The box is centred on c, so mirroring leaves the disc
  // in place and turns the digits alone.
  v.Side(
      c - glm::vec2(r), c + glm::vec2(r),
      [&](glm::vec2 m) { return std::max(Circle(m, c, r), -TextDistance(m, number, o, st) - 0.01f); }, 1.0f, true);
  const glm::vec2 h(kLen - 0.75f, 0.0f);
  v.Top(
      h - glm::vec2(r + 0.04f), h + glm::vec2(r + 0.04f), [&](glm::vec2 m) { return Circle(m, h, r + 0.035f); },
      kEdgeShade);
  v.Top(h - glm::vec2(r + 0.01f), h + glm::vec2(r + 0.01f), [&](glm::vec2 m) {
    // Upright when seen from in front of the car.
    const glm::vec2 g(-(m.y - h.y), -(m.x - h.x));
    return std::max(Circle(m, h, r), -TextDistance(g, number, CenteredOrigin(number, glm::vec2(0.0f), st), st) - 0.01f);
  });
}

void Circuit(Painter& v) {
  Rng rng(404);
  auto trace = [&](bool top) {
    const float x0 = rng.Range(0.3f, 3.6f);
    const float y0 = top ? rng.Range(-0.7f, 0.7f) : rng.Range(0.08f, 0.62f);
    const float run1 = rng.Range(0.15f, 0.6f), rise = rng.Range(-0.12f, 0.12f), run2 = rng.Range(0.1f, 0.5f);
    // b to c advances by the size of the rise, which makes the jog run at 45 degrees: a rise of
    // -0.1 gives a step of (0.1, -0.1).
    const glm::vec2 a(x0, y0), b(x0 + run1, y0), c(b.x + std::fabs(rise), y0 + rise), d(c.x + run2, c.y);
    const glm::vec2 lo = glm::min(glm::min(a, b), glm::min(c, d)) - glm::vec2(0.05f);
    const glm::vec2 hi = glm::max(glm::max(a, b), glm::max(c, d)) + glm::vec2(0.05f);
    auto dist = [=](glm::vec2 m) {
      const float line = std::min({Segment(m, a, b), Segment(m, b, c), Segment(m, c, d)}) - 0.013f;
      const float pads = std::min(std::fabs(Circle(m, a, 0.03f)) - 0.011f, Circle(m, d, 0.034f));
      return std::min(line, pads);
    };
    if (top) {
      v.Top(lo, hi, dist);
    } else {
      v.Side(lo, hi, dist);
    }
  };
  for (int i = 0; i < 40; ++i) trace(false);
  for (int i = 0; i < 26; ++i) trace(true);
}

void Splatter(Painter& v) {
  Rng rng(909);
  auto splat = [&](bool top) {
    // The power crowds splats toward the tail: a draw of 0.5 lands at 0.33 of the length, about
    // 1.5 m, instead of 2.3.
    const float x = kLen * std::pow(rng.Next(), 1.6f);
    const glm::vec2 c(x, top ? rng.Range(-0.8f, 0.8f) : rng.Range(0.08f, 0.6f));
    const float r = rng.Range(0.05f, 0.14f);
    const uint32_t seed = static_cast<uint32_t>(rng.Int(0, 1 << 20));
    glm::vec2 drops[6];
    float dropR[6];
    for (int k = 0; k < 6; ++k) {
      const float a = rng.Range(0.0f, 2.0f * kPi), dist = r * rng.Range(1.3f, 2.4f);
      drops[k] = c + dist * glm::vec2(std::cos(a), std::sin(a));
      dropR[k] = r * rng.Range(0.08f, 0.22f);
    }
    auto d = [=](glm::vec2 m) {
      const glm::vec2 q = m - c;
      const float a = std::atan2(q.y, q.x);
      const float ph = static_cast<float>(seed % 628u) * 0.01f;
      // Whole-number multiples of the angle make the outline close where atan2 jumps from pi to
      // -pi.
      const float wobble = 1.0f + 0.16f * std::sin(3.0f * a + ph) + 0.1f * std::sin(5.0f * a + 2.0f * ph) +
                           0.06f * std::sin(11.0f * a + 3.0f * ph);
      float best = glm::length(q) - r * wobble;
      for (int k = 0; k < 6; ++k) best = std::min(best, Circle(m, drops[k], dropR[k]));
      return best;
    };
    // The farthest droplet edge lies 2.4 + 0.22 = 2.62 radii out, so 2.8 holds the whole splat.
    const glm::vec2 ext(r * 2.8f);
    if (top) {
      v.Top(c - ext, c + ext, d);
    } else {
      v.Side(c - ext, c + ext, d);
    }
  };
  for (int i = 0; i < 22; ++i) splat(false);
  for (int i = 0; i < 12; ++i) splat(true);
}

void Waves(Painter& v) {
  struct Wave {
    float centre, amp, length, phase, width;
  };
  const Wave side[] = {
      {0.18f, 0.06f, 1.6f, 0.0f, 0.035f}, {0.32f, 0.08f, 2.1f, 1.3f, 0.05f}, {0.48f, 0.05f, 1.3f, 2.2f, 0.025f}};
  v.Side({0.0f, 0.0f}, {kLen, 0.68f}, [&](glm::vec2 m) {
    float d = 1e9f;
    for (const Wave& w : side) {
      const float k = 2.0f * kPi / w.length;
      const float f = w.centre + w.amp * std::sin(k * m.x + w.phase);
      const float slope = w.amp * k * std::cos(k * m.x + w.phase);
      const float taper = w.width * (0.55f + 0.45f * std::sin(m.x * 1.3f + w.phase));
      // Dividing by the slope term turns the vertical gap into roughly the perpendicular one;
      // without it the ribbon would look thinner on steep stretches.
      d = std::min(d, std::fabs(m.y - f) / std::sqrt(1.0f + slope * slope) - taper);
    }
    return d;
  });
  v.Top({0.0f, -0.8f}, {kLen, 0.8f}, [&](glm::vec2 m) {
    const float z = std::fabs(m.y);
    const float f = 0.35f + 0.12f * std::sin(m.x * 2.4f);
    return std::min(std::fabs(z - f) - 0.04f, std::fabs(z - f - 0.14f) - 0.015f);
  });
}

void Stars(Painter& v) {
  Rng rng(77);
  auto star = [&](bool top) {
    const float x = kLen * std::pow(rng.Next(), 1.3f);
    const glm::vec2 c(x, top ? rng.Range(-0.8f, 0.8f) : rng.Range(0.07f, 0.6f));
    const float r = glm::mix(0.13f, 0.03f, x / kLen) * rng.Range(0.6f, 1.2f);
    const float rot = rng.Range(0.0f, 1.2f);
    auto d = [=](glm::vec2 m) { return Star5(m - c, r, rot); };
    if (top) {
      v.Top(c - glm::vec2(r * 1.2f), c + glm::vec2(r * 1.2f), d);
    } else {
      v.Side(c - glm::vec2(r * 1.2f), c + glm::vec2(r * 1.2f), d);
    }
  };
  for (int i = 0; i < 46; ++i) star(false);
  for (int i = 0; i < 26; ++i) star(true);
}

// Overlapping fish scales over the rear, dissolving toward the front: the rim of the lowest
// scale covering each point.
float ScaleRims(glm::vec2 m, float s) {
  const int row = static_cast<int>(std::floor(m.y / (s * 0.6f)));
  float rim = 1e9f;
  // Rows run from the top down and a later hit overwrites an earlier one, which is what puts the
  // lowest scale in front. Scales have a radius of 0.62 s on rows 0.6 s apart, so a point can fall
  // in circles from one row below its own to two above; a shorter loop would leave gaps.
  for (int r = row + 2; r >= row - 1; --r) {
    const float off = (r & 1) ? s * 0.5f : 0.0f;
    const int col = static_cast<int>(std::floor((m.x - off) / s + 0.5f));
    for (int c = col - 1; c <= col + 1; ++c) {
      const glm::vec2 centre(static_cast<float>(c) * s + off, static_cast<float>(r) * s * 0.6f);
      const float d = Circle(m, centre, s * 0.62f);
      if (d < 0.0f) rim = std::fabs(d) - 0.007f;
    }
  }
  return rim;
}

void Scales(Painter& v) {
  v.Side({0.0f, 0.0f}, {2.8f, 0.72f}, [](glm::vec2 m) {
    const float edge = m.x - 2.1f - 0.5f * TiledFbm({m.x * 6.0f, m.y * 6.0f}, 3u);
    return std::max(ScaleRims(m, 0.1f), edge);
  });
  v.Top({0.0f, -0.8f}, {1.9f, 0.8f}, [](glm::vec2 m) {
    const float edge = m.x - 1.3f - 0.4f * TiledFbm({m.x * 6.0f, m.y * 6.0f}, 4u);
    return std::max(ScaleRims({m.x, m.y + 1.0f}, 0.1f), edge);
  });
}

void Shards(Painter& v) {
  Rng rng(1313);
  auto shard = [&](bool top) {
    const float spread = std::pow(rng.Next(), 0.7f);
    // At spread 0 a flank shard sits at the focus, 3.4 m along and 0.35 m up; at 1 it is 0.5 m
    // from the tail at a random height. Size falls from 0.2 to 0.05 over the same range, giving a
    // burst that thins out backward.
    const glm::vec2 c(top ? kLen - 0.3f - spread * 1.8f : 3.4f - spread * 2.9f,
                      top ? rng.Range(-0.7f, 0.7f) : glm::mix(0.35f, rng.Range(0.06f, 0.62f), spread));
    const float size = glm::mix(0.2f, 0.05f, spread) * rng.Range(0.6f, 1.1f);
    const float a = rng.Range(0.0f, 2.0f * kPi);
    std::vector<glm::vec2> tri;
    for (int k = 0; k < 3; ++k) {
      const float ang = a + static_cast<float>(k) * 2.1f + rng.Range(-0.5f, 0.5f);
      const float len = size * (k == 0 ? 1.6f : rng.Range(0.35f, 0.7f));
      tri.push_back(c + len * glm::vec2(std::cos(ang) * 1.6f, std::sin(ang)));
    }
    const glm::vec2 lo = glm::min(glm::min(tri[0], tri[1]), tri[2]) - glm::vec2(0.02f);
    const glm::vec2 hi = glm::max(glm::max(tri[0], tri[1]), tri[2]) + glm::vec2(0.02f);
    auto d = [tri](glm::vec2 m) { return Polygon(m, tri); };
    if (top) {
      v.Top(lo, hi, d);
    } else {
      v.Side(lo, hi, d);
    }
  };
  for (int i = 0; i < 44; ++i) shard(false);
  for (int i = 0; i < 24; ++i) shard(true);
}

}  // namespace

Image VinylTexture(VinylPattern pattern) {
  if (pattern == VinylPattern::None) return Image(4, 4, glm::u8vec4(255, 255, 255, 0));
  Painter v;
  switch (pattern) {
    case VinylPattern::Stripes:
      Stripes(v);
      break;
    case VinylPattern::Flames:
      Flames(v);
      break;
    case VinylPattern::Tribal:
      Tribal(v);
      break;
    case VinylPattern::Checker:
      Checker(v);
      break;
    case VinylPattern::Bolt:
      Bolt(v);
      break;
    case VinylPattern::Digits:
      Digits(v);
      break;
    case VinylPattern::Circuit:
      Circuit(v);
      break;
    case VinylPattern::Splatter:
      Splatter(v);
      break;
    case VinylPattern::Waves:
      Waves(v);
      break;
    case VinylPattern::Stars:
      Stars(v);
      break;
    case VinylPattern::Scales:
      Scales(v);
      break;
    case VinylPattern::Shards:
      Shards(v);
      break;
    case VinylPattern::None:
      break;
  }
  return v.Finish();
}

Image PoliceVinylTexture() {
  Painter v;
  // Door panel first, lettering over it: its near-black shade still has alpha, so it stays part of
  // the art and hence of the red mask.
  v.Side({1.45f, 0.05f}, {3.15f, 0.7f}, [](glm::vec2 m) { return RoundBox(m, {2.3f, 0.36f}, {0.82f, 0.3f}, 0.06f); });
  TextStyle st;
  st.height = 0.12f;
  st.weight = 0.11f;
  st.slant = 0.15f;
  const glm::vec2 o = CenteredOrigin("POLICE", {2.3f, 0.36f}, st);
  // 1.5 to 3.1 is centred on 2.3, the middle of the word, so the mirrored copy on the left flank
  // lands on the door panel in the same place.
  v.Side(
      {1.5f, 0.2f}, {3.1f, 0.52f}, [&](glm::vec2 m) { return TextDistance(m, "POLICE", o, st); }, 0.06f, true);
  v.Side(
      {0.0f, 0.02f}, {kLen, 0.12f}, [](glm::vec2 m) { return std::fabs(m.y - 0.07f) - 0.025f; }, 1.0f);
  v.Top({1.7f, -0.8f}, {3.0f, 0.8f}, [](glm::vec2 m) { return Box(m, {2.35f, 0.0f}, {0.6f, 0.8f}); });
  return v.Finish();
}

Image VinylMaskTexture() { return Image(4, 4, glm::u8vec4(255, 0, 0, 255)); }

}  // namespace zr::assetgen

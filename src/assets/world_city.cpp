// The neon city along the night strip: sidewalks, kerb neon, street lamps, palms, two rows of
// lit blocks with signs and billboards, and a far skyline; one world-space mesh, unlit colours
// from the "city_night" atlas.
#include <array>
#include <cmath>
#include <string_view>

#include "assets/math_constants.h"
#include "assets/mesh_builder.h"
#include "assets/raster.h"
#include "assets/stroke_font.h"
#include "assets/world.h"
#include "assets/world_parts.h"

namespace zr::assetgen::parts {
namespace {

using meshgen::MeshBuilder;
using meshgen::PixelRect;
using meshgen::UvRect;
using namespace raster;

constexpr float kTex = 1024.0f;
constexpr float kFacadePx = 8.0f;  // texels per metre of facade
constexpr float kFacadeW = 32.0f, kFacadeH = 64.0f;
constexpr float kShopTop = 4.5f;
constexpr float kSkylinePx = 3.0f;

enum Patch {
  kRoof,
  kPalm,
  kLampHead,
  kPole,
  kNeonPink,
  kNeonCyan,
  kNeonYellow,
  kGround,
  kKerbTop,
  kGlass,
  kNeonViolet,
  kTrunk,
  kPatchCount
};

UvRect PatchUv(int i) {
  const float x = static_cast<float>(i) * 64.0f;
  return PixelRect(x + 8.0f, 520.0f, x + 56.0f, 568.0f, kTex, kTex);
}

constexpr const char* kSigns[8] = {"HOTEL", "NEON", "DRAG", "CLUB", "MOTEL", "24H", "ZARVEK", "BAR"};
constexpr uint32_t kSignColors[8] = {0xff3ea5, 0x38e6ff, 0xffd23a, 0xb05cff, 0xff5a3a, 0x3aff9a, 0xff3ea5, 0x38e6ff};
UvRect SignUv(int i) {
  const float x = static_cast<float>(i % 4) * 256.0f, y = 576.0f + static_cast<float>(i / 4) * 64.0f;
  return PixelRect(x + 1.0f, y + 1.0f, x + 255.0f, y + 63.0f, kTex, kTex);
}
UvRect BillboardUv(int i) {
  const float x = static_cast<float>(i) * 512.0f;
  return PixelRect(x + 1.0f, 705.0f, x + 511.0f, 831.0f, kTex, kTex);
}
const UvRect kSkylineUv = PixelRect(1.0f, 833.0f, 767.0f, 1023.0f, kTex, kTex);
const UvRect kSidewalkUv = PixelRect(768.5f, 832.5f, 1023.5f, 1023.5f, kTex, kTex);

// ---------------------------------------------------------------- the atlas

// Floors of windows, each style its own rhythm; whether each window is lit (and how) is drawn
// once per window, not per texel.
constexpr float kFloorH[4] = {3.4f, 3.0f, 3.4f, 3.2f};
constexpr float kBayW[4] = {2.2f, 2.0f, 1.6f, 2.4f};
constexpr int kMaxCols = 24, kMaxRows = 24, kShops = 6;

struct Windows {
  std::array<glm::vec3, kMaxCols * kMaxRows> glass;  // lit colour, or dark glass
  std::array<bool, kMaxCols * kMaxRows> lit;
  std::array<glm::vec3, kShops> shop;
  std::array<float, kShops> shopRoll;
};

Windows WindowsOf(int variant) {
  Windows w{};
  const uint32_t seed = static_cast<uint32_t>(variant * 977 + 13);
  for (int fy = 0; fy < kMaxRows; ++fy) {
    // Whole floors tend to be lit or dark together.
    const float floorLit = Unit(Hash(seed + 5u, static_cast<uint32_t>(fy)));
    for (int fx = 0; fx < kMaxCols; ++fx) {
      const float r = Unit(Hash(seed, static_cast<uint32_t>(fx), static_cast<uint32_t>(fy)));
      const float t = Unit(Hash(seed + 9u, static_cast<uint32_t>(fx), static_cast<uint32_t>(fy)));
      const size_t i = static_cast<size_t>(fy * kMaxCols + fx);
      w.lit[i] = r < 0.2f + 0.45f * floorLit;
      w.glass[i] = (t < 0.6f ? Hex(0xffcf7a) : (t < 0.85f ? Hex(0xbfe6ff) : Hex(0xff8fd8))) * (0.5f + 0.5f * r);
    }
  }
  for (int k = 0; k < kShops; ++k) {
    const float r = Unit(Hash(seed, static_cast<uint32_t>(k)));
    w.shopRoll[static_cast<size_t>(k)] = r;
    w.shop[static_cast<size_t>(k)] =
        r < 0.35f ? Hex(0xffd9a0) : (r < 0.6f ? Hex(0x9fe9ff) : (r < 0.8f ? Hex(0xff9ad8) : Hex(0x2a2030)));
  }
  return w;
}

glm::vec3 FacadeTexel(int variant, const Windows& win, glm::vec2 m) {
  // Night sky glow on the upper floors.
  const float up = Saturate(m.y / kFacadeH);
  const glm::vec3 walls[4] = {Hex(0x151832), Hex(0x22142c), Hex(0x0c1e2a), Hex(0x140c22)};
  glm::vec3 col = walls[variant] * (0.8f + 0.5f * up);
  if (m.y < kShopTop) {
    // Shopfronts: wide lit glass between dark piers, a coloured fascia above.
    const float bay = Mod(m.x, 6.0f);
    const int shop = std::min(static_cast<int>(m.x / 6.0f), kShops - 1);
    const float r = win.shopRoll[static_cast<size_t>(shop)];
    const float glass =
        Fill((std::fabs(bay - 3.0f) - 2.4f) * kFacadePx) * Fill((std::fabs(m.y - 1.9f) - 1.5f) * kFacadePx);
    col = glm::mix(col * 0.7f, win.shop[static_cast<size_t>(shop)] * glm::mix(0.7f, 1.0f, Saturate(m.y / 3.4f)), glass);
    const float fascia = Fill((std::fabs(m.y - 4.0f) - 0.3f) * kFacadePx);
    return glm::mix(col, Hex(kSignColors[(shop + variant) & 7]) * 0.9f, fascia * (r < 0.8f ? 1.0f : 0.2f));
  }
  const float y = m.y - kShopTop;
  const int fx = std::min(static_cast<int>(m.x / kBayW[variant]), kMaxCols - 1);
  const int fy = std::min(static_cast<int>(y / kFloorH[variant]), kMaxRows - 1);
  const glm::vec2 f(m.x / kBayW[variant] - static_cast<float>(fx), y / kFloorH[variant] - static_cast<float>(fy));
  const size_t i = static_cast<size_t>(fy * kMaxCols + fx);
  // Lit rooms glow brighter toward the ceiling; dark panes catch a little of the violet sky.
  glm::vec3 glassCol =
      win.lit[i] ? win.glass[i] * (0.7f + 0.35f * f.y) : glm::mix(Hex(0x070916), Hex(0x241a44), f.y * f.y);
  // Floor slabs and pilasters give the wall its rhythm.
  col *= 1.0f + 0.35f * Fill((f.y - 0.07f) * kFloorH[variant] * kFacadePx);
  col *=
      1.0f - 0.25f * Fill((std::fabs(Mod(m.x, kBayW[variant] * 4.0f) - kBayW[variant] * 2.0f) - kBayW[variant] * 1.9f) *
                          -kFacadePx);
  float pane = 0.0f;
  switch (variant) {
    case 0:  // office: broad windows
      pane = Fill(std::max(std::fabs(f.x - 0.5f) - 0.36f, std::fabs(f.y - 0.55f) - 0.3f) * 20.0f);
      break;
    case 1:  // flats: small windows over a balcony slab
      pane = Fill(std::max(std::fabs(f.x - 0.5f) - 0.25f, std::fabs(f.y - 0.6f) - 0.24f) * 20.0f);
      col = glm::mix(col, col * 1.6f, Fill((std::fabs(f.y - 0.12f) - 0.05f) * 20.0f));
      break;
    case 2:  // glass tower: ribbon windows between thin mullions
      pane = Fill((std::fabs(f.y - 0.5f) - 0.36f) * 20.0f) * Fill((std::fabs(f.x - 0.5f) - 0.44f) * 30.0f);
      break;
    default:  // hotel: tall windows, neon pilasters
      pane = Fill(std::max(std::fabs(f.x - 0.5f) - 0.28f, std::fabs(f.y - 0.5f) - 0.36f) * 20.0f);
      col = glm::mix(col, Hex(0xff3ea5) * 0.8f, Fill((std::fabs(Mod(m.x, 12.0f) - 0.2f) - 0.12f) * kFacadePx));
      break;
  }
  // A mullion down the middle of each pane.
  glassCol *= 1.0f - 0.55f * Fill((std::fabs(f.x - 0.5f) * kBayW[variant] - 0.05f) * kFacadePx);
  return glm::mix(col, glassCol, pane);
}

}  // namespace

Image CityNightTexture() {
  Canvas c(1024, 1024);
  for (int v = 0; v < 4; ++v) {
    const float x0 = static_cast<float>(v) * 256.0f;
    const Windows win = WindowsOf(v);
    c.Paint({{x0, 0}, {x0 + 256.0f, 512}}, [&](glm::vec2 p) {
      return glm::vec4(FacadeTexel(v, win, {(p.x - x0) / kFacadePx, p.y / kFacadePx}), 1.0f);
    });
  }
  const glm::vec3 patches[kPatchCount] = {Hex(0x0d0b16), Hex(0x07040c), Hex(0xfff0d0), Hex(0x22222c),
                                          Hex(0xff3ea5), Hex(0x38e6ff), Hex(0xffd23a), Hex(0x0c0b12),
                                          Hex(0x3a3846), Hex(0x0a0c1c), Hex(0xb05cff), Hex(0x0a0610)};
  for (int i = 0; i < kPatchCount; ++i) {
    const float x0 = static_cast<float>(i) * 64.0f;
    c.Paint({{x0, 512}, {x0 + 64.0f, 576}}, [&](glm::vec2) { return glm::vec4(patches[i], 1.0f); });
  }
  // Neon signs: tube letters glowing on dark boards.
  for (int i = 0; i < 8; ++i) {
    const glm::vec2 lo(static_cast<float>(i % 4) * 256.0f, 576.0f + static_cast<float>(i / 4) * 64.0f);
    const glm::vec3 tube = Hex(kSignColors[i]);
    const Rect box{lo, lo + glm::vec2(256, 64)};
    c.Paint(box, [](glm::vec2) { return glm::vec4(Hex(0x0a0614), 1.0f); });
    TextStyle st;
    st.height = 34.0f;
    st.weight = 0.07f;
    st.slant = i % 2 ? 0.18f : 0.0f;
    const std::string_view word = kSigns[i];
    const glm::vec2 org = CenteredOrigin(word, lo + glm::vec2(128, 32), st);
    const Field text(box, [&](glm::vec2 p) { return TextDistance(p, word, org, st); });
    const Field frame(box, [&](glm::vec2 p) {
      return std::fabs(RoundBox(p, lo + glm::vec2(128, 32), {121, 27}, 8.0f)) - 1.2f;
    });
    c.Glow(box, text, tube, 0.8f, 9.0f);
    c.Glow(box, frame, tube, 0.5f, 5.0f);
    c.Shape(box, text, glm::mix(tube, glm::vec3(1.0f), 0.6f));
    c.Shape(box, frame, glm::mix(tube, glm::vec3(1.0f), 0.4f));
  }
  // Billboards.
  for (int i = 0; i < 2; ++i) {
    const glm::vec2 lo(static_cast<float>(i) * 512.0f, 704.0f);
    const Rect box{lo, lo + glm::vec2(512, 128)};
    const glm::vec3 a = i == 0 ? Hex(0xff3ea5) : Hex(0x38e6ff), b = i == 0 ? Hex(0x3a0c6a) : Hex(0x0a1040);
    c.Paint(box, [&](glm::vec2 p) {
      const glm::vec2 q = (p - lo) / glm::vec2(512, 128);
      glm::vec3 col = glm::mix(b, a, Smooth(0.0f, 1.2f, q.x + 0.3f * q.y));
      const float stripes =
          Fill(std::fabs(std::fmod(p.x * 0.6f + p.y, 40.0f) - 20.0f) - 3.0f) * Smooth(0.55f, 0.2f, q.x);
      col = glm::mix(col, glm::vec3(1.0f), stripes * 0.35f);
      col =
          glm::mix(col, Hex(0x05040a), Fill((0.47f - std::max(std::fabs(q.x - 0.5f), std::fabs(q.y - 0.5f))) * 400.0f));
      return glm::vec4(col, 1.0f);
    });
    TextStyle st;
    st.height = i == 0 ? 56.0f : 44.0f;
    st.weight = 0.1f;
    st.slant = 0.22f;
    const std::string_view word = i == 0 ? "ZARVEK" : "NIGHT RUN";
    const glm::vec2 org = CenteredOrigin(word, lo + glm::vec2(300, 64), st);
    const Rect area = TextBounds(word, org, st).Grow(6.0f);
    c.Shape(
        area, [&](glm::vec2 p) { return TextDistance(p + glm::vec2(-4, 4), word, org, st); }, glm::vec3(0.05f), 0.6f);
    c.Shape(
        area, [&](glm::vec2 p) { return TextDistance(p, word, org, st); }, glm::vec3(1.0f));
  }
  // Far skyline: near-black towers with scattered lights.
  c.Paint({{0, 832}, {768, 1024}}, [](glm::vec2 p) {
    const float x = p.x / kSkylinePx, y = (p.y - 832.0f) / kSkylinePx;
    glm::vec3 col = glm::mix(Hex(0x0a0818), Hex(0x1a0f30), Saturate(y / 64.0f));
    const int wx = static_cast<int>(std::floor(x / 2.5f)), wy = static_cast<int>(std::floor(y / 3.0f));
    const float r = Unit(Hash(77u, static_cast<uint32_t>(wx), static_cast<uint32_t>(wy)));
    const glm::vec2 f(std::fmod(x, 2.5f) / 2.5f, std::fmod(y, 3.0f) / 3.0f);
    if (r < 0.22f && f.x > 0.25f && f.x < 0.75f && f.y > 0.3f && f.y < 0.7f)
      col = r < 0.15f ? Hex(0xffc870) * 0.8f : Hex(0x9fe0ff) * 0.7f;
    return glm::vec4(col, 1.0f);
  });
  // Sidewalk: 30 m of paving around one lamp's pool of light; u across, v along.
  c.Paint({{768, 832}, {1024, 1024}}, [](glm::vec2 p) {
    const float across = (p.x - 768.0f) / 256.0f * 7.6f, along = (p.y - 832.0f) / 192.0f * 30.0f;
    glm::vec3 col = Hex(0x1a1824);
    const float joint = std::max(Fill((std::fabs(std::fmod(along, 1.5f) - 0.75f) - 0.7f) * 30.0f),
                                 Fill((std::fabs(std::fmod(across, 1.5f) - 0.75f) - 0.7f) * 30.0f));
    col *= 1.0f - 0.4f * (1.0f - joint);
    const glm::vec2 d((across - 1.0f) / 3.5f, (along - 15.0f) / 6.0f);
    col += Hex(0xffd9a0) * 0.35f * std::exp(-glm::dot(d, d));
    col = glm::mix(col, Hex(0x4a4856), Fill((across - 0.25f) * 30.0f));
    return glm::vec4(col, 1.0f);
  });
  return c.ToImage();
}

namespace {

// A facade facing `normal`, from `left` (its bottom corner on the viewer's left) for `width`
// metres, `height` tall, cut into pieces the atlas' facade cells can hold.
void Facade(MeshBuilder& b, glm::vec3 left, glm::vec3 normal, float width, float height, int variant, Rng& rng) {
  const glm::vec3 up(0, 1, 0);
  const glm::vec3 along = glm::cross(up, -normal);  // the viewer's right
  for (float x = 0.0f; x < width - 1e-3f; x += kFacadeW) {
    const float cw = std::min(kFacadeW, width - x);
    for (float y = 0.0f; y < height - 1e-3f;) {
      const float v0 = y == 0.0f ? 0.0f : 8.0f;
      const float ch = std::min(kFacadeH - v0, height - y);
      const float u0 = rng.Range(0.0f, kFacadeW - cw);
      const float cx = static_cast<float>(variant) * 256.0f;
      const UvRect uv = PixelRect(cx + u0 * kFacadePx + 0.5f, v0 * kFacadePx + 0.5f, cx + (u0 + cw) * kFacadePx - 0.5f,
                                  (v0 + ch) * kFacadePx - 0.5f, kTex, kTex);
      const glm::vec3 p0 = left + along * x + up * y;
      b.FlatQuad(p0, p0 + along * cw, p0 + along * cw + up * ch, p0 + up * ch, uv, normal);
      y += ch;
    }
  }
}

// A quad standing on the ground plane at `left` facing `normal` (a sign, a billboard, a far tower).
void Board(MeshBuilder& b, glm::vec3 left, glm::vec3 normal, float width, float height, const UvRect& uv) {
  const glm::vec3 along = glm::cross(glm::vec3(0, 1, 0), -normal), up(0, height, 0);
  b.FlatQuad(left, left + along * width, left + along * width + up, left + up, uv, normal);
}

// A block with its long face toward the road (x = `front`), from z0 to z1.
void Block(MeshBuilder& b, float side, float front, float depth, float z0, float z1, float height, int variant,
           Rng& rng) {
  const float back = front + side * depth;
  const float xMin = std::min(front, back), xMax = std::max(front, back);
  Facade(b, {front, 0, side > 0 ? z1 : z0}, {-side, 0, 0}, z1 - z0, height, variant, rng);
  Facade(b, {xMin, 0, z0}, {0, 0, -1}, depth, height, variant, rng);
  Facade(b, {xMax, 0, z1}, {0, 0, 1}, depth, height, variant, rng);
  b.FlatQuad({front, height, z0}, {back, height, z0}, {back, height, z1}, {front, height, z1}, PatchUv(kRoof),
             {0, 1, 0});
}

// Sparing with triangles: the street holds sixty of them, and a software rasteriser sets up every
// triangle on one thread.
void Palm(MeshBuilder& b, glm::vec3 foot, float height, float lean, Rng& rng) {
  const UvRect trunkUv = PatchUv(kTrunk), frondUv = PatchUv(kPalm);
  const int segs = 4;
  glm::vec3 p = foot;
  for (int i = 0; i < segs; ++i) {
    const float t0 = static_cast<float>(i) / segs, t1 = static_cast<float>(i + 1) / segs;
    const glm::vec3 q = foot + glm::vec3(lean * t1 * t1 * height * 0.18f, t1 * height, 0.0f);
    b.Beam(p, q, glm::mix(0.42f, 0.22f, (t0 + t1) * 0.5f), trunkUv);
    p = q;
  }
  const glm::vec3 top = p;
  const int fronds = 8;
  for (int f = 0; f < fronds; ++f) {
    const float a = 2.0f * kPi * (static_cast<float>(f) + rng.Range(-0.2f, 0.2f)) / fronds;
    const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
    const glm::vec3 side(-dir.z, 0.0f, dir.x);
    const float len = rng.Range(2.6f, 3.6f), lift = rng.Range(0.6f, 1.2f);
    auto at = [&](float t) { return top + dir * (len * t) + glm::vec3(0, lift * t - (lift + 1.6f) * t * t, 0); };
    const int n = 3;
    for (int k = 0; k < n; ++k) {
      const float t0 = static_cast<float>(k) / n, t1 = static_cast<float>(k + 1) / n;
      const float w0 = 0.55f * std::sin(kPi * std::max(t0, 0.08f)), w1 = 0.55f * std::sin(kPi * t1);
      const glm::vec3 a0 = at(t0), a1 = at(t1);
      // A leaf seen from the street below as well as from above: a face each way.
      for (float up : {1.0f, -1.0f})
        b.FlatQuad(a0 - side * w0, a0 + side * w0, a1 + side * w1, a1 - side * w1, frondUv, {0, up, 0});
    }
  }
}

}  // namespace

CityNightMeshes CityNightMesh(const StripData& s) {
  // The street furniture (kerb neon, lamps, palms, signs) goes in its own mesh, which the race
  // stops drawing far down the street where it would be a pixel or two; both come from one pass
  // so the random layout agrees.
  MeshBuilder b, f;
  Rng rng(8086);
  const float zA = s.startZ - 220.0f, zB = s.finishZ + s.runout + 220.0f;
  const float kerb = 6.45f, walkEnd = 14.0f;

  for (float side : {-1.0f, 1.0f}) {
    // Sidewalks, one paving tile per lamp; the ground beyond them.
    for (float z = std::floor(zA / 30.0f) * 30.0f - 15.0f; z < zB; z += 30.0f) {
      const float xa = side * kerb, xb = side * walkEnd;
      const UvRect& uv = kSidewalkUv;
      b.FlatQuad({xa, 0.14f, z}, {xb, 0.14f, z}, {xb, 0.14f, z + 30.0f}, {xa, 0.14f, z + 30.0f}, uv, {0, 1, 0});
    }
    for (float z = zA - 300.0f; z < zB + 300.0f; z += 150.0f)
      b.FlatQuad({side * walkEnd, 0.0f, z}, {side * 420.0f, 0.0f, z}, {side * 420.0f, 0.0f, z + 150.0f},
                 {side * walkEnd, 0.0f, z + 150.0f}, PatchUv(kGround), {0, 1, 0});
    // Kerb neon: pink on the right, cyan on the left.
    const UvRect neon = PatchUv(side > 0 ? kNeonPink : kNeonCyan);
    for (float z = zA; z < zB; z += 50.0f)
      f.Box({side * (kerb + 0.05f), 0.19f, z + 25.0f}, {0.04f, 0.03f, 25.0f}, neon, true);
    // Street lamps, arms over the road.
    for (float z = std::floor(zA / 30.0f) * 30.0f; z <= zB; z += 30.0f) {
      const float x = side * 7.2f;
      f.Box({x, 0.3f, z}, {0.2f, 0.16f, 0.2f}, PatchUv(kPole), true);
      f.Beam({x, 0.14f, z}, {x, 8.6f, z}, 0.16f, PatchUv(kPole));
      f.Beam({x, 8.5f, z}, {side * 5.3f, 8.75f, z}, 0.1f, PatchUv(kPole));
      f.Box({side * 5.1f, 8.68f, z}, {0.42f, 0.07f, 0.2f}, PatchUv(kLampHead), false);
    }
    // Palms between the lamps.
    for (float z = std::floor(zA / 30.0f) * 30.0f + 15.0f; z <= zB; z += 30.0f) {
      const glm::vec3 foot(side * rng.Range(9.5f, 11.5f), 0.14f, z + rng.Range(-3.0f, 3.0f));
      Palm(f, foot, rng.Range(7.5f, 11.5f), -side * rng.Range(0.4f, 1.2f), rng);
    }
    // The front row of blocks, with signs and rooftop neon.
    for (float z = zA; z < zB;) {
      const float width = rng.Range(16.0f, 36.0f), gap = rng.Range(2.0f, 7.0f);
      const float depth = rng.Range(12.0f, 24.0f), height = rng.Range(10.0f, 42.0f);
      const int variant = rng.Int(0, 3);
      const float front = side * 16.0f;
      Block(b, side, front, depth, z, z + width, height, variant, rng);
      if (rng.Next() < 0.6f) {
        const int sign = rng.Int(0, 7);
        const float zc = z + width * 0.5f, y = rng.Range(5.6f, 8.0f);
        const float fx = front - side * 0.08f;
        Board(f, {fx, y, zc + side * 4.0f}, {-side, 0, 0}, 8.0f, 2.0f, SignUv(sign));
      }
      if (rng.Next() < 0.45f) {
        const UvRect glow = PatchUv(rng.Next() < 0.5f ? kNeonPink : (rng.Next() < 0.5f ? kNeonCyan : kNeonViolet));
        b.Box({front - side * 0.1f, height - 0.2f, z + width * 0.5f}, {0.06f, 0.06f, width * 0.5f}, glow, false);
      }
      z += width + gap;
    }
    // The taller row behind, some carrying billboards.
    for (float z = zA - 40.0f; z < zB + 40.0f;) {
      const float width = rng.Range(24.0f, 46.0f), gap = rng.Range(4.0f, 14.0f);
      const float depth = rng.Range(20.0f, 30.0f), height = rng.Range(40.0f, 120.0f);
      const int variant = rng.Int(0, 3);
      const float front = side * rng.Range(46.0f, 56.0f);
      Block(b, side, front, depth, z, z + width, height, variant, rng);
      if (rng.Next() < 0.3f) {
        const int board = rng.Int(0, 1);
        const float zc = z + width * 0.5f, y = height + 1.5f, fx = front - side * 0.5f;
        Board(b, {fx, y, zc + side * 8.0f}, {-side, 0, 0}, 16.0f, 4.0f, BillboardUv(board));
        for (float zp : {zc - 5.0f, zc + 5.0f}) b.Beam({fx, height, zp}, {fx, y, zp}, 0.25f, PatchUv(kPole));
      }
      z += width + gap;
    }
    // The far skyline.
    for (float z = zA - 200.0f; z < zB + 200.0f;) {
      const float width = rng.Range(40.0f, 90.0f), height = rng.Range(50.0f, 200.0f);
      const float x = side * rng.Range(160.0f, 230.0f);
      const UvRect uv{kSkylineUv.min,
                      {glm::mix(kSkylineUv.min.x, kSkylineUv.max.x, std::min(width * kSkylinePx / 767.0f, 1.0f)),
                       kSkylineUv.max.y}};
      Board(b, {x, 0.0f, side > 0 ? z + width : z}, {-side, 0, 0}, width, height, uv);
      z += width * rng.Range(0.6f, 1.1f);
    }
  }
  // Skylines closing both ends of the street.
  for (float end : {-1.0f, 1.0f}) {
    const float z = end > 0 ? zB + 120.0f : zA - 120.0f;
    for (float x = -260.0f; x < 260.0f;) {
      const float width = rng.Range(30.0f, 70.0f), height = rng.Range(40.0f, 170.0f);
      const UvRect uv{kSkylineUv.min,
                      {glm::mix(kSkylineUv.min.x, kSkylineUv.max.x, std::min(width * kSkylinePx / 767.0f, 1.0f)),
                       kSkylineUv.max.y}};
      Board(b, {end > 0 ? x : x + width, 0.0f, z}, {0, 0, -end}, width, height, uv);
      x += width * rng.Range(0.7f, 1.05f);
    }
  }
  return {b.Build("city_night"), f.Build("city_night_detail")};
}

}  // namespace zr::assetgen::parts

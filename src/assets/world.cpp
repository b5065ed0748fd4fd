#include "assets/world.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/math_constants.h"
#include "assets/mesh_builder.h"
#include "assets/raster.h"
#include "assets/stroke_font.h"
#include "assets/world_parts.h"

namespace zr::assetgen {

float RoadOrigin(const StripData& strip) { return (strip.startZ + strip.finishZ + strip.runout) * 0.5f - 40.0f; }

std::vector<WorldArt> WorldAssets(const StripData& strip) {
  // Both night street meshes come out of one build, made by whichever job asks first.
  struct City {
    std::once_flag once;
    parts::CityNightMeshes meshes;
  };
  auto city = std::make_shared<City>();
  auto cityMeshes = [strip, city]() -> const parts::CityNightMeshes& {
    std::call_once(city->once, [&] { city->meshes = parts::CityNightMesh(strip); });
    return city->meshes;
  };
  return {
      {"strip_night", [strip] { return parts::StripNightMesh(strip); }, parts::StripNightTexture},
      {"runway_day", [strip] { return parts::RunwayDayMesh(strip); }, parts::RunwayDayTexture},
      {"city_night", [cityMeshes] { return cityMeshes().blocks; }, parts::CityNightTexture, true},
      {"city_night_detail", [cityMeshes] { return cityMeshes().furniture; }, {}, true},
      {"airfield_day", [strip] { return parts::AirfieldDayMesh(strip); }, parts::AirfieldDayTexture, true},
      {"start_lights", parts::StartLightsMesh, parts::StartLightsTexture},
      {"finish_gantry", parts::FinishGantryMesh, parts::FinishGantryTexture},
      {"sky", [strip] { return parts::SkyMesh(strip); }, {}},
      {"flame", parts::FlameMesh, {}},
      {"speed_streaks", parts::SpeedStreaksMesh, {}},
      {"turntable", parts::TurntableMesh, parts::TurntableTexture},
  };
}

SceneryCut SceneryCutOf(const StripData& strip) {
  constexpr float kLength = 80.0f;
  // Both scenery meshes reach about 220 m past either end of the strip.
  const float z0 = strip.startZ - 220.0f, z1 = strip.finishZ + strip.runout + 220.0f;
  return {z0, kLength, std::max(static_cast<int>(std::ceil((z1 - z0) / kLength)), 1)};
}

std::vector<std::string> SceneryPieces(const StripData& strip, const std::string& name) {
  std::vector<std::string> names;
  for (int i = 0; i < SceneryCutOf(strip).count; ++i) names.push_back(name + "_" + std::to_string(i));
  return names;
}

namespace parts {
namespace {

using meshgen::MeshBuilder;
using meshgen::PixelRect;
using meshgen::UvRect;
using namespace raster;

// A ground quad from (x0, z0) to (x1, z1) at height y, u across x and v along z.
void Ground(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, const UvRect& uv) {
  b.FlatQuad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, uv, {0, 1, 0});
}
// The same with u along z and v across x (long thin markings drawn lengthwise in the texture).
void GroundAlong(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, const UvRect& uv) {
  b.FlatQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, uv, {0, 1, 0});
}

// The finish band's black and white squares, painted in the same 64 × 256 texel cell (x from 448)
// of both road textures: u along the strip (2 m), v across it (7.2 m).
glm::vec4 FinishSquares(glm::vec2 p) {
  const float along = (p.x - 448.0f) / 64.0f * 2.0f, across = p.y / 256.0f * 7.2f;
  const int i = static_cast<int>(std::floor(along / 0.5f)), j = static_cast<int>(std::floor(across / 0.45f));
  return Opaque(((i + j) & 1) ? Hex(0xf0f0f4) : Hex(0x101014));
}

// ---------------------------------------------------------------- the night strip

constexpr float kStripTex = 512.0f;
constexpr float kRoadHalf = 6.0f;   // asphalt either side of the centre line
constexpr float kLaneEdge = 3.6f;   // the outer lane lines
constexpr float kRoadTile = 16.0f;  // metres of road per texture repeat
const UvRect kRoadUv = PixelRect(0.5f, 0.5f, 383.5f, 511.5f, kStripTex, kStripTex);
const UvRect kKerbUv = PixelRect(384.5f, 0.5f, 447.5f, 255.5f, kStripTex, kStripTex);
const UvRect kCheckerUv = PixelRect(448.5f, 0.5f, 511.5f, 255.5f, kStripTex, kStripTex);
const UvRect kWhiteUv = PixelRect(400.0f, 270.0f, 496.0f, 306.0f, kStripTex, kStripTex);

}  // namespace

Image StripNightTexture() {
  Canvas c(512, 512);
  // Asphalt, 12 m across (x -6..6) by 16 m along.
  c.Paint({{0, 0}, {384, 512}}, [](glm::vec2 p) {
    const float x = p.x / 384.0f * 2.0f * kRoadHalf - kRoadHalf, z = p.y / 512.0f * kRoadTile;
    const float grain = 0.6f * TiledFbm({x * 2.0f, z * 2.0f}, 3u) + 0.4f * TiledFbm({x * 0.37f, z * 0.37f}, 4u) - 0.5f;
    const float speck = Unit(Hash(static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y))) - 0.5f;
    glm::vec3 col = Hex(0x2c2b36) * (1.0f + 0.25f * grain + 0.12f * speck);
    // Rubber laid down along each lane's wheel paths.
    // Distance to the nearest wheel path (lanes at ±1.8, wheels ±0.78 from a lane's centre).
    const float path = std::fabs(std::fabs(std::fabs(x) - 1.8f) - 0.78f);
    if (path < 0.6f) {
      const float t = path / 0.22f;
      col *= 1.0f - 0.45f * std::exp(-t * t) * (0.7f + 0.3f * TiledFbm({x * 3.0f, z * 0.7f}, 9u));
    }
    // Shoulders a touch lighter, a gutter at the kerb.
    if (std::fabs(x) > kLaneEdge) col *= 1.08f;
    col *= 1.0f - 0.3f * Smooth(5.6f, 5.95f, std::fabs(x));
    const float wear = 0.85f + 0.15f * TiledFbm({x * 8.0f, z * 4.0f}, 17u);
    auto line = [&](float at, float half) { return Fill((std::fabs(x - at) - half) * 32.0f); };
    const float lines = std::max({line(0.0f, 0.075f), line(-kLaneEdge, 0.06f), line(kLaneEdge, 0.06f)});
    col = glm::mix(col, Hex(0xe8e8f0) * wear, lines);
    return Opaque(col);
  });
  // Kerb: red and white blocks, 1 m each, over 4 m.
  c.Paint({{384, 0}, {448, 256}}, [](glm::vec2 p) {
    const float along = p.y / 256.0f * 4.0f;
    const bool red = static_cast<int>(std::floor(along)) % 2 == 0;
    const float edge = Fill(std::fabs(along - std::round(along)) * 64.0f - 1.0f);
    glm::vec3 col = red ? Hex(0xd0203a) : Hex(0xe8e8ee);
    col = glm::mix(col, col * 0.5f, edge);
    col *= 0.8f + 0.2f * Smooth(0.0f, 32.0f, p.x);
    return Opaque(col);
  });
  c.Paint({{448, 0}, {512, 256}}, FinishSquares);
  // A white patch for the start line.
  c.Paint({{384, 256}, {512, 320}},
          [](glm::vec2 p) { return Opaque(Hex(0xeeeef4) * (0.9f + 0.1f * TiledFbm(p * 0.3f, 5u))); });
  c.Paint({{384, 320}, {512, 512}}, [](glm::vec2) { return Opaque(Hex(0x2c2b36)); });
  return c.ToImage();
}

std::shared_ptr<const Mesh> StripNightMesh(const StripData& s) {
  MeshBuilder b;
  const float o = RoadOrigin(s);
  const float z0 = s.startZ - 120.0f, z1 = s.finishZ + s.runout + 80.0f;
  for (float z = z0; z < z1 - 1e-3f; z += kRoadTile)
    Ground(b, -kRoadHalf, kRoadHalf, z - o, std::min(z + kRoadTile, z1) - o, 0.0f, kRoadUv);
  // Kerbs: a low block either side, its top and inner face striped.
  for (float side : {-1.0f, 1.0f}) {
    const float xi = side * kRoadHalf, xo = side * (kRoadHalf + 0.45f);
    for (float z = z0; z < z1 - 1e-3f; z += 4.0f) {
      const float za = z - o, zb = z + 4.0f - o;
      b.FlatQuad({xi, 0.14f, za}, {xo, 0.14f, za}, {xo, 0.14f, zb}, {xi, 0.14f, zb}, kKerbUv, {0, 1, 0});
      b.FlatQuad({xi, 0.0f, za}, {xi, 0.14f, za}, {xi, 0.14f, zb}, {xi, 0.0f, zb}, kKerbUv, {-side, 0, 0});
    }
  }
  // Start and finish lines, just above the asphalt.
  Ground(b, -kLaneEdge, kLaneEdge, s.startZ - 0.25f - o, s.startZ + 0.25f - o, 0.005f, kWhiteUv);
  GroundAlong(b, -kLaneEdge, kLaneEdge, s.finishZ - 1.0f - o, s.finishZ + 1.0f - o, 0.005f, kCheckerUv);
  return b.Build("strip_night");
}

// ---------------------------------------------------------------- the day runway

namespace {
constexpr float kRunwayHalf = 22.5f;
constexpr float kRunwayTile = 50.0f;
const UvRect kRunCentreUv = PixelRect(0.5f, 0.5f, 319.5f, 511.5f, 512, 512);
const UvRect kRunOuterUv = PixelRect(320.5f, 0.5f, 447.5f, 511.5f, 512, 512);
const UvRect kRunCheckerUv = PixelRect(448.5f, 0.5f, 511.5f, 255.5f, 512, 512);
const UvRect kRunWhiteUv = PixelRect(456.0f, 264.0f, 504.0f, 312.0f, 512, 512);

// Weathered concrete; `p` in texels of a roughly 30 px/m scale.
glm::vec3 Concrete(glm::vec2 p) {
  const float grain = 0.6f * TiledFbm(p * 0.08f, 31u) + 0.4f * TiledFbm(p * 0.011f, 32u) - 0.5f;
  const float speck = Unit(Hash(static_cast<uint32_t>(p.x * 7.0f), static_cast<uint32_t>(p.y * 7.0f))) - 0.5f;
  return Hex(0x9c9a94) * (1.0f + 0.12f * grain + 0.05f * speck);
}
}  // namespace

Image RunwayDayTexture() {
  Canvas c(512, 512);
  // Centre: 12 m across by 50 m along, with the centreline dash and the drag lanes' lines.
  c.Paint({{0, 0}, {320, 512}}, [](glm::vec2 p) {
    const float x = p.x / 320.0f * 12.0f - 6.0f, z = p.y / 512.0f * kRunwayTile;
    glm::vec3 col = Concrete({x * 30.0f, z * 10.0f});
    // Slab joints every 5 m along, 6 m across (on the centre line, hidden under the dash).
    const float jz = std::fabs(Mod(z + 2.5f, 5.0f) - 2.5f), jx = std::fabs(std::fabs(x) - 6.0f);
    col *= 1.0f - 0.25f * std::max(Fill((jz - 0.02f) * 10.0f), Fill((jx - 0.03f) * 26.7f));
    const float path = std::fabs(std::fabs(std::fabs(x) - 1.8f) - 0.78f) / 0.25f;
    if (path < 3.0f) col *= 1.0f - 0.35f * std::exp(-path * path);
    const float dash = (z < 30.0f) ? Fill((std::fabs(x) - 0.45f) * 26.7f) : 0.0f;
    const float lanes = Fill((std::fabs(std::fabs(x) - 3.6f) - 0.06f) * 26.7f);
    col = glm::mix(col, Hex(0xf4f4f0), std::max(dash, lanes) * 0.95f);
    return Opaque(col);
  });
  // Outer concrete: 16.5 m across (x 6..22.5) with the edge stripe.
  c.Paint({{320, 0}, {448, 512}}, [](glm::vec2 p) {
    const float x = 6.0f + (p.x - 320.0f) / 128.0f * 16.5f, z = p.y / 512.0f * kRunwayTile;
    glm::vec3 col = Concrete({x * 30.0f, z * 10.0f}) * 0.97f;
    const float jz = std::fabs(Mod(z + 2.5f, 5.0f) - 2.5f), jx = std::fabs(Mod(x, 6.0f) - 3.0f);
    col *= 1.0f - 0.2f * std::max(Fill((jz - 0.02f) * 10.0f), Fill((3.0f - jx - 0.03f) * 7.7f));
    col = glm::mix(col, Hex(0xf4f4f0), Fill((std::fabs(x - 21.5f) - 0.45f) * 7.7f));
    return Opaque(col);
  });
  c.Paint({{448, 256}, {512, 512}}, [](glm::vec2) { return Opaque(Hex(0xf4f4f0)); });
  c.Paint({{448, 0}, {512, 256}}, FinishSquares);
  return c.ToImage();
}

std::shared_ptr<const Mesh> RunwayDayMesh(const StripData& s) {
  MeshBuilder b;
  const float o = RoadOrigin(s);
  const float z0 = s.startZ - 300.0f, z1 = s.finishZ + s.runout + 300.0f;
  for (float z = z0; z < z1 - 1e-3f; z += kRunwayTile) {
    const float za = z - o, zb = std::min(z + kRunwayTile, z1) - o;
    Ground(b, -6.0f, 6.0f, za, zb, 0.0f, kRunCentreUv);
    Ground(b, 6.0f, kRunwayHalf, za, zb, 0.0f, kRunOuterUv);
    // The far side mirrored, so its edge stripe lands on its outer edge.
    b.FlatQuad({-6.0f, 0.0f, za}, {-kRunwayHalf, 0.0f, za}, {-kRunwayHalf, 0.0f, zb}, {-6.0f, 0.0f, zb}, kRunOuterUv,
               {0, 1, 0});
  }
  // Threshold stripes behind the start.
  const float thr = s.startZ - 60.0f;
  for (int i = 0; i < 6; ++i) {
    const float x = 6.5f + static_cast<float>(i) * 2.6f;
    for (float side : {-1.0f, 1.0f})
      Ground(b, side * x - 0.9f, side * x + 0.9f, thr - 30.0f - o, thr - o, 0.004f, kRunWhiteUv);
  }
  Ground(b, -kLaneEdge, kLaneEdge, s.startZ - 0.25f - o, s.startZ + 0.25f - o, 0.005f, kRunWhiteUv);
  GroundAlong(b, -kLaneEdge, kLaneEdge, s.finishZ - 1.0f - o, s.finishZ + 1.0f - o, 0.005f, kRunCheckerUv);
  return b.Build("runway_day");
}

// ---------------------------------------------------------------- the start tree

namespace {
constexpr float kTreeW = 256.0f, kTreeH = 128.0f;
const UvRect kAmberUv = PixelRect(0, 64, 64, 128, kTreeW, kTreeH);
const UvRect kGreenUv = PixelRect(64, 64, 128, 128, kTreeW, kTreeH);
const UvRect kStageUv = PixelRect(128, 64, 192, 128, kTreeW, kTreeH);
const UvRect kRedUv = PixelRect(192, 64, 256, 128, kTreeW, kTreeH);
const UvRect kHousingUv = PixelRect(2, 2, 62, 62, kTreeW, kTreeH);
const UvRect kPoleUv = PixelRect(66, 2, 126, 62, kTreeW, kTreeH);
const UvRect kVisorUv = PixelRect(130, 2, 190, 62, kTreeW, kTreeH);

// A round lamp facing ±z, uv mapped as a circle over its cell.
void Lamp(MeshBuilder& b, glm::vec2 at, float r, float z, float facing, const UvRect& uv) {
  std::vector<glm::vec3> ring;
  for (int k = 0; k < 16; ++k) {
    const float a = 2.0f * kPi * static_cast<float>(k) / 16.0f;
    ring.push_back({at.x + r * std::cos(a), at.y + r * std::sin(a), z});
  }
  b.FlatPolygon(ring, {0, 0, facing}, [&](glm::vec3 p) {
    return uv.At(glm::vec2(0.5f) + 0.48f * glm::vec2((p.x - at.x) / r, (p.y - at.y) / r));
  });
}
}  // namespace

Image StartLightsTexture() {
  Canvas c(256, 128);
  struct Bulb {
    float x;
    glm::vec3 hot, rim;
    float power;
  };
  const Bulb bulbs[] = {{0, Hex(0xfff2a0), Hex(0xff9a00), 1.0f},
                        {64, Hex(0xe0ffe8), Hex(0x20ff60), 1.0f},
                        {128, Hex(0xffffff), Hex(0xbfe0ff), 1.0f},
                        {192, Hex(0xff6060), Hex(0x600008), 0.35f}};
  for (const Bulb& bulb : bulbs) {
    const glm::vec2 o(bulb.x + 32.0f, 96.0f);
    c.Paint({{bulb.x, 64}, {bulb.x + 64, 128}}, [&](glm::vec2 p) {
      const float r = glm::length(p - o) / 31.0f;
      glm::vec3 col = glm::mix(bulb.hot, bulb.rim, Smooth(0.0f, 0.9f, r)) * bulb.power;
      // Lens facets.
      col *= 0.9f + 0.1f * std::cos((p.x - o.x) * 0.9f) * std::cos((p.y - o.y) * 0.9f);
      col = glm::mix(col, Hex(0x202024), Smooth(0.92f, 1.0f, r));
      return Opaque(col);
    });
  }
  c.Paint({{0, 0}, {64, 64}}, [](glm::vec2 p) { return Opaque(glm::mix(Hex(0x0c0c10), Hex(0x22242c), p.y / 64.0f)); });
  c.Paint({{64, 0}, {128, 64}},
          [](glm::vec2 p) { return Opaque(glm::mix(Hex(0x3a3c44), Hex(0x70747e), (p.x - 64.0f) / 64.0f)); });
  c.Paint({{128, 0}, {192, 64}}, [](glm::vec2) { return Opaque(Hex(0x050506)); });
  c.Paint({{192, 0}, {256, 64}}, [](glm::vec2) { return Opaque(Hex(0x18181c)); });
  return c.ToImage();
}

std::shared_ptr<const Mesh> StartLightsMesh() {
  MeshBuilder b;
  b.Box({0.0f, 0.04f, 0.0f}, {0.35f, 0.04f, 0.35f}, kPoleUv, true);
  b.Box({0.0f, 0.9f, 0.0f}, {0.07f, 0.86f, 0.07f}, kPoleUv, true);
  b.Box({0.0f, 2.6f, 0.0f}, {0.34f, 0.9f, 0.11f}, kHousingUv, true);
  b.Box({0.0f, 3.54f, 0.0f}, {0.2f, 0.04f, 0.08f}, kPoleUv, true);
  for (float facing : {-1.0f, 1.0f}) {
    const float z = facing * 0.112f;
    for (float x : {-0.16f, 0.16f}) {
      for (float dx : {-0.06f, 0.06f}) {
        Lamp(b, {x + dx, 3.34f}, 0.04f, z, facing, kStageUv);
        Lamp(b, {x + dx, 3.2f}, 0.04f, z, facing, kStageUv);
      }
      const float rows[] = {2.92f, 2.66f, 2.4f};
      for (float y : rows) Lamp(b, {x, y}, 0.095f, z, facing, kAmberUv);
      Lamp(b, {x, 2.1f}, 0.1f, z, facing, kGreenUv);
      Lamp(b, {x, 1.86f}, 0.085f, z, facing, kRedUv);
      for (float y : {2.92f, 2.66f, 2.4f, 2.1f})
        b.Box({x, y + 0.115f, z + facing * 0.03f}, {0.11f, 0.012f, 0.03f}, kVisorUv, false);
    }
  }
  return b.Build("start_lights");
}

// ---------------------------------------------------------------- the finish gantry

namespace {
constexpr float kGantryW = 512.0f, kGantryH = 256.0f;
const UvRect kBannerTextUv = PixelRect(0.5f, 128.5f, 383.5f, 255.5f, kGantryW, kGantryH);
const UvRect kBannerCheckUv = PixelRect(384.5f, 128.5f, 511.5f, 255.5f, kGantryW, kGantryH);
const UvRect kSteelUv = PixelRect(2, 2, 62, 62, kGantryW, kGantryH);
const UvRect kCyanUv = PixelRect(66, 2, 126, 62, kGantryW, kGantryH);
const UvRect kPinkUv = PixelRect(130, 2, 190, 62, kGantryW, kGantryH);
const UvRect kSpotUv = PixelRect(194, 2, 254, 62, kGantryW, kGantryH);
const UvRect kPylonUv = PixelRect(256.5f, 0.5f, 383.5f, 127.5f, kGantryW, kGantryH);
}  // namespace

Image FinishGantryTexture() {
  Canvas c(512, 256);
  // "FINISH" on a navy-to-violet banner with a neon rim.
  c.Paint({{0, 128}, {384, 256}}, [](glm::vec2 p) {
    const float t = (p.y - 128.0f) / 128.0f;
    glm::vec3 col = glm::mix(Hex(0x1a0838), Hex(0x0a0c2a), t);
    col = glm::mix(col, Hex(0x38e6ff),
                   Fill(std::fabs(t - 0.07f) * 128.0f - 2.0f) + Fill(std::fabs(t - 0.93f) * 128.0f - 2.0f));
    return Opaque(col);
  });
  TextStyle st;
  st.height = 74.0f;
  st.weight = 0.11f;
  st.slant = 0.22f;
  // The banner is stretched about 1.45× across on the gantry: draw the word narrower.
  const float squeeze = 1.45f;
  const glm::vec2 centre(192.0f, 192.0f);
  auto word = [&](glm::vec2 p) {
    const glm::vec2 q(centre.x + (p.x - centre.x) * squeeze, p.y);
    return TextDistance(q, "FINISH", CenteredOrigin("FINISH", centre, st), st) / squeeze;
  };
  c.Glow({{0, 128}, {384, 256}}, word, Hex(0xff3ea5), 0.9f, 10.0f);
  c.Shape({{0, 128}, {384, 256}}, word, Hex(0xffffff));
  // Checks for the banner's ends: 0.35 m squares on a 4.6 m × 1.4 m panel.
  c.Paint({{384, 128}, {512, 256}}, [](glm::vec2 p) {
    const float x = (p.x - 384.0f) / 128.0f * 4.6f, y = (p.y - 128.0f) / 128.0f * 1.4f;
    const int i = static_cast<int>(std::floor(x / 0.35f)), j = static_cast<int>(std::floor(y / 0.35f));
    return Opaque(((i + j) & 1) ? Hex(0xf0f0f4) : Hex(0x0c0c10));
  });
  c.Paint({{0, 0}, {64, 64}}, [](glm::vec2 p) { return Opaque(glm::mix(Hex(0x14141c), Hex(0x2a2c38), p.y / 64.0f)); });
  c.Paint({{64, 0}, {128, 64}}, [](glm::vec2) { return Opaque(Hex(0x9ff4ff)); });
  c.Paint({{128, 0}, {192, 64}}, [](glm::vec2) { return Opaque(Hex(0xff6ac0)); });
  c.Paint({{192, 0}, {256, 64}}, [](glm::vec2) { return Opaque(Hex(0xfff8e8)); });
  // Pylon faces: dark panels with a pink neon chevron column.
  c.Paint({{256, 0}, {384, 128}}, [](glm::vec2 p) {
    const float x = (p.x - 256.0f) / 128.0f - 0.5f, y = p.y / 128.0f;
    glm::vec3 col = Hex(0x14101f);
    const float chevron = std::fabs(std::fmod(y * 12.0f + std::fabs(x) * 3.0f, 1.0f) - 0.5f);
    col = glm::mix(col, Hex(0xff3ea5), Fill((chevron - 0.12f) * 40.0f) * Fill((std::fabs(x) - 0.3f) * 128.0f));
    return Opaque(col);
  });
  return c.ToImage();
}

std::shared_ptr<const Mesh> FinishGantryMesh() {
  // The scene lifts this object 1 m: the ground is at y = -1 here.
  MeshBuilder b;
  const float g = -1.0f, x = 7.2f;
  for (float side : {-1.0f, 1.0f}) {
    b.Box({side * x, g + 0.1f, 0.0f}, {0.7f, 0.1f, 0.7f}, kSteelUv, true);
    b.Box({side * x, g + 3.3f, 0.0f}, {0.45f, 3.3f, 0.45f}, kSteelUv, kPylonUv, true);
    // Neon tubes up the pylon's inner edges.
    for (float z : {-0.47f, 0.47f}) b.Box({side * (x - 0.47f), g + 3.0f, z}, {0.035f, 2.7f, 0.035f}, kPinkUv, false);
  }
  const float y0 = g + 5.2f, y1 = g + 6.6f, zf = 0.36f;
  b.Box({0.0f, (y0 + y1) * 0.5f, 0.0f}, {x + 0.45f, (y1 - y0) * 0.5f, zf - 0.01f}, kSteelUv, true);
  // The banner on both faces, reading right from either side.
  for (float facing : {-1.0f, 1.0f}) {
    const float z = facing * zf;
    auto panel = [&](float xa, float xb, const UvRect& uv) {
      const float l = facing < 0.0f ? xa : xb, r = facing < 0.0f ? xb : xa;
      b.FlatQuad({l, y0, z}, {r, y0, z}, {r, y1, z}, {l, y1, z}, uv, {0, 0, facing});
    };
    panel(-3.0f, 3.0f, kBannerTextUv);
    panel(-x - 0.45f, -3.0f, kBannerCheckUv);
    panel(3.0f, x + 0.45f, kBannerCheckUv);
    for (float y : {y0 - 0.04f, y1 + 0.04f}) b.Box({0.0f, y, z}, {x + 0.45f, 0.04f, 0.04f}, kCyanUv, false);
    // Lamps under the beam, lighting the line.
    for (float lx : {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f})
      b.Box({lx, y0 - 0.12f, z * 0.5f}, {0.22f, 0.08f, 0.12f}, kSpotUv, false);
  }
  return b.Build("finish_gantry");
}

// ---------------------------------------------------------------- sky, flames, streaks

std::shared_ptr<const Mesh> SkyMesh(const StripData& s) {
  // A shell around every camera of the race, inside the cameras' 1000 m far plane; the sky
  // shader only reads the direction through it.
  const glm::vec3 c(0.0f, 0.0f, (s.startZ + s.finishZ + s.runout) * 0.5f - 70.0f);
  const glm::vec3 axes(450.0f, 450.0f, 700.0f);
  MeshBuilder b;
  const int rings = 12, segs = 24;
  std::vector<glm::vec3> pts;
  std::vector<glm::vec2> uvs;
  for (int i = 0; i <= rings; ++i)
    for (int j = 0; j <= segs; ++j) {
      const float th = kPi * static_cast<float>(i) / static_cast<float>(rings);
      const float ph = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segs);
      const glm::vec3 d(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
      pts.push_back(c + d * axes);
      uvs.push_back(
          {static_cast<float>(j) / static_cast<float>(segs), 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
  // Normals face inward, toward the cameras.
  b.Grid(pts, uvs, rings + 1, segs + 1, [c](glm::vec3 p) { return c - p; });
  return b.Build("sky");
}

std::shared_ptr<const Mesh> FlameMesh() {
  // Cones along +x (tip at +x), turned to point down -z; u runs tip (0) to nozzle (1).
  MeshBuilder cones;
  cones.Lathe({{1.1f, 0.0f}, {0.55f, 0.09f}, {0.0f, 0.12f}}, 14, {{0, 0}, {1, 1}}, true);
  cones.Lathe({{0.6f, 0.0f}, {0.0f, 0.075f}}, 12, {{0, 0}, {1, 1}}, true);
  MeshBuilder b;
  b.Append(cones, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 1.0f, 0.0f}));
  return b.Build("flame");
}

std::shared_ptr<const Mesh> SpeedStreaksMesh() {
  MeshBuilder b;
  Rng rng(2024);
  for (int i = 0; i < 16; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const float x = side * rng.Range(1.2f, 2.6f), y = rng.Range(0.15f, 2.2f);
    const float z = rng.Range(-3.5f, 2.5f), len = rng.Range(2.5f, 5.5f), w = rng.Range(0.015f, 0.045f);
    // Two crossed quads so a streak shows from beside and from above.
    b.FlatQuad({x, y - w, z}, {x, y - w, z + len}, {x, y + w, z + len}, {x, y + w, z}, {{0, 0}, {1, 1}}, {-side, 0, 0});
    b.FlatQuad({x - w, y, z}, {x - w, y, z + len}, {x + w, y, z + len}, {x + w, y, z}, {{0, 0}, {1, 1}}, {0, 1, 0});
  }
  return b.Build("speed_streaks");
}

}  // namespace parts
}  // namespace zr::assetgen

// The airfield around the day runway: mown grass, a taxiway and apron, arched hangars, a control
// tower, a windsock, parked planes, trees and a hazy treeline; one world-space mesh, lit, from
// the "airfield_day" atlas.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "assets/math_constants.h"
#include "assets/mesh_builder.h"
#include "assets/raster.h"
#include "assets/stroke_font.h"
#include "assets/world_parts.h"

namespace zr::assetgen::parts {
namespace {

using meshgen::MeshBuilder;
using meshgen::PixelRect;
using meshgen::UvRect;
using namespace raster;

// Side of the square atlas in texels. The rectangles below and the Paint calls in
// AirfieldDayTexture describe the same cells twice, so a cell that moves or changes size must
// change in both. The half-texel inset puts the outermost samples on texel centres, which keeps
// linear filtering from blending in the neighbouring cell.
constexpr float kTex = 1024.0f;

const UvRect kGrassUv = PixelRect(0.5f, 0.5f, 511.5f, 511.5f, kTex, kTex);
const UvRect kTaxiUv = PixelRect(512.5f, 0.5f, 767.5f, 511.5f, kTex, kTex);
const UvRect kApronUv = PixelRect(768.5f, 0.5f, 1023.5f, 511.5f, kTex, kTex);
const UvRect kWallUv = PixelRect(0.5f, 512.5f, 255.5f, 767.5f, kTex, kTex);
const UvRect kDoorUv = PixelRect(256.5f, 512.5f, 511.5f, 767.5f, kTex, kTex);
const UvRect kRoofUv = PixelRect(512.5f, 512.5f, 767.5f, 767.5f, kTex, kTex);
const UvRect kConcreteUv = PixelRect(768.5f, 512.5f, 831.5f, 767.5f, kTex, kTex);
const UvRect kGlassUv = PixelRect(832.5f, 512.5f, 895.5f, 767.5f, kTex, kTex);
const UvRect kHazeUv = PixelRect(0.5f, 768.5f, 767.5f, 1023.5f, kTex, kTex);
// Hangar number boards "1" to "4", 128 px square each.
UvRect NumberUv(int i) {
  // Boards fill two columns and two rows from (768, 768), so i = 3 starts at (896, 896). The index
  // is zero-based: board i shows the digit i + 1.
  const float x = 768.0f + static_cast<float>(i % 2) * 128.0f, y = 768.0f + static_cast<float>(i / 2) * 128.0f;
  return PixelRect(x + 2.0f, y + 2.0f, x + 126.0f, y + 126.0f, kTex, kTex);
}

// The order is shared with the patches array in AirfieldDayTexture, and PatchUv turns each value
// into a cell position. A new or moved entry has to change the array as well.
enum Patch { kOrange, kWhite, kRed, kLeaf, kBark, kSteel, kYellow, kBlue };
// Patches sit two to a row in 64-texel cells. kBark is 4, so its cell starts at (896, 640) and the
// rectangle covers 904 to 952 by 648 to 696. The 8-texel margin keeps neighbouring colours out
// when the texture is minified.
UvRect PatchUv(int i) {
  const float x = 896.0f + static_cast<float>(i % 2) * 64.0f, y = 512.0f + static_cast<float>(i / 2) * 64.0f;
  return PixelRect(x + 8.0f, y + 8.0f, x + 56.0f, y + 56.0f, kTex, kTex);
}

}  // namespace

// Paints the atlas cell by cell, with p in texels of the whole canvas, so cells away from the
// origin subtract their corner before converting to metres or fractions. Together the cells cover
// the canvas without overlapping.
Image AirfieldDayTexture() {
  Canvas c(1024, 1024);
  // Grass, 50 m square, mown in 10 m stripes.
  c.Paint({{0, 0}, {512, 512}}, [](glm::vec2 p) {
    const glm::vec2 m = p / 10.24f;
    const float stripe = (static_cast<int>(std::floor(m.y / 10.0f)) & 1) ? 1.06f : 0.94f;
    const float n = 0.6f * TiledFbm(m * 0.3f, 41u) + 0.4f * TiledFbm(m * 0.07f, 42u),
                blade = Unit(Hash(static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)));
    glm::vec3 col = glm::mix(Hex(0x4f7a2e), Hex(0x7aa040), n) * stripe * (0.92f + 0.16f * blade);
    return Opaque(col);
  });
  // Taxiway: 25 m across, yellow centre line and edge lines.
  c.Paint({{512, 0}, {768, 512}}, [](glm::vec2 p) {
    // 256 texels span 25 m, giving x from -12.5 to 12.5 and 10.24 texels per metre. The Fill calls
    // below scale distances by that figure so that the line edges soften over about a texel.
    const float x = (p.x - 512.0f) / 256.0f * 25.0f - 12.5f;
    glm::vec3 col = Hex(0x3c3c40) * (0.92f + 0.16f * TiledFbm(p * 0.05f, 43u));
    const float yellow =
        std::max(Fill((std::fabs(x) - 0.15f) * 10.24f), Fill((std::fabs(std::fabs(x) - 11.8f) - 0.12f) * 10.24f));
    col = glm::mix(col, Hex(0xffc21a), yellow);
    return Opaque(col);
  });
  // Apron concrete with slab joints.
  c.Paint({{768, 0}, {1024, 512}}, [](glm::vec2 p) {
    const glm::vec2 m = (p - glm::vec2(768, 0)) / 10.24f;
    glm::vec3 col = Hex(0xa8a69e) * (0.94f + 0.1f * TiledFbm(p * 0.04f, 47u));
    // jx and jy are 0 in the middle of a 5 m slab and 2.5 on a joint, so 2.5 - jx is the distance
    // to the nearest joint. Joints also fall on the cell's borders, half on each side, so
    // adjoining apron quads meet in a normal joint.
    const float jx = std::fabs(std::fmod(m.x, 5.0f) - 2.5f), jy = std::fabs(std::fmod(m.y, 5.0f) - 2.5f);
    col *= 1.0f - 0.18f * std::max(Fill((2.5f - jx - 0.05f) * 10.0f), Fill((2.5f - jy - 0.05f) * 10.0f));
    return Opaque(col);
  });
  // Corrugated wall, door, roof.
  c.Paint({{0, 512}, {256, 768}}, [](glm::vec2 p) {
    const float rib = 0.5f + 0.5f * std::cos(p.x * 0.8f);
    return Opaque(glm::mix(Hex(0x7a8494), Hex(0xa9b3c0), rib) * (0.9f + 0.1f * (p.y - 512.0f) / 256.0f));
  });
  c.Paint({{256, 512}, {512, 768}}, [](glm::vec2 p) {
    const float x = (p.x - 256.0f) / 256.0f, y = (p.y - 512.0f) / 256.0f;
    glm::vec3 col = glm::mix(Hex(0x5a6272), Hex(0x8a94a4), 0.5f + 0.5f * std::cos(p.y * 0.5f));
    // Splits the door into six leaves. The fractional part minus 0.5 reaches 0.5 in size at a
    // leaf's border, so only the outer 3% on either side of a border turns dark.
    const float seam = Fill((0.47f - std::fabs(std::fmod(x * 6.0f, 1.0f) - 0.5f)) * 80.0f);
    col = glm::mix(col, Hex(0x2a2e36), seam);
    col = glm::mix(col, Hex(0xe8e8ee), Fill((std::fabs(y - 0.9f) - 0.04f) * 256.0f));
    return Opaque(col);
  });
  c.Paint({{512, 512}, {768, 768}}, [](glm::vec2 p) {
    const float rib = 0.5f + 0.5f * std::cos(p.x * 0.6f);
    return Opaque(glm::mix(Hex(0x8a929c), Hex(0xc4cad2), rib));
  });
  c.Paint({{768, 512}, {832, 768}}, [](glm::vec2 p) {
    // Darkens the 1.5 texels on either side of each multiple of 32, which gives thin level bands.
    // The mullions in the glass cell use the same form with a spacing of 16.
    const float band = Fill(14.5f - std::fabs(std::fmod(p.y, 32.0f) - 16.0f));
    return Opaque(glm::mix(Hex(0xdcdad2), Hex(0xb4b2aa), band));
  });
  c.Paint({{832, 512}, {896, 768}}, [](glm::vec2 p) {
    const float mullion = Fill(6.5f - std::fabs(std::fmod(p.x - 832.0f, 16.0f) - 8.0f));
    const float t = (p.y - 512.0f) / 256.0f;
    return Opaque(glm::mix(glm::mix(Hex(0x3c6a80), Hex(0xa0d0e0), t), Hex(0x2a3a44), mullion));
  });
  // Indexed by Patch, in the enum's order.
  const glm::vec3 patches[8] = {Hex(0xff6a10), Hex(0xf4f4f4), Hex(0xd0202a), Hex(0x2f5a26),
                                Hex(0x5a3f2a), Hex(0x6a7078), Hex(0xffc21a), Hex(0x2a5ad0)};
  for (int i = 0; i < 8; ++i) {
    const glm::vec2 lo(896.0f + static_cast<float>(i % 2) * 64.0f, 512.0f + static_cast<float>(i / 2) * 64.0f);
    c.Paint({lo, lo + glm::vec2(64)}, [&](glm::vec2) { return Opaque(patches[i]); });
  }
  // Number boards: dark numerals on white, a red rim.
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 lo(768.0f + static_cast<float>(i % 2) * 128.0f, 768.0f + static_cast<float>(i / 2) * 128.0f);
    const glm::vec2 mid = lo + glm::vec2(64.0f);
    c.Paint({lo, lo + glm::vec2(128)}, [&](glm::vec2 p) {
      const float rim = Fill(std::fabs(RoundBox(p, mid, {60, 60}, 10.0f) + 4.0f) - 3.0f);
      return Opaque(glm::mix(Hex(0xf4f4f0), Hex(0xd0202a), rim));
    });
    TextStyle st;
    st.height = 70.0f;
    st.weight = 0.13f;
    const std::string digit(1, static_cast<char>('1' + i));
    const glm::vec2 org = CenteredOrigin(digit, mid, st);
    c.Shape(
        {lo, lo + glm::vec2(128)}, [&](glm::vec2 p) { return TextDistance(p, digit, org, st); }, Hex(0x1c1f26));
  }
  // Distant hills and woods: darker at the foot, fading into haze.
  c.Paint({{0, 768}, {768, 1024}}, [](glm::vec2 p) {
    const float t = (p.y - 768.0f) / 256.0f;
    const float n = TiledFbm({p.x * 0.03f, p.y * 0.03f}, 51u);
    // The cell is opaque up to its top edge. The uneven skyline comes from the varying quad
    // heights in the treeline, not from transparency.
    return Opaque(glm::mix(Hex(0x2c4a2a) * (0.85f + 0.3f * n), Hex(0x8fa8a0), Smooth(0.2f, 1.0f, t)));
  });
  return c.ToImage();
}

namespace {

// Builds a shed from x0 to x0 + depth, centred on zc, with 8 m walls under a half-ellipse roof
// that peaks at 15.5 m. The door always faces -x. The number is the zero-based board index for
// NumberUv, so it must be 0 to 3.
void Hangar(MeshBuilder& b, float x0, float zc, float width, float depth, int number) {
  const float wall = 8.0f, rise = 7.5f, hw = width * 0.5f;
  const int segs = 12;
  auto arch = [&](int i) {
    // Walks the arch from -z to +z. With a width of 60, i = 0 gives (-30, 8), i = 6 gives (0,
    // 15.5) and i = 12 gives (30, 8), so both ends land on the tops of the side walls.
    const float a = kPi * static_cast<float>(i) / segs;
    return glm::vec2(-std::cos(a) * hw, wall + std::sin(a) * rise);  // (z offset, y)
  };
  const float x1 = x0 + depth;
  // Roof strips running back from the doors.
  for (int i = 0; i < segs; ++i) {
    const glm::vec2 a = arch(i), c = arch(i + 1);
    // Each strip takes one twelfth of the roof cell's width, so the texture crosses the whole arch
    // once and its ribs run from front to back.
    const UvRect uv{kRoofUv.At({static_cast<float>(i) / segs, 0}), kRoofUv.At({static_cast<float>(i + 1) / segs, 1})};
    // Points from the arch's centre, at wall height, to the middle of the strip. It is not unit
    // length.
    const glm::vec3 out = glm::vec3(0.0f, (a.y + c.y) * 0.5f - wall + 0.01f, (a.x + c.x) * 0.5f);
    b.FlatQuad({x0, a.y, zc + a.x}, {x0, c.y, zc + c.x}, {x1, c.y, zc + c.x}, {x1, a.y, zc + a.x}, uv, out);
  }
  // Side walls.
  for (float side : {-1.0f, 1.0f})
    b.FlatQuad({x0, 0, zc + side * hw}, {x1, 0, zc + side * hw}, {x1, wall, zc + side * hw}, {x0, wall, zc + side * hw},
               kWallUv, {0, 0, side});
  // Door face (toward the runway, -x) and back wall, each with its gable.
  for (const bool front : {true, false}) {
    const float x = front ? x0 : x1;
    const glm::vec3 n(front ? -1.0f : 1.0f, 0, 0);
    // Seen from outside, the face's left is +z at the front (facing -x), -z at the back.
    const float l = front ? zc + hw : zc - hw, r = front ? zc - hw : zc + hw;
    b.FlatQuad({x, 0, l}, {x, 0, r}, {x, wall, r}, {x, wall, l}, front ? kDoorUv : kWallUv, n);
    if (front) {
      // The board is 5.2 m square, from 9 m to 14.2 m up, which fits under the peak. It stands 5
      // cm in front of the gable so the two surfaces don't fight for depth.
      const float bx = x - 0.05f, y0 = wall + 1.0f, s = 2.6f;
      b.FlatQuad({bx, y0, zc + s}, {bx, y0, zc - s}, {bx, y0 + 2.0f * s, zc - s}, {bx, y0 + 2.0f * s, zc + s},
                 NumberUv(number), n);
    }
    std::vector<glm::vec3> gable;
    for (int i = 0; i <= segs; ++i) {
      const glm::vec2 a = arch(i);
      gable.push_back({x, a.y, zc + a.x});
    }
    // The polygon closes along the top of the wall. The wall cell is stretched over the gable's
    // bounding box, so the peak lands at (0.5, 1).
    b.FlatPolygon(gable, n, [&](glm::vec3 p) { return kWallUv.At({(p.z - zc) / width + 0.5f, (p.y - wall) / rise}); });
  }
}

// Lathe turns its profile around the x axis, so the tree is built lying along +x and then rotated
// 90 degrees about z to stand on `at`. At a height of 10 the trunk reaches 3.5 and the crown
// starts at 3, so they overlap without a gap. One value is drawn from the caller's generator for
// the crown's radius.
void Tree(MeshBuilder& b, glm::vec3 at, float height, Rng& rng) {
  MeshBuilder t;
  const float r = height * rng.Range(0.22f, 0.3f);
  t.Lathe({{height * 0.35f, 0.0f}, {height * 0.35f, 0.12f}, {0.0f, 0.12f}}, 5, PatchUv(kBark), false);
  t.Lathe({{height, 0.0f}, {height * 0.3f, r}, {height * 0.3f, 0.0f}}, 7, PatchUv(kLeaf), false);
  b.Append(t, glm::translate(glm::mat4(1.0f), at) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1}));
}

// `at` is a point on the ground and yaw is in degrees. The body is modelled around its own centre
// line, turned about y, then lifted 1.4 m.
void Plane(MeshBuilder& b, glm::vec3 at, float yaw) {
  MeshBuilder p;
  // Fuselage along x, nose at +x.
  p.Lathe({{6.0f, 0.0f}, {5.2f, 0.7f}, {3.0f, 1.0f}, {-3.0f, 0.9f}, {-6.5f, 0.25f}, {-6.6f, 0.0f}}, 10, PatchUv(kWhite),
          true);
  p.Box({0.8f, 0.0f, 0.0f}, {1.1f, 0.12f, 6.5f}, PatchUv(kWhite), false);
  p.Box({-5.6f, 1.1f, 0.0f}, {0.8f, 1.1f, 0.08f}, PatchUv(kRed), false);
  p.Box({-5.7f, 0.3f, 0.0f}, {0.6f, 0.08f, 2.0f}, PatchUv(kWhite), false);
  p.Box({5.7f, 0.0f, 0.0f}, {0.35f, 0.35f, 0.35f}, PatchUv(kRed), false);
  for (float z : {-1.4f, 1.4f}) p.Beam({1.0f, -0.1f, z}, {1.0f, -1.15f, z}, 0.14f, PatchUv(kSteel));
  p.Beam({4.5f, -0.3f, 0.0f}, {4.5f, -1.15f, 0.0f}, 0.12f, PatchUv(kSteel));
  b.Append(p, glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 1.4f, 0)) *
                  glm::rotate(glm::mat4(1.0f), glm::radians(yaw), {0, 1, 0}));
}

}  // namespace

// Works in the strip's own z, without subtracting RoadOrigin as RunwayDayMesh does, so the two
// meshes need different placement to line up.
std::shared_ptr<const Mesh> AirfieldDayMesh(const StripData& s) {
  MeshBuilder b;
  // The fixed seed makes every build identical. Trees and treeline share this one sequence, so
  // adding or removing a draw changes everything placed after it.
  Rng rng(747);
  const float zA = s.startZ - 450.0f, zB = s.finishZ + s.runout + 350.0f;
  // Matches kRunwayHalf in world.cpp, so the grass begins where the concrete ends.
  const float edge = 22.5f;
  // Grass either side of the runway, and beyond its ends.
  for (float side : {-1.0f, 1.0f})
    for (float x = edge; x < 480.0f; x += 100.0f)
      for (float z = zA; z < zB; z += 100.0f) {
        // The last column is clamped at 480, where the treeline stands: it runs from 422.5 and is
        // only 57.5 m wide.
        const float xa = side * x, xb = side * std::min(x + 100.0f, 480.0f);
        b.FlatQuad({xa, 0, z}, {xb, 0, z}, {xb, 0, z + 100.0f}, {xa, 0, z + 100.0f}, kGrassUv, {0, 1, 0});
      }
  for (float z : {s.startZ - 300.0f, s.finishZ + s.runout + 300.0f}) {
    // The two z values are the ends of the runway mesh. The first fills the 150 m back to zA, the
    // second the 50 m on to zB.
    const bool before = z < s.startZ;
    const float za = before ? zA : z, zb = before ? z : zB;
    for (float zz = za; zz < zb; zz += 100.0f)
      for (float x = -edge; x < edge; x += 15.0f)
        b.FlatQuad({x, 0, zz}, {x + 15.0f, 0, zz}, {x + 15.0f, 0, zz + 100.0f}, {x, 0, zz + 100.0f}, kGrassUv,
                   {0, 1, 0});
  }
  // Taxiway and its links, and the apron before the hangars (just above the grass).
  const float y = 0.02f;
  for (float z = s.startZ - 250.0f; z < s.finishZ + s.runout + 200.0f; z += 50.0f)
    b.FlatQuad({70.0f, y, z}, {95.0f, y, z}, {95.0f, y, z + 50.0f}, {70.0f, y, z + 50.0f}, kTaxiUv, {0, 1, 0});
  // Corners start along z here, unlike the taxiway's, so the yellow centre line runs along x and
  // leads from the runway to the taxiway.
  for (float z : {s.startZ + 80.0f, s.startZ + 380.0f})
    for (float x = edge; x < 70.0f; x += 25.0f)
      b.FlatQuad({x, y, z}, {x, y, z + 25.0f}, {x + 25.0f, y, z + 25.0f}, {x + 25.0f, y, z}, kTaxiUv, {0, 1, 0});
  // Two columns reach x = 145, so the concrete carries on 15 m past the hangar doors at 130 and no
  // grass shows at the threshold.
  for (float x = 95.0f; x < 130.0f; x += 25.0f)
    for (float z = s.startZ + 20.0f; z < s.startZ + 420.0f; z += 50.0f)
      b.FlatQuad({x, y, z}, {x + 25.0f, y, z}, {x + 25.0f, y, z + 50.0f}, {x, y, z + 50.0f}, kApronUv, {0, 1, 0});
  // Hangars along the apron.
  for (int i = 0; i < 4; ++i) Hangar(b, 130.0f, s.startZ + 60.0f + static_cast<float>(i) * 95.0f, 60.0f, 50.0f, i);
  // Yaws of 200 and 160 point both noses toward the runway, each turned 20 degrees toward the
  // other plane.
  Plane(b, {108.0f, 0.0f, s.startZ + 120.0f}, 200.0f);
  Plane(b, {112.0f, 0.0f, s.startZ + 300.0f}, 160.0f);
  // The control tower across the runway.
  {
    // Modelled along +x and stood upright by the Append, as in Tree. Profiles run from the top
    // down, the order that makes a lathed surface face outward. The mast and its lamp go straight
    // into b, so their coordinates are already upright.
    MeshBuilder t;
    t.Lathe({{28.0f, 0.0f}, {28.0f, 2.6f}, {0.0f, 3.2f}}, 8, kConcreteUv, false);
    t.Lathe({{28.6f, 0.0f}, {28.6f, 4.6f}, {28.0f, 4.6f}, {28.0f, 0.0f}}, 8, kConcreteUv, false);
    t.Lathe({{33.0f, 4.8f}, {28.6f, 4.4f}}, 8, kGlassUv, false);
    t.Lathe({{34.0f, 0.0f}, {34.0f, 5.4f}, {33.0f, 5.4f}, {33.0f, 0.0f}}, 8, kConcreteUv, false);
    b.Append(t, glm::translate(glm::mat4(1.0f), {-95.0f, 0.0f, s.startZ + 260.0f}) *
                    glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1}));
    b.Beam({-95.0f, 34.0f, s.startZ + 260.0f}, {-95.0f, 41.0f, s.startZ + 260.0f}, 0.2f, PatchUv(kSteel));
    b.Box({-95.0f, 41.2f, s.startZ + 260.0f}, {0.25f, 0.25f, 0.25f}, PatchUv(kRed), false);
  }
  // Windsock by the start.
  {
    const glm::vec3 foot(-34.0f, 0.0f, s.startZ + 30.0f);
    b.Beam(foot, foot + glm::vec3(0, 6.5f, 0), 0.14f, PatchUv(kSteel));
    MeshBuilder sock;
    for (int k = 0; k < 4; ++k) {
      const float a = static_cast<float>(k) * 0.7f, c = a + 0.7f;
      // Each 0.7 m band starts with the radius the previous one ended on: band 0 goes from 0.42 to
      // 0.36 and band 1 from 0.36 to 0.30. The sock is 2.8 m long, with its mouth at the origin.
      const glm::vec2 wide(-a, 0.42f - 0.06f * static_cast<float>(k)), narrow(-c, 0.36f - 0.06f * static_cast<float>(k));
      // The cloth's outside, then its inside, which shows through the open mouth.
      sock.Lathe({wide, narrow}, 10, PatchUv(k % 2 ? kWhite : kOrange), false);
      sock.Lathe({narrow, wide}, 10, PatchUv(k % 2 ? kWhite : kOrange), false);
    }
    // The rightmost matrix applies first: the sock tilts about its own mouth, then turns to its
    // heading, then moves up the pole. Turning before tilting would tilt it about the wrong axis.
    b.Append(sock, glm::translate(glm::mat4(1.0f), foot + glm::vec3(0, 6.2f, 0)) *
                       glm::rotate(glm::mat4(1.0f), glm::radians(-60.0f), {0, 1, 0}) *
                       glm::rotate(glm::mat4(1.0f), glm::radians(-12.0f), {0, 0, 1}));
  }
  // Edge lights along the runway.
  for (float z = zA + 300.0f; z < zB - 300.0f; z += 60.0f)
    for (float side : {-1.0f, 1.0f})
      b.Box({side * (edge + 1.0f), 0.25f, z}, {0.12f, 0.25f, 0.12f}, PatchUv(kWhite), true);
  // Trees, then the treeline all round.
  for (int i = 0; i < 70; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const glm::vec3 at(side * rng.Range(200.0f, 440.0f), 0.0f, rng.Range(zA + 60.0f, zB - 60.0f));
    // Keeps trees off the ground around the hangars. A skipped tree is not replaced, so fewer than
    // 70 may stand, and it draws no height or crown radius.
    if (side > 0 && at.x < 220.0f && at.z > s.startZ && at.z < s.startZ + 420.0f) continue;
    Tree(b, at, rng.Range(8.0f, 16.0f), rng);
  }
  // Raises a wall of quads about 20 m wide between two ground points. Each quad starts at the
  // height where the last one ended, so the skyline has no steps. A 960 m side gets 48 quads, and
  // a run shorter than 20 m gets none.
  auto treeline = [&](glm::vec3 from, glm::vec3 to, glm::vec3 facing) {
    const int n = static_cast<int>(glm::length(to - from) / 20.0f);
    float h0 = rng.Range(14.0f, 30.0f);
    for (int i = 0; i < n; ++i) {
      const float h1 = rng.Range(14.0f, 30.0f);
      const glm::vec3 a = glm::mix(from, to, static_cast<float>(i) / n),
                      c = glm::mix(from, to, static_cast<float>(i + 1) / n);
      // The haze cell is spread once over the whole run, while its full height is fitted to each
      // quad, so the pale top follows the skyline.
      const UvRect uv{kHazeUv.At({static_cast<float>(i) / n, 0.0f}), kHazeUv.At({static_cast<float>(i + 1) / n, 1.0f})};
      b.FlatQuad(a, c, c + glm::vec3(0, h1, 0), a + glm::vec3(0, h0, 0), uv, facing);
      h0 = h1;
    }
  };
  // The four runs follow the outer border of the grass and face inward, toward the runway.
  treeline({-480.0f, 0, zA}, {-480.0f, 0, zB}, {1, 0, 0});
  treeline({480.0f, 0, zA}, {480.0f, 0, zB}, {-1, 0, 0});
  treeline({-480.0f, 0, zB}, {480.0f, 0, zB}, {0, 0, -1});
  treeline({-480.0f, 0, zA}, {480.0f, 0, zA}, {0, 0, 1});
  return b.Build("airfield_day");
}

}  // namespace zr::assetgen::parts

// The garage's turntable: a low disc with radial grooves, a raised neon lip round its edge and a
// glowing band down its side, top face at y = 0 so a car stands on it unscaled.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/math_constants.h"
#include "assets/mesh_builder.h"
#include "assets/raster.h"
#include "assets/world_parts.h"

namespace zr::assetgen::parts {
namespace {

using meshgen::MeshBuilder;
using meshgen::PixelRect;
using meshgen::UvRect;
using namespace raster;

constexpr float kTex = 512.0f;
// The top's picture is the disc inscribed in the texture; the corners outside it hold the lip's
// and the side's colours.
const UvRect kTopUv = PixelRect(2, 2, 510, 510, kTex, kTex);
const UvRect kLipUv = PixelRect(8, 8, 40, 40, kTex, kTex);
const UvRect kSideUv = PixelRect(472, 8, 504, 40, kTex, kTex);

constexpr float kRadius = 3.0f;
constexpr float kLip = 0.12f;     // the lip's width, inside the edge
constexpr float kDepth = 0.16f;   // the disc's thickness below its top

}  // namespace

Image TurntableTexture() {
  Canvas c(512, 512);
  const glm::vec2 o(256.0f);
  const glm::vec3 pink = Hex(0xff3ea5), cyan = Hex(0x38e6ff);
  c.Shade([&](glm::vec2 p) {
    const glm::vec2 q = p - o;
    const float r = glm::length(q) / 254.0f;
    if (r > 1.0f) {
      // Corner patches: the lip glows pink, the side band cyan.
      return Opaque(p.x < 256.0f ? glm::mix(pink, glm::vec3(1.0f), 0.25f) : cyan * 0.85f);
    }
    const float a = std::atan2(q.y, q.x);
    glm::vec3 col = glm::mix(Hex(0x1a1036), Hex(0x0b0c22), Smooth(0.0f, 1.0f, r));
    // Radial grooves, fine concentric rings and a sheen across the face.
    const float grooves = std::fabs(Mod(a * 36.0f / kPi, 1.0f) - 0.5f) * 2.0f;
    col *= 1.0f - 0.5f * Smooth(0.75f, 1.0f, grooves) * Smooth(0.16f, 0.22f, r);
    col *= 1.0f - 0.12f * Fill((std::fabs(Mod(r * 60.0f, 1.0f) - 0.5f) - 0.38f) * 6.0f);
    col += glm::vec3(0.05f, 0.05f, 0.09f) * std::exp(-std::pow((q.x + q.y) / 140.0f, 2.0f));
    // A ring of light inside the lip, pink into cyan around the disc, and the hub.
    const glm::vec3 neon = glm::mix(pink, cyan, 0.5f + 0.5f * std::sin(a));
    col = glm::mix(col, neon, Fill((std::fabs(r - 0.86f) - 0.008f) * 254.0f));
    col += neon * 0.25f * std::exp(-std::pow((r - 0.86f) / 0.03f, 2.0f));
    col = glm::mix(col, Hex(0x2a2f56), Fill((r - 0.14f) * 254.0f));
    col = glm::mix(col, cyan, Fill((std::fabs(r - 0.14f) - 0.006f) * 254.0f));
    return Opaque(col);
  });
  return c.ToImage();
}

std::shared_ptr<const Mesh> TurntableMesh() {
  // Built about the x axis (the builder's discs and lathes turn about it), then stood up.
  MeshBuilder axial;
  const int segments = 96;
  axial.Disc(0.0f, kRadius - kLip, segments, true, kTopUv);
  // The lip rises a little over the top, then the side runs down.
  axial.Lathe({{0.0f, kRadius - kLip}, {0.035f, kRadius - kLip + 0.03f}, {0.035f, kRadius - 0.03f}, {0.0f, kRadius}}, segments,
              kLipUv, false);
  axial.Lathe({{0.0f, kRadius}, {-kDepth, kRadius}}, segments, kSideUv, false);
  axial.Lathe({{-kDepth, kRadius}, {-kDepth, kRadius * 0.8f}}, segments, kSideUv, false);
  MeshBuilder b;
  b.Append(axial, glm::rotate(glm::mat4(1.0f), kPi * 0.5f, glm::vec3(0.0f, 0.0f, 1.0f)));
  return b.Build("turntable");
}

}  // namespace zr::assetgen::parts

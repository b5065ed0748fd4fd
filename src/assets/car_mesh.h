// Low-poly cars generated from a catalogue CarShape: the lofted body (painted by the car-body
// shader, vinyl-mapped: right flank in uv v 0..0.25, left flank 0.25..0.5, plan view of the top
// 0.5..1, u from tail to nose), its glass and lights as separate overlay meshes, a wheel sized
// for it and the police light bar. The body's side profile is shared with the summary pictures.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cars/car_catalog.h"
#include "platform/render/mesh.h"

namespace zr::carmesh {

// Where the vinyl bands and fixed spots sit in the body's uv square.
inline constexpr float kRightBand = 0.0f;  // v of the right flank's bottom
inline constexpr float kLeftBand = 0.25f;  // v of the left flank's bottom
inline constexpr float kTopBand = 0.5f;    // v of the plan view's left edge (x = -width / 2)
inline constexpr float kBandHeight = 0.25f;
// Faces no vinyl should reach (the nose and tail caps, the wing) map here; vinyl art leaves the
// top rows of the left band clear.
inline constexpr glm::vec2 kPlainUv{0.5f, 0.497f};

// The body's lines along its length (z from -length/2 at the tail to +length/2 at the nose).
class CarProfile {
 public:
  explicit CarProfile(const CarShape& shape);

  const CarShape& shape() const { return shape_; }
  float tailZ() const { return -shape_.length * 0.5f; }
  float noseZ() const { return shape_.length * 0.5f; }
  float frontWheelZ() const { return shape_.length * 0.33f; }
  float rearWheelZ() const { return -shape_.length * 0.32f; }
  float wheelX() const { return shape_.width * 0.5f - 0.05f; }
  float tyreWidth() const;
  float rimShare() const;

  float Top(float z) const;     // centre line of hood, roof and deck
  float Belt(float z) const;    // shoulder line, raised over big wheels
  float Bottom(float z) const;  // sill line with the wheel arches cut out
  float HalfWidth(float z) const;
  // The right half of the cross-section at z, bottom centre to top centre (kSectionPoints).
  static constexpr int kSectionPoints = 9;
  void Section(float z, glm::vec2 out[kSectionPoints]) const;

  // Greenhouse: windscreen base, roof front, roof rear, rear screen base (z decreasing).
  float windscreenZ() const { return zWindscreen_; }
  float roofFrontZ() const { return zRoofFront_; }
  float roofRearZ() const { return zRoofRear_; }
  float rearScreenZ() const { return zRearScreen_; }
  // Side window spans (z from, z to), one or two (split by the B pillar).
  std::vector<glm::vec2> SideWindows() const;
  // Spoiler wing: centre z, chord, height of its top; chord 0 for none.
  float wingZ() const { return wingZ_; }
  float wingChord() const { return wingChord_; }
  float wingY() const { return wingY_; }

 private:
  CarShape shape_;
  std::vector<glm::vec2> top_;  // (z, y) keypoints, z increasing
  float beltBase_ = 0.0f;
  float hoodY_ = 0.0f;
  float deckY_ = 0.0f;
  float clearance_ = 0.0f;
  float zWindscreen_ = 0.0f, zRoofFront_ = 0.0f, zRoofRear_ = 0.0f, zRearScreen_ = 0.0f;
  float wingZ_ = 0.0f, wingChord_ = 0.0f, wingY_ = 0.0f;
};

struct CarMeshes {
  std::shared_ptr<const Mesh> body;
  std::shared_ptr<const Mesh> glass;
  std::shared_ptr<const Mesh> lights;
  std::shared_ptr<const Mesh> wheel;
};

// `name` is the body's mesh name ("car_3"); the others add "_glass", "_lights", "_wheel".
// `rimStyle` picks one of the four rim designs of the "wheel" texture.
CarMeshes BuildCar(const CarShape& shape, int rimStyle, const std::string& name);
// A wheel centred on the origin, axle along x: tyre with tread and sidewalls, an inset rim.
std::shared_ptr<const Mesh> BuildWheel(float radius, float width, float rimShare, int rimStyle,
                                       const std::string& name);
// A police light bar with its base at the origin, 1.2 m across.
std::shared_ptr<const Mesh> BuildLightBar();
// The middle of the roof's top in the car's space: where a light bar sits.
glm::vec3 RoofTop(const CarShape& shape);

// Texture layouts the meshes above map into (see textures.cpp).
namespace uv {
// "car_lights": 2 × 2 cells.
inline constexpr glm::vec2 kHeadMin{0.0f, 0.5f}, kHeadMax{0.5f, 1.0f};
inline constexpr glm::vec2 kTailMin{0.5f, 0.5f}, kTailMax{1.0f, 1.0f};
inline constexpr glm::vec2 kGrilleMin{0.0f, 0.0f}, kGrilleMax{0.5f, 0.5f};
inline constexpr glm::vec2 kChromeMin{0.5f, 0.0f}, kChromeMax{1.0f, 0.5f};
// "wheel": four rim discs in 2 × 2 cells; rubber in each cell's corners.
inline constexpr glm::vec2 kRubber{0.02f, 0.02f};
// "light_bar": red, dark and blue thirds across.
}  // namespace uv

}  // namespace zr::carmesh

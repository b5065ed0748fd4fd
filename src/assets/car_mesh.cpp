/*
 * Turns a car's shape numbers into meshes for its body, glass, lights and wheel, and also builds a
 * police light bar. The constructor of CarProfile fixes the side view once: cabin positions along
 * z, a roofline polyline and an optional wing. Section then cuts a half outline of the car at any
 * z from the heights and widths of Belt, Bottom, HalfWidth and Top. The body grid, the glass, the
 * lamps and the end caps are all sampled through Section, so a change to the outline moves them
 * together, and its point numbers are a contract between them. Lengths are metres, z runs from the
 * tail at -L/2 to the nose at +L/2, and only the +x half is computed before mirroring.
 */
#include "assets/car_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "assets/math_constants.h"
#include "assets/mesh_builder.h"

namespace zr::carmesh {
namespace {

using meshgen::MeshBuilder;
using meshgen::UvRect;

constexpr float kGlassLift = 0.008f;  // overlays sit this far off the paint
constexpr float kLightLift = 0.006f;

float Saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }
// The edges may be given high to low, which turns the ramp round: Bottom passes (-L/2 + 0.45,
// -L/2) to rise towards the tail, and z = -L/2 + 0.225 gives t = 0.5 and a result of 0.5. Equal
// edges would divide by zero.
float Smooth(float e0, float e1, float x) {
  const float t = Saturate((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

// What each body style does with the shape's numbers.
struct Style {
  // StyleOf fills this struct by position, so a field added, removed or moved here must be matched
  // in each of its rows.
  float belt;       // beltline, share of height
  float rake;       // windscreen, degrees from horizontal
  float roofLen;    // flat roof, share of length
  float roofHalf;   // roof half-width, share of width
  float tumble;     // shoulder width, share of the half-width
  float widest;     // height of the widest point, share of the flank
  float clearance;  // metres
  float tyre;       // tyre width, metres
  float rim;        // rim radius, share of the wheel radius
  float hoodRise;   // hood above the beltline at the windscreen
  float deckRise;   // deck above the beltline at the rear screen
  float noseTaper;  // plan-view rounding of the front corners
  float tailTaper;
  float tailDrop;  // deck falls this much to the tail
  float minHood;   // metres of hood kept in front of the windscreen
  bool scoop;      // hood scoop
  bool bPillar;    // four doors: the side glass splits
  bool fullTail;   // one light strip across the tail
};

Style StyleOf(BodyStyle s) {
  switch (s) {
    case BodyStyle::Hatch:
      return {0.57f, 34.0f, 0.34f, 0.40f, 0.95f, 0.55f, 0.15f, 0.19f, 0.62f,
              0.03f, 0.02f, 0.10f, 0.05f, 0.05f, 0.55f, false, true,  false};
    case BodyStyle::Sedan:
      return {0.60f, 30.0f, 0.26f, 0.39f, 0.95f, 0.50f, 0.15f, 0.21f, 0.64f,
              0.03f, 0.05f, 0.10f, 0.06f, 0.05f, 0.80f, false, true,  false};
    case BodyStyle::Coupe:
      return {0.62f, 26.0f, 0.16f, 0.37f, 0.94f, 0.45f, 0.13f, 0.23f, 0.68f,
              0.03f, 0.05f, 0.12f, 0.08f, 0.06f, 0.90f, false, false, false};
    case BodyStyle::Muscle:
      return {0.64f, 32.0f, 0.20f, 0.40f, 0.975f, 0.72f, 0.14f, 0.26f, 0.62f,
              0.03f, 0.04f, 0.04f, 0.04f, 0.03f,  1.30f, true,  false, false};
    case BodyStyle::Wedge:
      return {0.60f, 22.0f, 0.14f, 0.36f, 0.93f, 0.40f, 0.11f, 0.26f, 0.70f,
              0.09f, 0.06f, 0.18f, 0.08f, 0.07f, 0.90f, false, false, true};
    case BodyStyle::Hyper:
      break;
  }
  // Hyper leaves the switch by its break and lands here, as would a value outside the enum.
  return {0.60f, 19.0f, 0.10f, 0.31f, 0.92f, 0.35f, 0.10f, 0.29f, 0.74f,
          0.07f, 0.06f, 0.20f, 0.10f, 0.08f, 0.95f, false, false, true};
}

// The opening is a circle 5 cm larger than the wheel and centred on the axle, which sits at a
// height of one wheel radius. Belt, Bottom, Stations and AddBody must all use this same radius, or
// the mesh rows would miss the arch edges.
float ArchRadius(const CarShape& s) { return s.wheelSize + 0.05f; }

}  // namespace

// ---------------------------------------------------------------- profile

CarProfile::CarProfile(const CarShape& shape) : shape_(shape) {
  const Style st = StyleOf(shape.bodyStyle);
  const float L = shape.length, H = shape.height;
  clearance_ = st.clearance;
  beltBase_ = H * st.belt;
  hoodY_ = beltBase_ + st.hoodRise;
  deckY_ = beltBase_ + st.deckRise;
  // A nose of 0 ends the hood 2 cm under the beltline, a nose of 1 at 42 % of the way from the
  // ground clearance up to it. With a beltline at 0.84 and a clearance of 0.15, that is 0.82 down
  // to about 0.44.
  const float noseY = glm::mix(beltBase_ - 0.02f, clearance_ + 0.42f * (beltBase_ - clearance_), Saturate(shape.nose));

  // The screen's length along z follows from its height and angle: a sedan 1.4 high has its hood
  // line at 0.87, so 0.53 / tan 30° gives about 0.92 m.
  const float runWs = (H - hoodY_) / std::tan(glm::radians(st.rake));
  const float roofLen = st.roofLen * L;
  // Steep tail to fastback: roofLine 0 gives 75°, 0.25 gives 43.5°, and 1 would give 12° but is
  // held at 15° so the screen's run stays bounded.
  const float rearAngle = std::max(15.0f, 75.0f - 63.0f * std::sqrt(Saturate(shape.roofLine)));
  const float runRs = (H - deckY_) / std::tan(glm::radians(rearAngle));
  const float total = runWs + roofLen + runRs;
  // cabinPosition is counted from the nose: 0 puts the cabin's centre at the nose, 0.5 at mid-car,
  // 1 at the tail.
  const float zc = L * 0.5f - Saturate(shape.cabinPosition) * L;
  // The other three cabin positions are measured back from zF, so when the hood minimum limits it
  // the whole cabin slides rearwards instead of shrinking.
  float zF = std::min(zc + total * 0.5f, L * 0.5f - st.minHood);
  float zRF = zF - runWs, zRR = zRF - roofLen, zR = zRR - runRs;
  const float minDeck = 0.22f;
  // A long cabin can run past the tail. The foot of the rear screen is then pinned 22 cm ahead of
  // it and the other points are pushed forward just enough to stay in order, with gaps of at least
  // 0.12, 0.1 and 0.2 m. This comes after the hood minimum and so takes precedence over it.
  if (zR < -L * 0.5f + minDeck) {
    zR = -L * 0.5f + minDeck;
    zRR = std::max(zRR, zR + 0.12f);
    zRF = std::max(zRF, zRR + 0.1f);
    zF = std::max(zF, zRF + 0.2f);
  }
  zWindscreen_ = zF;
  zRoofFront_ = zRF;
  zRoofRear_ = zRR;
  zRearScreen_ = zR;

  const float tail = -L * 0.5f;
  // Each point is (z, height) and they must be added in rising z, because Top walks them in order.
  // The 22 cm minimum deck keeps the first four in order: the second is at 7 cm and the third
  // halfway from there to the rear screen.
  top_.push_back({tail, deckY_ - st.tailDrop});
  top_.push_back({tail + 0.07f, deckY_ - st.tailDrop * 0.35f});
  top_.push_back({glm::mix(tail + 0.07f, zR, 0.5f), deckY_ - st.tailDrop * 0.08f});
  top_.push_back({zR, deckY_ + 0.01f});
  top_.push_back({zRR, H - 0.012f});
  top_.push_back({(zRR + zRF) * 0.5f, H});
  top_.push_back({zRF, H - 0.006f});
  top_.push_back({zF, hoodY_});
  // The exponent shapes the hood. Halfway along it, a nose of 0 (3.5) has dropped only about 9 %
  // of the way to the nose height, while a nose of 1 (1.15) has dropped about 45 %, close to a
  // straight wedge.
  const float p = glm::mix(3.5f, 1.15f, Saturate(shape.nose));
  for (int k = 1; k <= 8; ++k) {
    const float t = static_cast<float>(k) / 8.0f;
    top_.push_back({zF + t * (L * 0.5f - zF), hoodY_ + (noseY - hoodY_) * std::pow(t, p)});
  }

  // Needs the finished polyline, since the wing's height is measured from the deck under it. A
  // spoiler of 0.2 gives a chord of 0.28, with the trailing edge 6 cm ahead of the tail. AddExtras
  // takes a positive chord as the sign that there is a wing.
  if (shape.spoiler > 0.08f) {
    wingChord_ = std::clamp(0.2f + 0.4f * shape.spoiler, 0.22f, 0.42f);
    wingZ_ = tail + 0.06f + wingChord_ * 0.5f;
    wingY_ = Top(wingZ_) + shape.spoiler;
  }
}

float CarProfile::tyreWidth() const { return StyleOf(shape_.bodyStyle).tyre; }
float CarProfile::rimShare() const { return StyleOf(shape_.bodyStyle).rim; }

// Linear interpolation along the polyline; a z beyond either end gets the end height. The small
// floor on the divisor covers two points at the same z.
float CarProfile::Top(float z) const {
  if (z <= top_.front().x) return top_.front().y;
  for (size_t i = 1; i < top_.size(); ++i)
    if (z <= top_[i].x) {
      const float t = (z - top_[i - 1].x) / std::max(top_[i].x - top_[i - 1].x, 1e-6f);
      return glm::mix(top_[i - 1].y, top_[i].y, t);
    }
  return top_.back().y;
}

float CarProfile::Belt(float z) const {
  float b = beltBase_;
  const float r = shape_.wheelSize, archR = ArchRadius(shape_);
  // The arch's top is at r + archR, and 7 cm of fender has to remain above it. A wheel radius of
  // 0.34 needs 0.80: a beltline at 0.84 stays level, one at 0.66 rises by 0.14 over the axle.
  const float need = r + archR + 0.07f;
  for (float zw : {frontWheelZ(), rearWheelZ()}) {
    if (need <= beltBase_) continue;
    // The bulge fades as (1 - t²)², reaching zero with no kink at 1.7 arch radii from the axle.
    const float t = std::fabs(z - zw) / (archR * 1.7f);
    if (t < 1.0f) b = std::max(b, beltBase_ + (need - beltBase_) * (1.0f - t * t) * (1.0f - t * t));
  }
  // The shoulder follows the nose and tail down; over big wheels it may stand a little proud.
  const float top = Top(z);
  // The plain beltline is first held 2.5 cm under the roofline polyline, and the wheel bulge is
  // added afterwards; clipping the sum instead would flatten the fenders on a low hood.
  return std::min(std::min(beltBase_, top - 0.025f) + (b - beltBase_), top + 0.14f);
}

float CarProfile::Bottom(float z) const {
  const float L = shape_.length;
  const float chin = 0.10f * (1.0f - 0.6f * Saturate(shape_.nose));
  // The underside lifts over the last 45 cm at both ends: by 10 cm at the nose for a nose of 0, 4
  // cm for a nose of 1, and by 12 cm at the tail.
  float y = clearance_ + chin * Smooth(L * 0.5f - 0.45f, L * 0.5f, z) + 0.12f * Smooth(-L * 0.5f + 0.45f, -L * 0.5f, z);
  const float r = shape_.wheelSize, archR = ArchRadius(shape_);
  for (float zw : {frontWheelZ(), rearWheelZ()}) {
    const float dz = z - zw;
    // Inside an arch the lower edge follows the circle. At the arch's ends it is already at axle
    // height, so it jumps there from the sill; Stations places a row on each side of that jump.
    if (std::fabs(dz) < archR) y = std::max(y, r + std::sqrt(archR * archR - dz * dz));
  }
  // Keeps at least 6 cm of flank under the beltline, so the section cannot turn inside out above a
  // large wheel.
  return std::min(y, Belt(z) - 0.06f);
}

float CarProfile::HalfWidth(float z) const {
  const Style st = StyleOf(shape_.bodyStyle);
  const float L = shape_.length;
  float hw = shape_.width * 0.5f;
  // The plan view narrows over the last 0.7 m at the nose and 0.6 m at the tail. A noseTaper of
  // 0.20 leaves 80 % of the width at the very front.
  const float tf = Saturate((z - (L * 0.5f - 0.7f)) / 0.7f);
  const float tr = Saturate(((-L * 0.5f + 0.6f) - z) / 0.6f);
  hw *= 1.0f - st.noseTaper * std::pow(tf, 2.2f);
  hw *= 1.0f - st.tailTaper * std::pow(tr, 2.2f);
  return hw;
}

void CarProfile::Section(float z, glm::vec2 out[kSectionPoints]) const {
  const Style st = StyleOf(shape_.bodyStyle);
  const float hw = HalfWidth(z), yb = Bottom(z), ys = Belt(z), top = Top(z);
  const float flank = ys - yb;
  // Points run from the bottom centre round the +x side to the top centre. 1 is the sill edge, 5
  // the shoulder, 6 the edge of the hood, roof or deck, and 8 the centreline. Other functions
  // address stretches by these numbers (5 to 6 for side glass, 6 to 8 for the screens), so
  // renumbering means changing AddBody's groups, SideWindows, AddGlass and AddLights too.
  out[0] = {0.0f, yb};
  out[1] = {hw * 0.88f, yb};
  out[2] = {hw * 0.975f, yb + 0.16f * flank};
  out[3] = {hw, yb + st.widest * flank};
  out[4] = {hw * 0.99f, yb + glm::mix(st.widest, 1.0f, 0.55f) * flank};
  out[5] = {hw * st.tumble, ys};
  // g says how much of a cabin this station has: 0 on the hood and deck, 1 where the top reaches
  // full height. It is measured from a line joining deck to hood, so it grows smoothly up both
  // screens.
  float g = 0.0f;
  if (z > zRearScreen_ && z < zWindscreen_) {
    const float body = glm::mix(deckY_, hoodY_, (z - zRearScreen_) / (zWindscreen_ - zRearScreen_));
    g = Saturate((top - body) / std::max(shape_.height - body, 1e-3f));
  }
  const float hoodEdge = out[5].x * 0.9f;
  // Point 6 moves inwards as the cabin rises. On a sedan 1.8 wide, away from the tapered ends, it
  // goes from 0.77 on the hood to 0.70 at the roof. The floor on ey keeps it 12 mm above the
  // shoulder, so the stretch between them does not collapse.
  const float ex = glm::mix(hoodEdge, std::min(shape_.width * st.roofHalf, hoodEdge), g);
  const float ey = std::max(ys + 0.012f, glm::mix(top - 0.03f, top - 0.045f, g));
  out[6] = {ex, ey};
  out[7] = {ex * 0.5f, glm::mix(ey, top, 0.78f)};
  out[8] = {0.0f, top};
}

std::vector<glm::vec2> CarProfile::SideWindows() const {
  // Glass where the side between shoulder and roof edge is tall enough.
  float first = 1e9f, last = -1e9f;
  glm::vec2 s[kSectionPoints];
  for (int i = 0; i <= 200; ++i) {
    const float z = glm::mix(zRearScreen_, zWindscreen_, static_cast<float>(i) / 200.0f);
    Section(z, s);
    if (s[6].y - s[5].y >= 0.13f) {
      first = std::min(first, z);
      last = std::max(last, z);
    }
  }
  std::vector<glm::vec2> out;
  if (first > last) return out;
  first += 0.04f;
  last -= 0.04f;
  if (last - first < 0.2f) return out;
  // The result holds (rear z, front z) pairs. Samples from -0.8 to 0.8 trim to ±0.76, which is
  // 1.52 m long, so a four-door gets panes from -0.76 to -0.045 and from 0.045 to 0.76 with a 9 cm
  // pillar between them.
  if (StyleOf(shape_.bodyStyle).bPillar && last - first > 1.2f) {
    const float mid = glm::mix(first, last, 0.5f);
    out.push_back({first, mid - 0.045f});
    out.push_back({mid + 0.045f, last});
  } else {
    out.push_back({first, last});
  }
  return out;
}

glm::vec3 RoofTop(const CarShape& shape) {
  const CarProfile p(shape);
  // The roof's midpoint is itself a point of the polyline, set to the full height, so y comes out
  // as the car's height.
  const float z = (p.roofFrontZ() + p.roofRearZ()) * 0.5f;
  return {0.0f, p.Top(z), z};
}

// ---------------------------------------------------------------- body

namespace {

// Stations along the body: evenly spread, plus every crease and arch edge exactly.
std::vector<float> Stations(const CarProfile& p) {
  const float L = p.shape().length;
  std::vector<float> key = {p.tailZ(), p.rearScreenZ(), p.roofRearZ(), p.roofFrontZ(), p.windscreenZ(), p.noseZ()};
  const float archR = ArchRadius(p.shape());
  for (float zw : {p.frontWheelZ(), p.rearWheelZ()}) {
    // A pair of rows 4 mm apart straddles each arch edge, so the jump in Bottom becomes a nearly
    // vertical wall and not a slope stretched to the next station.
    key.push_back(zw - archR - 0.002f);
    key.push_back(zw - archR + 0.002f);
    key.push_back(zw + archR - 0.002f);
    key.push_back(zw + archR + 0.002f);
    // Cosine spacing crowds the rows towards the arch's ends, where the circle is steepest.
    for (int i = 1; i < 10; ++i) key.push_back(zw + archR * std::cos(kPi * static_cast<float>(i) / 10.0f));
  }
  for (float e : {0.02f, 0.05f, 0.1f, 0.18f}) {
    key.push_back(p.tailZ() + e);
    key.push_back(p.noseZ() - e);
  }
  std::vector<float> all = key;
  const int even = 48;
  for (int i = 1; i < even; ++i) {
    const float z = p.tailZ() + L * static_cast<float>(i) / static_cast<float>(even);
    bool near = false;
    // An even station within 3 cm of a key one is dropped, which avoids sliver rows without moving
    // a crease.
    for (float k : key) near = near || std::fabs(k - z) < 0.03f;
    if (!near) all.push_back(z);
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end(), [](float a, float b) { return b - a < 1e-4f; }), all.end());
  return all;
}

struct Bands {
  float bottom;  // the sill at rest, v = 0 of a flank
  float belt;    // the beltline, 90 % up the flank band
  float bulge;   // the highest fender top, the band's top
};

float FlankV(const Bands& b, float y) {
  float h;
  if (y <= b.belt) {
    // The sill-to-beltline part takes 90 % of the band and the fender bulges the rest, so artwork
    // keeps its height along the car. With the sill at 0.15 and the beltline at 0.84, y = 0.495
    // lands at 0.45 of the band.
    h = 0.9f * (y - b.bottom) / std::max(b.belt - b.bottom, 1e-3f);
  } else {
    h = 0.9f + 0.1f * (y - b.belt) / std::max(b.bulge - b.belt, 1e-3f);
  }
  return kRightBand + kBandHeight * Saturate(h);
}

// The car's centreline maps to kTopBand + kBandHeight and the +x edge to one band height beyond;
// AddBody reflects v about that centreline for the other half.
float TopV(const CarShape& s, float x) { return kTopBand + kBandHeight * (1.0f + Saturate(x / (s.width * 0.5f))); }

void AddBody(const CarProfile& p, MeshBuilder& body) {
  const CarShape& s = p.shape();
  const std::vector<float> zs = Stations(p);
  // Creases: the screens' edges, and both sides of each arch's step so its wall stays flat.
  std::vector<float> creases = {p.tailZ(), p.rearScreenZ(), p.roofRearZ(), p.roofFrontZ(), p.windscreenZ(), p.noseZ()};
  const float archR = ArchRadius(s);
  for (float zw : {p.frontWheelZ(), p.rearWheelZ()})
    for (float e : {-archR - 0.002f, -archR + 0.002f, archR - 0.002f, archR + 0.002f}) creases.push_back(zw + e);
  std::sort(creases.begin(), creases.end());
  Bands bands{StyleOf(s.bodyStyle).clearance, s.height * StyleOf(s.bodyStyle).belt, 0.0f};
  for (float z : zs) bands.bulge = std::max(bands.bulge, p.Belt(z));
  // Without a fender bulge the highest beltline can equal the resting one; the extra 5 cm keeps
  // FlankV's upper part from having no height.
  bands.bulge = std::max(bands.bulge, bands.belt + 0.05f);
  // Which way is out for each part of the section: down under the car, sideways on the flanks,
  // up and out on the shoulder and top.
  auto down = [](glm::vec3) { return glm::vec3(0.0f, -1.0f, 0.0f); };
  auto sideways = [](glm::vec3 q) { return glm::vec3(q.x, 0.0f, 0.0f); };
  auto up = [](glm::vec3 q) { return glm::vec3(q.x, std::fabs(q.x) + 0.05f, 0.0f); };

  MeshBuilder side, top;
  struct Group {
    int from, to;
    bool flank;  // side band, else plan view
    std::function<glm::vec3(glm::vec3)> outward;
  };
  // Neighbouring groups share a border point but go into separate grids, so the sill edge, the
  // shoulder and the roof edge each get their own vertices on either side.
  const Group groups[] = {{0, 1, true, down}, {1, 5, true, sideways}, {5, 6, false, up}, {6, 8, false, up}};
  for (size_t c = 0; c + 1 < creases.size(); ++c) {
    const float za = creases[c], zb = creases[c + 1];
    if (zb - za < 1e-3f) continue;
    std::vector<float> rows;
    // The tolerance lets a row lying on a crease belong to the segments on both sides of it, so
    // they meet without a gap while keeping separate vertices.
    for (float z : zs)
      if (z >= za - 1e-5f && z <= zb + 1e-5f) rows.push_back(z);
    if (rows.size() < 2) continue;
    std::vector<std::array<glm::vec2, CarProfile::kSectionPoints>> sections(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) p.Section(rows[r], sections[r].data());
    for (const Group& g : groups) {
      const int cols = g.to - g.from + 1;
      std::vector<glm::vec3> pts;
      std::vector<glm::vec2> uvs;
      for (size_t r = 0; r < rows.size(); ++r)
        for (int k = g.from; k <= g.to; ++k) {
          const glm::vec2 q = sections[r][static_cast<size_t>(k)];
          pts.push_back({q.x, q.y, rows[r]});
          // u is 0 at the tail and 1 at the nose. The underside's centre point is pinned to the
          // foot of the band, because its height rises with the arches.
          const float u = (rows[r] - p.tailZ()) / s.length;
          uvs.push_back({u, g.flank ? (k == 0 ? kRightBand : FlankV(bands, q.y)) : TopV(s, q.x)});
        }
      (g.flank ? side : top).Grid(pts, uvs, static_cast<int>(rows.size()), cols, g.outward);
    }
  }
  body.Append(side);
  // The far flank moves to its own band, so the two sides can carry different artwork; the top
  // reflects instead, so that it forms one continuous plan view.
  body.AppendMirrorX(side, [](glm::vec2 uv) { return glm::vec2(uv.x, uv.y + (kLeftBand - kRightBand)); });
  body.Append(top);
  body.AppendMirrorX(top, [](glm::vec2 uv) { return glm::vec2(uv.x, 2.0f * kTopBand + kBandHeight * 2.0f - uv.y); });

  // Nose and tail caps.
  for (const bool front : {true, false}) {
    const float z = front ? p.noseZ() : p.tailZ();
    glm::vec2 sec[CarProfile::kSectionPoints];
    p.Section(z, sec);
    std::vector<glm::vec3> ring;
    for (int k = 0; k < CarProfile::kSectionPoints; ++k) ring.push_back({sec[k].x, sec[k].y, z});
    // The first and last section points lie on x = 0, so the mirrored run skips them to avoid
    // doubled corners.
    for (int k = CarProfile::kSectionPoints - 2; k >= 1; --k) ring.push_back({-sec[k].x, sec[k].y, z});
    body.FlatPolygon(ring, {0.0f, 0.0f, front ? 1.0f : -1.0f}, [](glm::vec3) { return kPlainUv; });
  }
}

void AddExtras(const CarProfile& p, MeshBuilder& body) {
  const CarShape& s = p.shape();
  const Style st = StyleOf(s.bodyStyle);
  // Both corners are the same point, so every face drawn with this samples one spot of plain
  // paint.
  const UvRect plain{kPlainUv, kPlainUv};
  glm::vec2 sec[CarProfile::kSectionPoints];

  // Door mirrors at the foot of the windscreen.
  const float zm = p.windscreenZ() - 0.14f;
  p.Section(zm, sec);
  // The housing is 5 cm to each side of its centre, so this limit keeps its outer face 5 mm inside
  // the car's stated width.
  const float xm = std::min(sec[5].x + 0.04f, s.width * 0.5f - 0.055f);
  for (float side : {-1.0f, 1.0f}) {
    body.Box({side * xm, sec[5].y + 0.07f, zm}, {0.05f, 0.035f, 0.06f}, plain);
    body.Beam({side * (sec[5].x - 0.02f), sec[5].y + 0.02f, zm}, {side * xm, sec[5].y + 0.06f, zm}, 0.025f, plain);
  }

  if (st.scoop) {
    const float zs = glm::mix(p.windscreenZ(), p.noseZ(), 0.38f);
    const float ys = p.Top(zs);
    body.Box({0.0f, ys + 0.02f, zs}, {s.width * 0.16f, 0.045f, 0.32f}, plain, true);
    body.Box({0.0f, ys + 0.03f, zs + 0.33f}, {s.width * 0.13f, 0.025f, 0.02f}, {uv::kGrilleMin, uv::kGrilleMin}, true);
  }

  if (p.wingChord() > 0.0f) {
    const float c = p.wingChord();
    const float span = s.width * 0.43f;
    const float deck = p.Top(p.wingZ());
    // Placed so the end plates' tops reach wingY.
    const glm::mat4 tilt = glm::translate(glm::mat4(1.0f), {0.0f, p.wingY() - 0.055f, p.wingZ()}) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(-7.0f), {1.0f, 0.0f, 0.0f});
    MeshBuilder wing;
    wing.Box({0.0f, 0.0f, 0.0f}, {span, 0.018f, c * 0.5f}, plain);
    for (float side : {-1.0f, 1.0f}) wing.Box({side * span, -0.04f, -0.01f}, {0.012f, 0.075f, c * 0.55f}, plain);
    body.Append(wing, tilt);
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * s.width * 0.27f;
      // Each leg starts 2 cm under the deck and ends just inside the wing's plank, so neither
      // joint shows a gap.
      body.Beam({x, deck - 0.02f, p.wingZ() - 0.02f}, {x, p.wingY() - 0.07f, p.wingZ() + 0.01f}, 0.035f, plain);
    }
  } else if (s.spoiler > 0.015f) {
    // A lip on the tail edge.
    const float z = p.tailZ() + 0.07f;
    const float y = p.Top(z);
    // For spoilers above 0.015 and up to 0.08. A spoiler of 0.05 spans from 8 mm below the deck to
    // 58 mm above it, the sunk part hiding the seam.
    body.Box({0.0f, y + s.spoiler * 0.5f, z}, {p.HalfWidth(z) * 0.85f, s.spoiler * 0.5f + 0.008f, 0.05f}, plain, true);
  }
}

// A grid sampled from the body's surface between section points `from`..`to` (by share `t0`..`t1`
// of that stretch) over stations `z0`..`z1`, lifted off the paint, uv over `uv`.
void SurfacePatch(const CarProfile& p, MeshBuilder& out, int from, int to, float t0, float t1, float z0, float z1,
                  int rows, int cols, float lift, const UvRect& uv, bool mirror) {
  // Side glass faces out sideways; everything on the top of the section faces up.
  auto outward = [from](glm::vec3 q) {
    return from == 5 ? glm::vec3(q.x, 0.0f, 0.0f) : glm::vec3(q.x, std::fabs(q.x) + 0.05f, 0.0f);
  };
  std::vector<glm::vec3> pts;
  std::vector<glm::vec2> uvs;
  glm::vec2 sec[CarProfile::kSectionPoints];
  for (int r = 0; r < rows; ++r) {
    const float fr = static_cast<float>(r) / static_cast<float>(rows - 1);
    const float z = glm::mix(z0, z1, fr);
    p.Section(z, sec);
    // Columns are spaced by distance along the outline, not by point number. With stretches of
    // 0.40 and 0.35, a share of 0.6 wants 0.45: it passes the first and lands 0.05 into the
    // second.
    float total = 0.0f;
    for (int k = from; k < to; ++k) total += glm::length(sec[k + 1] - sec[k]);
    for (int c = 0; c < cols; ++c) {
      const float fc = static_cast<float>(c) / static_cast<float>(cols - 1);
      float want = glm::mix(t0, t1, fc) * total;
      glm::vec2 q = sec[to];
      for (int k = from; k < to; ++k) {
        const float len = glm::length(sec[k + 1] - sec[k]);
        // The last stretch accepts whatever is left, so rounding cannot run past the end point.
        if (want <= len || k + 1 == to) {
          q = glm::mix(sec[k], sec[k + 1], len > 0 ? Saturate(want / len) : 0.0f);
          break;
        }
        want -= len;
      }
      pts.push_back({q.x, q.y, z});
      uvs.push_back(uv.At({fr, fc}));
    }
  }
  // Lift along the surface normal, from the grid's own tangents.
  std::vector<glm::vec3> lifted = pts;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      auto at = [&](int rr, int cc) { return pts[static_cast<size_t>(rr * cols + cc)]; };
      // Differences are central inside the grid and one-sided at its borders. Both rows and cols
      // must be at least 2, here and for the divisions above.
      const glm::vec3 tr = at(std::min(r + 1, rows - 1), c) - at(std::max(r - 1, 0), c);
      const glm::vec3 tc = at(r, std::min(c + 1, cols - 1)) - at(r, std::max(c - 1, 0));
      glm::vec3 n = glm::cross(tr, tc);
      const glm::vec3 o = outward(at(r, c));
      // Coinciding grid points give no usable cross product, and normalizing it would produce
      // NaNs, so the rough outward direction stands in.
      if (glm::length(n) < 1e-9f) n = o;
      n = glm::normalize(n);
      // Callers may pass z0 greater than z1, as the windscreen and the slit lamps do, which
      // reverses the cross product; this test keeps the lift pointing away from the paint.
      if (glm::dot(n, o) < 0.0f) n = -n;
      lifted[static_cast<size_t>(r * cols + c)] += n * lift;
    }
  MeshBuilder half;
  half.Grid(lifted, uvs, rows, cols, outward);
  out.Append(half);
  if (mirror) out.AppendMirrorX(half, [](glm::vec2 v) { return v; });
}

void AddGlass(const CarProfile& p, MeshBuilder& glass) {
  const UvRect all{{0, 0}, {1, 1}};
  // Windscreen and rear screen: the top of the section, centre out to near the roof edge.
  const float wsFrom = p.windscreenZ() - 0.035f, wsTo = p.roofFrontZ() + 0.03f;
  // Skipped when the screen is too short to hold a pane. Starting at a share of 0.08 leaves a
  // strip of paint along the roof edge, and ending at 1 lets the mirrored halves meet on the
  // centreline.
  if (wsFrom - wsTo > 0.1f) SurfacePatch(p, glass, 6, 8, 0.08f, 1.0f, wsFrom, wsTo, 5, 6, kGlassLift, all, true);
  const float rsFrom = p.roofRearZ() - 0.03f, rsTo = p.rearScreenZ() + 0.04f;
  if (rsFrom - rsTo > 0.08f) SurfacePatch(p, glass, 6, 8, 0.1f, 1.0f, rsFrom, rsTo, 5, 6, kGlassLift, all, true);
  // Side windows between the shoulder and the roof edge.
  for (const glm::vec2& w : p.SideWindows()) {
    // About one row per 10 cm, and at least three, so the pane follows the curve of the body:
    // 0.715 m gives 8 rows.
    const int rows = std::max(3, static_cast<int>((w.y - w.x) / 0.1f) + 1);
    SurfacePatch(p, glass, 5, 6, 0.1f, 0.86f, w.x, w.y, rows, 3, kGlassLift, all, true);
  }
}

// Points on the cap plane at z: a rect (x0..x1, y0..y1) facing ±z, lifted off it.
void CapRect(MeshBuilder& out, float z, bool front, float x0, float x1, float y0, float y1, glm::vec2 uvMin,
             glm::vec2 uvMax) {
  const float zz = z + (front ? kLightLift : -kLightLift);
  const UvRect uv{uvMin, uvMax};
  out.FlatQuad({x0, y0, zz}, {x1, y0, zz}, {x1, y1, zz}, {x0, y1, zz}, uv, {0.0f, 0.0f, front ? 1.0f : -1.0f});
}

void AddLights(const CarProfile& p, MeshBuilder& lights) {
  const CarShape& s = p.shape();
  const Style st = StyleOf(s.bodyStyle);
  glm::vec2 sec[CarProfile::kSectionPoints];

  // Front.
  p.Section(p.noseZ(), sec);
  const float capTop = std::min(sec[5].y, sec[6].y), capBottom = sec[0].y;
  const float capHalf = sec[5].x;
  const UvRect head{uv::kHeadMin, uv::kHeadMax};
  // The nose cap must be 30 cm tall to carry upright lamps and a grille.
  if (capTop - capBottom >= 0.3f) {
    const float h = std::clamp((capTop - capBottom) * 0.28f, 0.09f, 0.16f);
    const float y1 = capTop - 0.04f, y0 = y1 - h;
    // A cap half-width of 0.8 puts the lamp between 0.40 and 0.736. Multiplying both by side makes
    // x0 the inner edge on either side, so the lamp picture is mirrored too.
    const float outer = capHalf * 0.92f, inner = outer - std::min(0.34f, capHalf * 0.42f);
    for (float side : {-1.0f, 1.0f})
      CapRect(lights, p.noseZ(), true, side * inner, side * outer, y0, y1, uv::kHeadMin, uv::kHeadMax);
    CapRect(lights, p.noseZ(), true, -inner + 0.04f, inner - 0.04f, y0 - 0.03f, y1 - 0.01f, uv::kGrilleMin,
            uv::kGrilleMax);
    CapRect(lights, p.noseZ(), true, -capHalf * 0.62f, capHalf * 0.62f, capBottom + 0.05f, capBottom + 0.05f + h * 0.7f,
            uv::kGrilleMin, uv::kGrilleMax);
  } else {
    // Slit lamps on the nose's upper face, and an intake across the thin front.
    const float z0 = p.noseZ() - 0.42f, z1 = p.noseZ() - 0.1f;
    MeshBuilder slit;
    SurfacePatch(p, slit, 6, 8, 0.04f, 0.5f, z1, z0, 3, 3, kLightLift, head, false);
    lights.Append(slit);
    lights.AppendMirrorX(slit, [](glm::vec2 v) { return v; });
    if (capTop - capBottom > 0.08f)
      CapRect(lights, p.noseZ(), true, -capHalf * 0.7f, capHalf * 0.7f, capBottom + 0.02f, capTop - 0.03f,
              uv::kGrilleMin, uv::kGrilleMax);
  }

  // Tail.
  p.Section(p.tailZ(), sec);
  const float tailTop = std::min(sec[5].y, sec[6].y);
  const float tailHalf = sec[5].x * 0.94f;
  // The tail lamps take 30 % of the cap's height, held between 6 and 13 cm.
  const float ty1 = tailTop - 0.04f, ty0 = ty1 - std::clamp((tailTop - sec[0].y) * 0.3f, 0.06f, 0.13f);
  if (st.fullTail) {
    CapRect(lights, p.tailZ(), false, -tailHalf, tailHalf, ty0 + 0.02f, ty1, uv::kTailMin, uv::kTailMax);
  } else {
    const float inner = tailHalf * 0.45f;
    for (float side : {-1.0f, 1.0f})
      CapRect(lights, p.tailZ(), false, side * inner, side * tailHalf, ty0, ty1, uv::kTailMin, uv::kTailMax);
    CapRect(lights, p.tailZ(), false, -inner, inner, ty0 + 0.02f, ty1 - 0.02f, uv::kGrilleMin, uv::kGrilleMax);
  }
  // Exhaust tips where the nitrous flames come out (the scene puts them at x ±0.35, y 0.35).
  MeshBuilder pipe;
  // The profile is (distance along x, radius): the inner wall, the lip, the outer wall and a
  // closed inner end.
  pipe.Lathe({{0.08f, 0.045f}, {0.1f, 0.045f}, {0.1f, 0.058f}, {-0.04f, 0.058f}, {-0.04f, 0.0f}}, 12,
             {uv::kChromeMin, uv::kChromeMax}, false);
  // A dark disc 2 cm inside the mouth makes the pipe look hollow.
  pipe.Lathe({{0.08f, 0.0f}, {0.08f, 0.045f}}, 12, {uv::kGrilleMin, uv::kGrilleMin}, false);
  for (float side : {-1.0f, 1.0f}) {
    // The quarter turn about y sends the pipe's +x to -z, so its mouth ends 10 cm behind the tail
    // and its closed end 4 cm inside the body.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), {side * 0.35f, 0.35f, p.tailZ()}) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 1.0f, 0.0f});
    lights.Append(pipe, m);
  }
}

}  // namespace

CarMeshes BuildCar(const CarShape& shape, int rimStyle, const std::string& name) {
  // One profile serves all the parts, so the glass and lamps sit on the same surface as the paint.
  // The body, glass and lights share car space; the wheel is built around its own centre, to be
  // placed separately.
  const CarProfile profile(shape);
  MeshBuilder body, glass, lights;
  AddBody(profile, body);
  AddExtras(profile, body);
  AddGlass(profile, glass);
  AddLights(profile, lights);
  CarMeshes out;
  out.body = body.Build(name);
  out.glass = glass.Build(name + "_glass");
  out.lights = lights.Build(name + "_lights");
  out.wheel = BuildWheel(shape.wheelSize, profile.tyreWidth(), profile.rimShare(), rimStyle, name + "_wheel");
  return out;
}

// ---------------------------------------------------------------- wheel and light bar

std::shared_ptr<const Mesh> BuildWheel(float radius, float width, float rimShare, int rimStyle,
                                       const std::string& name) {
  const float R = radius, hw = width * 0.5f, rim = radius * rimShare;
  // The limits by width keep the chamfer and the dish in proportion on narrow tyres: a 0.19 tyre
  // gets a chamfer of 0.0342 and an inset of 0.0285.
  const float c = std::min(0.035f, width * 0.18f);  // shoulder chamfer
  const float inset = std::min(0.03f, width * 0.15f);
  const UvRect rubber{uv::kRubber, uv::kRubber};
  MeshBuilder b;
  // Profiles run from +x over the outside to -x (the normal on the right of travel).
  b.Lathe({{hw, rim}, {hw, R - c}}, 24, rubber, false);
  b.Lathe({{hw, R - c}, {hw - c * 0.6f, R}, {-hw + c * 0.6f, R}, {-hw, R - c}}, 24, rubber, false);
  b.Lathe({{-hw, R - c}, {-hw, rim}}, 24, rubber, false);
  // The rim lip, seen from outside looking in, and the dished face.
  const int cell = ((rimStyle % 4) + 4) % 4;
  const glm::vec2 cellMin(0.5f * static_cast<float>(cell % 2), 0.5f * static_cast<float>(cell / 2));
  const UvRect face{cellMin, cellMin + glm::vec2(0.5f)};
  // Both corners of the rect are one point near the edge of the face picture, so the lip takes a
  // single colour from the chosen rim.
  b.Lathe({{hw - inset, rim}, {hw, rim}}, 24, {face.At({0.5f, 0.99f}), face.At({0.5f, 0.99f})}, false);
  b.Lathe({{-hw, rim}, {-hw + inset, rim}}, 24, {face.At({0.5f, 0.99f}), face.At({0.5f, 0.99f})}, false);
  b.Disc(hw - inset, rim, 24, true, face);
  b.Disc(-hw + inset, rim, 24, false, face);
  return b.Build(name);
}

std::shared_ptr<const Mesh> BuildLightBar() {
  MeshBuilder b;
  const UvRect red{{0.0f, 0.0f}, {0.33f, 1.0f}}, dark{{0.4f, 0.2f}, {0.6f, 0.8f}}, blue{{0.67f, 0.0f}, {1.0f, 1.0f}};
  // y = 0 is the mounting plane, and sizes are half extents. The base therefore ends at y = 0.05,
  // where the lamps begin, and the lamps reach in to x = ±0.04, exactly where the dark centre
  // block ends.
  b.Box({0.0f, 0.025f, 0.0f}, {0.6f, 0.025f, 0.13f}, dark);
  for (float x : {-0.42f, 0.42f}) b.Box({x, 0.01f, 0.0f}, {0.05f, 0.01f, 0.16f}, dark);
  b.Box({-0.31f, 0.095f, 0.0f}, {0.27f, 0.045f, 0.11f}, red);
  b.Box({0.0f, 0.085f, 0.0f}, {0.04f, 0.035f, 0.1f}, dark);
  b.Box({0.31f, 0.095f, 0.0f}, {0.27f, 0.045f, 0.11f}, blue);
  return b.Build("light_bar");
}

}  // namespace zr::carmesh

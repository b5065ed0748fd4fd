/*
 * Paints the game's procedural textures: car lights, wheels, light bar, flame, streak, reflection
 * strips and cubemaps. The flat ones are built on a Canvas by functions that give a colour per
 * pixel, with later layers laid over earlier ones before the conversion to an Image. The cubemaps
 * go through Cube, which turns each texel into a direction and asks a colour function what lies
 * that way. The night street falls back on the same sky gradient as the night sky cube, so the two
 * match. Variation comes from fixed seeds and hashes, not from stored state.
 */
#include "assets/textures.h"

#include <cmath>

#include "assets/math_constants.h"
#include "assets/raster.h"
#include "platform/render/render_assets.h"

namespace zr::assetgen {
namespace {

using namespace raster;

}  // namespace

// ---------------------------------------------------------------- car parts

Image CarLightsTexture() {
  // The sheet is four 64-pixel quadrants: grille and chrome in the low-y half, headlight and tail
  // lamp in the high-y half. Anything that maps onto it depends on this layout.
  const int n = 128, h = n / 2;
  Canvas c(n, n, glm::vec4(0, 0, 0, 1));
  // Headlight: a cool white lens, brightest in its middle band, with a blue running-light line
  // along the top; it reads at any stretch (wide lamps, nose slits).
  c.Paint({{0, 64}, {64, 128}}, [&](glm::vec2 p) {
    const glm::vec2 q = (p - glm::vec2(0, h)) / static_cast<float>(h);
    // Peaks at 45 percent of the height and loses 1.6 per unit of height, so the core is still
    // 0.12 at the top edge.
    const float core = 1.0f - std::fabs(q.y - 0.45f) * 1.6f;
    glm::vec3 col = glm::mix(Hex(0x8aa4d0), Hex(0xffffff), Saturate(core));
    col *= 0.85f + 0.15f * Smooth(0.0f, 0.25f, std::min(q.x, 1.0f - q.x));
    col = glm::mix(col, Hex(0x5fe0ff), Fill(std::fabs(q.y - 0.85f) * h - 2.5f));
    // Painted last so that the dark rim, 4 percent or about 2.5 pixels wide, also covers the ends
    // of the running-light line.
    col = glm::mix(col, Hex(0x2a3040), Fill((std::min({q.x, 1.0f - q.x, q.y, 1.0f - q.y}) - 0.04f) * h));
    return Opaque(col);
  });
  // Tail lamp: deep red with bright horizontal bars.
  c.Paint({{64, 64}, {128, 128}}, [&](glm::vec2 p) {
    const glm::vec2 q = (p - glm::vec2(h, h)) / static_cast<float>(h);
    glm::vec3 col = Hex(0x7a0010);
    // Four bars share 64 pixels, so one period is 16 and the factor 16 turns the fraction into
    // pixels. Bars are 8 pixels tall with gaps of 8.
    const float bars = Fill(std::fabs(std::fmod(q.y * 4.0f, 1.0f) - 0.5f) * 16.0f - 4.0f, 1.0f);
    col = glm::mix(col, Hex(0xff2a3a), bars);
    // The pale line sits at mid-height, which is the gap between the second and third bars.
    col = glm::mix(col, Hex(0xffb0b0), Fill(std::fabs(q.y - 0.5f) * h - 1.5f) * 0.8f);
    return Opaque(col);
  });
  // Grille: dark slats.
  c.Paint({{0, 0}, {64, 64}}, [&](glm::vec2 p) {
    const float slat = Fill(std::fabs(std::fmod(p.y, 8.0f) - 4.0f) - 1.5f);
    return Opaque(glm::mix(Hex(0x060608), Hex(0x2a2c34), slat));
  });
  // Chrome: a bright band over dark steel (exhaust tips).
  c.Paint({{64, 0}, {128, 64}}, [&](glm::vec2 p) {
    const float t = p.y / 64.0f;
    // Cubing the sine narrows the highlight: a quarter of the way up it is about 0.35 instead of
    // 0.71.
    return Opaque(glm::mix(Hex(0x3a3c44), Hex(0xe8ecf4), std::pow(std::sin(t * kPi), 3.0f)));
  });
  return c.ToImage();
}

namespace {

// One rim design in a cell of radius R around `o`: d is the distance from the centre.
glm::vec3 Rim(int style, glm::vec2 q, float R) {
  const float r = glm::length(q) / R;  // 0 centre .. 1 lip
  const float a = std::atan2(q.y, q.x);
  // About 1.2 pixels in units of r. Dividing a distance by it brings edges back to roughly pixel
  // scale, so they stay equally sharp for any R.
  const float aa = 1.2f / R;
  // Behind the spokes: a drilled brake disc and a red calliper.
  glm::vec3 back = glm::mix(Hex(0x15161a), Hex(0x4a4c52), Smooth(0.35f, 0.8f, r) * (1.0f - Smooth(0.82f, 0.86f, r)));
  // The angle excess times the radius is an arc length in pixels. The calliper spans 0.18 to 1.02
  // radians, well away from the jump of atan2 at pi.
  const float caliper =
      Fill((std::fabs(a - 0.6f) - 0.42f) * R * r, 1.0f) * Smooth(0.5f, 0.56f, r) * (1.0f - Smooth(0.78f, 0.82f, r));
  back = glm::mix(back, Hex(0xd81c2a), caliper);
  glm::vec3 metal;
  float spoke = 0.0f;
  switch (style) {
    case 0: {  // five-spoke, bright silver
      metal = Hex(0xd6dbe4);
      // k is 0 on a spoke's centre line and 0.5 midway between spokes. The whole number added
      // keeps fmod's argument positive, since a / (2 pi) * 5 goes down to -2.5, without turning
      // the pattern.
      const float k = std::fmod(a / (2.0f * kPi) * 5.0f + 10.0f, 1.0f) - 0.5f;
      // |k| times the pitch angle times r is the sideways distance from the spoke's centre line.
      // The half-width tapers from 0.16 towards the centre to 0.11 at the lip.
      spoke = Fill((std::fabs(k) * (2.0f * kPi / 5.0f) * r - (0.11f + 0.05f * (1.0f - r))) / aa, 1.5f);
      break;
    }
    case 1: {  // ten thin spokes, gunmetal
      metal = Hex(0x7c828e);
      const float k = std::fmod(a / (2.0f * kPi) * 10.0f + 20.0f, 1.0f) - 0.5f;
      spoke = Fill((std::fabs(k) * (2.0f * kPi / 10.0f) * r - 0.045f) / aa, 1.5f);
      break;
    }
    case 2: {  // six split spokes, bronze
      metal = Hex(0xc79a52);
      const float k = std::fmod(a / (2.0f * kPi) * 6.0f + 12.0f, 1.0f) - 0.5f;
      const float w = std::fabs(k) * (2.0f * kPi / 6.0f) * r;
      // Folding the distance around 0.07 makes two bars per spoke, covering 0.035 to 0.105 on
      // either side of the centre line.
      spoke = Fill((std::fabs(w - 0.07f) - 0.035f) / aa, 1.5f);
      break;
    }
    default: {  // turbofan disc, white with slots
      metal = Hex(0xeceef2);
      // Adding a share of r to the angle makes the slots sweep round as they go outwards.
      const float k = std::fmod((a + r * 1.2f) / (2.0f * kPi) * 12.0f + 24.0f, 1.0f) - 0.5f;
      const float slot = Fill((std::fabs(k) - 0.18f) * 8.0f * r / aa * 0.1f, 1.0f) * Smooth(0.42f, 0.48f, r) *
                         (1.0f - Smooth(0.8f, 0.84f, r));
      spoke = 1.0f - slot;
      break;
    }
  }
  // Taking the maximum joins hub and lip to the spokes, so overlaps do not get brighter.
  spoke = std::max(spoke, 1.0f - Smooth(0.24f, 0.27f, r));  // hub
  spoke = std::max(spoke, Smooth(0.86f, 0.88f, r));         // lip
  // Fixed light from 2.2 radians: the metal is scaled by 1.10 on that side and 0.40 opposite.
  glm::vec3 lit = metal * (0.75f + 0.35f * std::cos(a - 2.2f));
  lit = glm::mix(lit, glm::vec3(1.0f), 0.5f * Smooth(0.9f, 0.95f, r) * (1.0f - Smooth(0.96f, 1.0f, r)));
  glm::vec3 col = glm::mix(back, lit, spoke);
  // Centre cap with a ring.
  col = glm::mix(col, Hex(0x202228), 1.0f - Smooth(0.12f, 0.14f, r));
  col = glm::mix(col, Hex(0xff2f9a), Fill((std::fabs(r - 0.08f) - 0.015f) / aa));
  return col;
}

}  // namespace

Image WheelTexture() {
  const int n = 256, cell = 128;
  Canvas c(n, n);
  const glm::vec3 rubber = Hex(0x111114);
  for (int k = 0; k < 4; ++k) {
    // Cells fill row by row, so style 3 is centred at (192, 192). The index k doubles as the style
    // passed to Rim.
    const glm::vec2 o(static_cast<float>(k % 2 * cell) + cell * 0.5f, static_cast<float>(k / 2 * cell) + cell * 0.5f);
    // Two pixels short of the cell edge, which leaves rubber between neighbouring rims.
    const float R = cell * 0.5f - 2.0f;
    c.Paint(Rect::Around(o, glm::vec2(cell * 0.5f)), [&](glm::vec2 p) {
      const glm::vec2 q = p - o;
      if (glm::length(q) > R) return Opaque(rubber);
      return Opaque(Rim(k, q, R));
    });
  }
  return c.ToImage();
}

Image LightBarTexture() {
  Canvas c(96, 16);
  c.Shade([](glm::vec2 p) {
    const float u = p.x / 96.0f;
    // Ripples between 0.6 and 1.0 about every 5 pixels, so the pale tint varies from 15 to 25
    // percent.
    const float stripe = 0.8f + 0.2f * std::sin(p.x * 1.2f);
    if (u < 0.36f) return Opaque(glm::mix(Hex(0xff1e2e), Hex(0xffc0c8), 0.25f * stripe));
    if (u > 0.64f) return Opaque(glm::mix(Hex(0x1e5cff), Hex(0xc0d8ff), 0.25f * stripe));
    return Opaque(Hex(0x101216));
  });
  return c.ToImage();
}

Image FlameTexture() {
  // u runs from the tip (0) to the nozzle (1).
  Canvas c(64, 16);
  c.Shade([](glm::vec2 p) {
    const float heat = p.x / 64.0f;
    const glm::vec3 col = glm::mix(glm::mix(Hex(0x3060ff), Hex(0x7fe8ff), Smooth(0.2f, 0.7f, heat)), glm::vec3(1.0f),
                                   Smooth(0.75f, 1.0f, heat));
    // Opacity reaches full at 0.85, before the white core is complete, and falls to nothing at the
    // tip.
    return Pre(col, Smooth(0.0f, 0.85f, heat));
  });
  return c.ToImage();
}

Image StreakTexture() {
  Canvas c(64, 8);
  c.Shade([](glm::vec2 p) {
    const float u = p.x / 64.0f, v = p.y / 8.0f - 0.5f;
    // The sine brings both ends to zero, and the Gaussian is down to about 0.01 at the long edges,
    // so the quad's outline does not show.
    const float a = std::sin(u * kPi) * std::exp(-v * v * 18.0f);
    return Pre(glm::vec3(1.0f), a);
  });
  return c.ToImage();
}

// ---------------------------------------------------------------- environment strips

Image EnvSideTexture() {
  const int w = 256, h = 128;
  Canvas c(w, h);
  Rng rng(71);
  c.Shade([](glm::vec2) { return Opaque(Hex(0x06040e)); });
  const glm::vec3 tones[] = {Hex(0xffd9a0), Hex(0xff3ea5), Hex(0x38e6ff), Hex(0xffffff), Hex(0x9a6bff)};
  for (int i = 0; i < 26; ++i) {
    // The draws come from one generator in sequence, so adding or reordering calls changes the
    // streaks that follow.
    const float v = rng.Range(0.52f, 0.98f) * h;
    const float thick = rng.Range(1.0f, 4.5f);
    const glm::vec3 tone = tones[rng.Int(0, 4)];
    const float strength = rng.Range(0.25f, 0.9f);
    const uint32_t seed = static_cast<uint32_t>(i * 31 + 5);
    // Four thicknesses either side is enough: the Gaussian is about 1e-7 there, so the cut is
    // invisible.
    c.Paint({{0.0f, v - thick * 4.0f}, {static_cast<float>(w), v + thick * 4.0f}}, [&](glm::vec2 p) {
      const float dy = (p.y - v) / thick;
      // Noise breaks the streak into separate lights. The strip holds 256 / 32 = 8 noise cells,
      // the count passed as the last argument.
      const float along = Smooth(0.35f, 0.75f, Noise({p.x / 32.0f, 0.0f}, seed, w / 32));
      return Pre(tone, strength * along * std::exp(-dy * dy));
    });
  }
  // The lower half is only reached through wrapping: a faint copy keeps it seamless.
  c.Paint({{0.0f, 0.0f}, {static_cast<float>(w), h * 0.5f}},
          [&](glm::vec2 p) { return Pre(Hex(0x2a1840), 0.3f * Smooth(0.0f, h * 0.5f, p.y)); });
  c.Blur(6, 1, 3, true);
  return c.ToImage();
}

Image EnvTopTexture() {
  const int w = 256, h = 64;
  Canvas c(w, h);
  c.Shade([&](glm::vec2 p) {
    const float v = p.y / h - 0.5f;
    return Opaque(glm::mix(Hex(0x120a28), Hex(0x05030c), std::fabs(v) * 2.0f));
  });
  // Lamps overhead every quarter of the strip: warm bars across the roof.
  for (int i = 0; i < 4; ++i) {
    // Centres fall at 32, 96, 160 and 224, half a spacing from the ends, so the rhythm and the
    // alternating tones carry on across the wrap.
    const float u = (static_cast<float>(i) + 0.5f) * w / 4.0f;
    const glm::vec3 tone = i % 2 ? Hex(0xffe2b0) : Hex(0xff7ad0);
    c.Paint({{u - 40.0f, 0.0f}, {u + 40.0f, static_cast<float>(h)}}, [&](glm::vec2 p) {
      const float d = (p.x - u) / 9.0f;
      return Pre(tone, 0.95f * std::exp(-d * d));
    });
  }
  c.Blur(2, 2, 2, true);
  return c.ToImage();
}

// ---------------------------------------------------------------- cubemaps

namespace {

// Calls shade with the unit direction through each texel's centre. Rows may run in parallel, so
// shade must not change shared state. Its result may exceed 1, because clamping happens here
// before rounding to bytes.
template <class F>
std::array<Image, 6> Cube(int size, F&& shade) {
  std::array<Image, 6> faces;
  for (int f = 0; f < 6; ++f) {
    Image img(size, size);
    ParallelRows(0, size, [&](int y) {
      for (int x = 0; x < size; ++x) {
        const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
        const glm::vec3 c = glm::clamp(shade(glm::normalize(CubemapFaceDirection(f, uv))), 0.0f, 1.0f);
        img.Set(x, y,
                glm::u8vec4(static_cast<uint8_t>(c.r * 255.0f + 0.5f), static_cast<uint8_t>(c.g * 255.0f + 0.5f),
                            static_cast<uint8_t>(c.b * 255.0f + 0.5f), 255));
      }
    });
    faces[static_cast<size_t>(f)] = std::move(img);
  }
  return faces;
}

glm::vec3 NightSkyColor(glm::vec3 d) {
  const float e = d.y;
  glm::vec3 c = glm::mix(Hex(0x3a1450), Hex(0x070a24), Smooth(0.0f, 0.55f, e));
  c = glm::mix(c, Hex(0x02030c), Smooth(0.5f, 1.0f, e));
  // The glow halves about every 0.05 of elevation; below the horizon it stays at full strength.
  c += Hex(0xff3ea5) * 0.35f * std::exp(-std::max(e, 0.0f) * 14.0f);  // city glow on the horizon
  return c;
}

// What a car on the strip sees around it at night: street walls of lit windows and neon, lamps,
// the sky above and the road below.
glm::vec3 NightStreet(glm::vec3 d) {
  // The viewer stands 0.9 above the road, which runs along z. Each ray is intersected with flat
  // planes: the ground, a lamp row at x = ±7 and walls at x = ±22.
  const float eye = 0.9f;
  if (d.y < 0.0f) {
    // Wet asphalt: dark, with the lane lines and a faint mirror of the glow.
    const float t = eye / -d.y;
    const glm::vec2 hit(d.x * t, d.z * t);
    glm::vec3 c = Hex(0x0b0a12) + Hex(0x2a1038) * std::exp(-t * 0.02f);
    const float line = std::min({std::fabs(hit.x - 1.8f), std::fabs(hit.x + 1.8f), std::fabs(hit.x - 5.4f)});
    // Past t = 20 the edge softens in step with distance, which keeps far lane lines from breaking
    // up, while the exponential fades them out.
    c = glm::mix(c, Hex(0x8a8a9a), Fill((line - 0.08f) * 20.0f / std::max(t * 0.05f, 1.0f)) * std::exp(-t * 0.01f));
    return c;
  }
  glm::vec3 sky = NightSkyColor(d);
  const float ax = std::fabs(d.x);
  // A ray with almost no sideways part would meet the walls extremely far away, and the divisions
  // by ax below would blow up.
  if (ax < 1e-4f) return sky;
  const float wall = 22.0f;
  const float t = wall / ax;
  const float z = d.z * t, y = d.y * t + eye;
  const int side = d.x > 0.0f ? 1 : 0;
  // Floor rather than truncation keeps the blocks either side of zero apart: z = -5 gives block -1
  // and within = 29.
  const int block = static_cast<int>(std::floor(z / 34.0f));
  const float within = z - static_cast<float>(block) * 34.0f;
  const uint32_t seed = Hash(static_cast<uint32_t>(block + 1000), static_cast<uint32_t>(side));
  // The product of two random values favours low buildings within the range 14 to 74.
  const float height = 14.0f + 60.0f * Unit(seed) * Unit(Hash(seed));
  glm::vec3 c = sky;
  // Street lamps along the kerb.
  const float tl = 7.0f / ax;
  const float lz = d.z * tl, ly = d.y * tl + eye;
  // Distance to the nearest lamp along the street, between -15 and 15, which repeats one lamp
  // every 30 units.
  const float lampZ = lz - std::round(lz / 30.0f) * 30.0f;
  const float lamp = std::exp(-(lampZ * lampZ + (ly - 8.5f) * (ly - 8.5f)) * 1.6f);
  // The first 3 units of a block stay open, so sky shows between buildings as well as above them.
  if (within > 3.0f && y < height) {
    // A facade: dark glass with windows lit here and there.
    const float fx = within / 3.2f, fy = y / 3.4f;
    const int wx = static_cast<int>(std::floor(fx)), wy = static_cast<int>(std::floor(fy));
    const float r = Unit(Hash(seed, static_cast<uint32_t>(wx), static_cast<uint32_t>(wy)));
    const glm::vec2 f(fx - std::floor(fx), fy - std::floor(fy));
    const float pane = Fill(std::max(std::fabs(f.x - 0.5f) - 0.32f, std::fabs(f.y - 0.55f) - 0.28f) * 24.0f);
    c = glm::mix(Hex(0x0d0b1e), Hex(0x1a1236), Smooth(0.0f, height, y));
    const glm::vec3 warm = r < 0.5f ? Hex(0xffcf7a) : (r < 0.75f ? Hex(0x9fe9ff) : Hex(0xff8fd8));
    // About 42 percent of the windows are lit; the same r sets their brightness, from 0.6 to about
    // 0.85.
    if (r < 0.42f) c = glm::mix(c, warm * (0.6f + 0.6f * r), pane);
    // A neon band near the top of some buildings.
    if (Unit(Hash(seed + 7u)) < 0.6f) {
      const float band = std::exp(-std::pow((y - (height - 2.5f)) / 0.5f, 2.0f));
      c += (Unit(Hash(seed + 9u)) < 0.5f ? Hex(0xff3ea5) : Hex(0x38e6ff)) * band * 1.2f;
    }
  }
  // Added last, so lamps glow over facades and sky alike.
  c += Hex(0xffe6c0) * lamp * 1.5f;
  return c;
}

}  // namespace

std::array<Image, 6> NightCityCube(int size, bool blurred) {
  if (!blurred) return Cube(size, NightStreet);
  // Soft reflections: average a cone of directions around each texel.
  return Cube(size, [](glm::vec3 d) {
    // The reference axis switches near the vertical, where its cross product with d would shrink
    // to zero and could not be normalized.
    const glm::vec3 ref = std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t = glm::normalize(glm::cross(d, ref)), b = glm::cross(d, t);
    glm::vec3 sum(0.0f);
    const int n = 20;
    for (int i = 0; i < n; ++i) {
      // The square root spreads the samples evenly over the disc's area, out to about 12 degrees.
      // Turning 2.39996 radians per step keeps them from lining up.
      const float r = 0.22f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
      const float a = static_cast<float>(i) * 2.39996f;
      sum += NightStreet(glm::normalize(d + t * (r * std::cos(a)) + b * (r * std::sin(a))));
    }
    // Samples are averaged before Cube clamps, so lamps brighter than 1 keep their full weight. A
    // texel costs 20 street evaluations.
    return sum / static_cast<float>(n);
  });
}

std::array<Image, 6> NightSkyCube(int size) {
  const glm::vec3 moon = glm::normalize(glm::vec3(-0.35f, 0.32f, 0.88f));
  return Cube(size, [&](glm::vec3 d) {
    glm::vec3 c = NightSkyColor(d);
    if (d.y > 0.02f) {
      // Stars: hashed on a fine grid of directions, twinkling in size.
      const glm::vec3 g = d * 160.0f;
      const glm::ivec3 cell(glm::floor(g));
      const uint32_t h = Hash(static_cast<uint32_t>(cell.x) * 73856093u ^ static_cast<uint32_t>(cell.y) * 19349663u ^
                              static_cast<uint32_t>(cell.z) * 83492791u);
      // About one cell in twenty holds a star, at a hashed spot inside it. Distance is measured in
      // three dimensions, so a star whose centre lies off the sphere of radius 160 looks smaller
      // and fainter.
      if (Unit(h) < 0.05f) {
        const glm::vec3 centre = glm::vec3(cell) + glm::vec3(Unit(Hash(h)), Unit(Hash(h + 1u)), Unit(Hash(h + 2u)));
        const float dist = glm::length(g - centre);
        c += glm::vec3(0.9f, 0.92f, 1.0f) * std::exp(-dist * dist * 6.0f) * Smooth(0.02f, 0.3f, d.y) *
             (0.4f + Unit(h >> 8));
      }
      const float m = glm::dot(d, moon);
      // m is the cosine of the angle to the moon: the disc's edge at 0.9995 is about 1.8 degrees
      // out. The halo is practically zero at 0.95, so the test only saves work.
      if (m > 0.95f) c += Hex(0xffe8f4) * (Smooth(0.9994f, 0.9996f, m) * 0.9f + std::pow(m, 400.0f) * 0.25f);
    }
    return c;
  });
}

std::array<Image, 6> DaySkyCube(int size) {
  const glm::vec3 sun = glm::normalize(glm::vec3(0.45f, 0.55f, 0.7f));
  return Cube(size, [&](glm::vec3 d) {
    const float e = d.y;
    glm::vec3 c = glm::mix(Hex(0xcfe4f6), Hex(0x3f86d8), Smooth(0.0f, 0.6f, e));
    // Replaces the sky gradient outright below the horizon with a ground tone that darkens
    // downwards.
    if (e < 0.0f) c = glm::mix(Hex(0xb8c8b0), Hex(0x5a6a4a), Smooth(0.0f, 0.3f, -e));
    if (e > 0.01f) {
      // Projects the direction onto a flat layer overhead, so clouds shrink towards the horizon.
      // The 0.08 limits that stretch, and the fade below 0.15 hides what remains.
      const glm::vec2 p = glm::vec2(d.x, d.z) / (e + 0.08f) * 1.2f;
      const float cloud = Smooth(0.5f, 0.78f, 0.65f * TiledFbm(p, 11u) + 0.35f * TiledFbm(p * 0.31f, 12u));
      c = glm::mix(c, glm::vec3(1.0f), cloud * 0.85f * Smooth(0.01f, 0.15f, e));
    }
    const float s = glm::dot(d, sun);
    // The high power is a tight disc, at half strength about 2 degrees out, and the low one a wide
    // glow that has all but vanished at the 0.8 cut-off.
    if (s > 0.8f) c += Hex(0xfff2d0) * (std::pow(s, 900.0f) * 2.0f + std::pow(s, 30.0f) * 0.25f);
    return c;
  });
}

}  // namespace zr::assetgen

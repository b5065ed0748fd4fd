/*
 * Turns short strings into distances to line strokes, so text can be painted at any size by
 * thresholding a number per pixel. Strokes come from a digit-pair table that is parsed once, on
 * first use, and then only read. TextDistance moves the pixel into unslanted grid units and tests
 * nearby glyphs, while the other public functions derive the width, covering rect and centring
 * origin from the same spacing and stroke weight. A change to the glyph width or advance must
 * reach them all.
 */
#include "assets/stroke_font.h"

#include <array>
#include <limits>
#include <vector>

namespace zr::raster {
namespace {

// Glyphs on a 4 × 6 grid: polylines of "xy" digit pairs, '|' between polylines.
const char* GlyphSource(char c) {
  switch (c) {
    case '0':
      return "10 30 41 45 36 16 05 01 10";
    case '1':
      return "04 26 20|10 30";
    case '2':
      return "05 16 36 45 44 00 40";
    case '3':
      return "05 16 36 45 44 33 13|33 42 41 30 10 01";
    case '4':
      return "30 36 02 42";
    case '5':
      return "46 06 04 34 43 41 30 00";
    case '6':
      return "36 16 05 01 10 30 41 42 33 03";
    case '7':
      return "06 46 10";
    case '8':
      return "13 04 05 16 36 45 44 33 13 02 01 10 30 41 42 33";
    case '9':
      return "10 30 41 45 36 16 05 04 13 43";
    case 'A':
      return "00 05 16 36 45 40|03 43";
    case 'B':
      return "00 06 36 45 44 33 03|33 42 41 30 00";
    case 'C':
      return "46 16 05 01 10 40";
    case 'D':
      return "00 06 36 45 41 30 00";
    case 'E':
      return "46 06 00 40|03 33";
    case 'F':
      return "46 06 00|03 33";
    case 'G':
      return "45 36 16 05 01 10 30 41 43 23";
    case 'H':
      return "00 06|40 46|03 43";
    case 'I':
      return "20 26|10 30|16 36";
    case 'J':
      return "46 41 30 10 01";
    case 'K':
      return "00 06|46 02|13 40";
    case 'L':
      return "06 00 40";
    case 'M':
      return "00 06 23 46 40";
    case 'N':
      return "00 06 40 46";
    case 'O':
      return "10 30 41 45 36 16 05 01 10";
    case 'P':
      return "00 06 36 45 44 33 03";
    case 'Q':
      return "10 30 41 45 36 16 05 01 10|31 40";
    case 'R':
      return "00 06 36 45 44 33 03|23 40";
    case 'S':
      return "45 36 16 05 04 13 33 42 41 30 10 01";
    case 'T':
      return "06 46|26 20";
    case 'U':
      return "06 01 10 30 41 46";
    case 'V':
      return "06 20 46";
    case 'W':
      return "06 10 24 30 46";
    case 'X':
      return "00 46|06 40";
    case 'Y':
      return "06 23 46|23 20";
    case 'Z':
      return "06 46 00 40";
    case '!':
      return "26 22|20 20";
    case '-':
      return "13 33";
    // The point is written twice because a polyline with one point yields no segment.
    case '.':
      return "20 20";
    case ':':
      return "22 22|24 24";
    case '+':
      return "13 33|22 24";
    default:
      return "";
  }
}

struct Glyph {
  std::vector<std::array<glm::vec2, 2>> segments;  // grid units
};

// Lower case shares the capitals' strokes. Characters outside ASCII fall back to entry 0, which
// has no strokes, so they leave a blank of normal advance, as a space does.
const Glyph& GlyphFor(char c) {
  static const std::array<Glyph, 128> glyphs = [] {
    std::array<Glyph, 128> out;
    for (int ch = 0; ch < 128; ++ch) {
      const char* s = GlyphSource(static_cast<char>(ch));
      glm::vec2 prev(0.0f);
      bool have = false;
      for (; *s; ++s) {
        if (*s == '|') {
          have = false;
          continue;
        }
        if (*s == ' ') continue;
        // Consumes two characters, one here and one in the loop header, so digits must come in
        // pairs. "04 26 20|10 30" gives (0,4)-(2,6), (2,6)-(2,0) and, after the break,
        // (1,0)-(3,0).
        const glm::vec2 p(static_cast<float>(s[0] - '0'), static_cast<float>(s[1] - '0'));
        ++s;
        if (have) out[static_cast<size_t>(ch)].segments.push_back({prev, p});
        prev = p;
        have = true;
      }
    }
    return out;
  }();
  const unsigned char u = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return glyphs[u < 128 ? u : 0];
}

constexpr float kAdvance = 5.6f;  // grid units from one glyph to the next

}  // namespace

float TextWidth(std::string_view text, const TextStyle& style) {
  if (text.empty()) return 0.0f;
  const float unit = style.height / 6.0f;
  // The last glyph adds its 4-unit body, not a full advance. Two characters at height 16 and
  // weight 0.09 give 9.6 * 2.667 + 2.88 = 28.48 pixels. Slant is left out; callers add it.
  return (static_cast<float>(text.size() - 1) * kAdvance + 4.0f) * unit + 2.0f * style.weight * style.height;
}

float TextDistance(glm::vec2 p, std::string_view text, glm::vec2 origin, const TextStyle& style) {
  const float unit = style.height / 6.0f;
  const float half = style.weight * style.height;
  glm::vec2 q = p - origin;
  // Undoes the italic shear, so the glyphs can be tested upright.
  q.x -= q.y * style.slant;
  q /= unit;
  const float pad = half / unit + 1.0f;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < text.size(); ++i) {
    const float x0 = static_cast<float>(i) * kAdvance + half / unit;
    // Skips glyphs more than one grid unit beyond the stroke edge sideways. A point far from the
    // text, or an empty string, therefore gets a huge positive value and not a true distance.
    if (q.x < x0 - pad || q.x > x0 + 4.0f + pad) continue;
    const glm::vec2 local = q - glm::vec2(x0, 0.0f);
    for (const auto& s : GlyphFor(text[i]).segments) best = std::min(best, Segment(local, s[0], s[1]));
  }
  return best * unit - half;
}

Rect TextBounds(std::string_view text, glm::vec2 origin, const TextStyle& style) {
  const float half = style.weight * style.height;
  const float shear = std::max(style.slant, 0.0f) * style.height;
  // A negative slant leans the top to the left, so it widens the rect on that side; a positive one
  // widens the right.
  return {origin + glm::vec2(std::min(style.slant, 0.0f) * style.height - half, -half),
          origin + glm::vec2(TextWidth(text, style) + shear + half, style.height + half)};
}

glm::vec2 CenteredOrigin(std::string_view text, glm::vec2 centre, const TextStyle& style) {
  // The shear shifts the top by slant * height and the baseline not at all, so the middle moves by
  // half of that.
  return centre - glm::vec2(TextWidth(text, style) * 0.5f + style.slant * style.height * 0.5f, style.height * 0.5f);
}

}  // namespace zr::raster

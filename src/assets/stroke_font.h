// A chamfered racing-style stroke font (A-Z, 0-9, a little punctuation) as distance fields, for
// text painted into textures and sprites: dial numbers, race numbers, neon signs, banners.
#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "assets/raster.h"

namespace zr::raster {

struct TextStyle {
  float height = 16.0f;  // cap height, pixels
  float weight = 0.09f;  // stroke half-width as a share of the height
  float slant = 0.0f;    // italic shear: x shift per unit of height above the baseline
};

// Width of the text from its first stroke's left to the last stroke's right, pixels.
float TextWidth(std::string_view text, const TextStyle& style);
// Signed distance (pixels) from `p` to the strokes of `text`, its baseline starting at `origin`.
float TextDistance(glm::vec2 p, std::string_view text, glm::vec2 origin, const TextStyle& style);
// The rect the text covers, strokes included.
Rect TextBounds(std::string_view text, glm::vec2 origin, const TextStyle& style);
// The origin that centres the text on `centre`.
glm::vec2 CenteredOrigin(std::string_view text, glm::vec2 centre, const TextStyle& style);

}  // namespace zr::raster

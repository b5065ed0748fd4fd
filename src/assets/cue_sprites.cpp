/*
 * Draws one of three 48 px marker shapes as a white body over a dark copy of the same distance
 * function grown by 4 px.
 */
#include "assets/cue_sprites.h"

#include <array>

#include "assets/raster.h"

namespace zr::assetgen {

using namespace raster;

Image ZoneCueSprite(CueShape shape) {
  constexpr int n = 48;
  Canvas c(n, n);
  const glm::vec2 o(n * 0.5f);
  const std::array<glm::vec2, 3> tri{glm::vec2(o.x, o.y + 17.0f), glm::vec2(o.x - 17.0f, o.y - 12.0f),
                                     glm::vec2(o.x + 17.0f, o.y - 12.0f)};
  auto distance = [&](glm::vec2 p) {
    switch (shape) {
      case CueShape::Triangle:
        return Polygon(p, tri.data(), 3);
      case CueShape::Circle:
        return Circle(p, o, 14.0f);
      case CueShape::Square:
        break;
    }
    return Box(p, o, glm::vec2(13.0f));
  };
  const Rect all{{0.0f, 0.0f}, {static_cast<float>(n), static_cast<float>(n)}};
  // The dark copy goes first so the white body covers its middle; the square then reaches 13 + 4 =
  // 17 px of the 24 available each way.
  c.Shape(all, [&](glm::vec2 p) { return distance(p) - 4.0f; }, glm::vec3(0.05f));
  c.Shape(all, distance, glm::vec3(1.0f));
  return c.ToImage();
}

}  // namespace zr::assetgen

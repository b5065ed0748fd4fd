// The widget sprites: glass panels and chrome buttons (light, for tinting), the rev meter's dial,
// ring fill, needle, glows, lamps and zone arcs, the pedal, bars, icons, rays, the splash
// rollers, the menu backdrop, and side-view pictures of the cars.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "cars/car_catalog.h"
#include "platform/render/image.h"
#include "platform/render/sprite_atlas.h"

namespace zr::assetgen {

struct SpriteArt {
  std::string name;
  std::function<Image()> draw;
  SpriteBorder border;
};

// Every fixed sprite, by the name the widgets use.
std::vector<SpriteArt> UiSprites();
// A side view of a car in its paint, nose to the right, for the race summary.
Image CarPicture(const CarShape& shape, const Rgba& paint, bool police);

// The dial's geometry, shared with anything drawn over it: radii as shares of the dial's half
// size, and the screen angle (degrees, counter-clockwise from +x) of a gas-fill amount.
namespace dial {
inline constexpr float kTrackInner = 0.675f;  // where "dial_fill" (inset 28 of 360) draws its ring
inline constexpr float kTrackOuter = 0.83f;
inline constexpr float kRestFill = 0.25f;  // 0 on the scale
inline constexpr float kTopFill = 0.78f;   // 8 on the scale
inline float FillAngle(float fill) { return 270.0f - 360.0f * fill; }
}  // namespace dial

}  // namespace zr::assetgen

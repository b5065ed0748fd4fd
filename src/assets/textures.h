// The procedural textures and cubemaps beyond the world and the widgets: car lamps and wheels,
// the police light bar, nitrous flames and speed streaks, the environment strips and the
// reflection and sky cubemaps.
#pragma once
#include <array>

#include "platform/render/image.h"

namespace zr::assetgen {

Image CarLightsTexture();  // "car_lights", laid out as carmesh::uv says
Image WheelTexture();      // "wheel": four rims with brake discs, rubber around them
Image LightBarTexture();   // "light_bar": red, dark, blue
Image FlameTexture();      // "flame": clear at the tip (u 0), white-hot at the nozzle (u 1)
Image StreakTexture();     // "speed_streak": a soft line fading at both ends
Image EnvSideTexture();    // "env_side": blurred street lights sliding along the flanks
Image EnvTopTexture();     // "env_top": lamps passing over the roof

// A night street seen from the strip, for paint reflections; `blurred` is the soft one.
std::array<Image, 6> NightCityCube(int size, bool blurred);
std::array<Image, 6> NightSkyCube(int size);
std::array<Image, 6> DaySkyCube(int size);

}  // namespace zr::assetgen

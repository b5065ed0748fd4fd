// Every procedural mesh, texture, cubemap and sprite the scenes name, generated from the game
// content (car shapes and paints, the strip) and registered with the device layer's registries.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "cars/car_catalog.h"

namespace zr {

class Engine;
struct GameContent;

// Registers everything once per engine (later calls do nothing) and packs the sprite atlas. The
// meshes are built once per process for the same content and shared; the pictures are built for
// each engine and moved into its registries, so the registries hold the only copy.
void RegisterAssets(Engine& engine, const GameContent& content);
// Starts building what RegisterAssets needs for `content` on worker threads and returns at once;
// the next RegisterAssets of that content takes the build, waiting for what is left of it. Start-up
// calls it before opening the window, so the painting overlaps the driver's set-up. With a
// `pictureCacheDirectory` the pictures are read from that cache when it holds this program's and
// this content's, and stored there when they had to be painted (see picture_cache.h).
void PrepareAssets(const GameContent& content, std::string pictureCacheDirectory = {});

// Where a police light bar sits on a car of this shape: the middle of its roof, in car space.
glm::vec3 LightBarPosition(const CarShape& shape);

}  // namespace zr

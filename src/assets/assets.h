// Every procedural mesh, texture, cubemap and sprite the scenes name, generated from the game
// content (car shapes and paints, the strip) and registered with the device layer's registries.
#pragma once
#include <glm/glm.hpp>

#include "cars/car_catalog.h"

namespace zr {

class Engine;
struct GameContent;

// Registers everything once per engine (later calls do nothing) and packs the sprite atlas. The
// pictures, pixels and meshes are built once per process for the same content and shared.
void RegisterAssets(Engine& engine, const GameContent& content);

// Where a police light bar sits on a car of this shape: the middle of its roof, in car space.
glm::vec3 LightBarPosition(const CarShape& shape);

}  // namespace zr

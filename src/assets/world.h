// The race venues and their props as meshes, each drawn from a texture atlas of the same name:
// the night strip and its city, the daylight runway and its airfield, the start tree, the
// finish gantry, the sky shell, nitrous flames and speed streaks.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cars/tuning_data.h"
#include "platform/device/image.h"
#include "platform/render/mesh.h"

namespace zr::assetgen {

struct WorldArt {
  std::string name;
  std::function<std::shared_ptr<const Mesh>()> mesh;
  std::function<Image()> texture;  // empty: the mesh uses another's texture or none
};

// Where the race scene puts the road object along z; the road meshes are built around it.
float RoadOrigin(const StripData& strip);

std::vector<WorldArt> WorldAssets(const StripData& strip);

}  // namespace zr::assetgen

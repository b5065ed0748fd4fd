// The race venues and their props as meshes, each drawn from a texture atlas of the same name:
// the night strip and its city, the daylight runway and its airfield, the start tree, the
// finish gantry, the sky shell, nitrous flames and speed streaks, and the garage's turntable.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cars/tuning_data.h"
#include "platform/render/image.h"
#include "platform/render/mesh.h"

namespace zr::assetgen {

struct WorldArt {
  std::string name;
  std::function<std::shared_ptr<const Mesh>()> mesh;
  std::function<Image()> texture;  // empty: the mesh uses another's texture or none
  bool cut = false;                // registered in lengths along the strip (SceneryPieces)
};

// Where the race scene puts the road object along z; the road meshes are built around it.
float RoadOrigin(const StripData& strip);

std::vector<WorldArt> WorldAssets(const StripData& strip);

// The scenery beside the strip is cut into lengths, so the renderer skips every length behind
// the camera instead of sending the whole street through the pipeline each frame.
struct SceneryCut {
  float z0;
  float length;
  int count;
};
SceneryCut SceneryCutOf(const StripData& strip);
// The names of the pieces of the cut mesh `name`, nearest the start first.
std::vector<std::string> SceneryPieces(const StripData& strip, const std::string& name);

}  // namespace zr::assetgen

// The venue pieces behind WorldAssets, one mesh and texture pair each.
#pragma once
#include <memory>

#include "cars/tuning_data.h"
#include "platform/render/image.h"
#include "platform/render/mesh.h"

namespace zr::assetgen::parts {

std::shared_ptr<const Mesh> StripNightMesh(const StripData& strip);
Image StripNightTexture();
std::shared_ptr<const Mesh> RunwayDayMesh(const StripData& strip);
Image RunwayDayTexture();
// The night street: its blocks, ground and skyline, and its furniture.
struct CityNightMeshes {
  std::shared_ptr<const Mesh> blocks;
  std::shared_ptr<const Mesh> furniture;
};
CityNightMeshes CityNightMesh(const StripData& strip);
Image CityNightTexture();
std::shared_ptr<const Mesh> AirfieldDayMesh(const StripData& strip);
Image AirfieldDayTexture();
std::shared_ptr<const Mesh> StartLightsMesh();
Image StartLightsTexture();
std::shared_ptr<const Mesh> FinishGantryMesh();
Image FinishGantryTexture();
std::shared_ptr<const Mesh> SkyMesh(const StripData& strip);
std::shared_ptr<const Mesh> FlameMesh();
std::shared_ptr<const Mesh> SpeedStreaksMesh();
// The garage's turntable, 3 m in radius with its top at y = 0.
std::shared_ptr<const Mesh> TurntableMesh();
Image TurntableTexture();

}  // namespace zr::assetgen::parts

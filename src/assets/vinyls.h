// Vinyl decals for the car-body shader: white art in the alpha channel (the shader tints it with
// "_DecalColor"; greys shade it), laid out in the body's uv bands (see car_mesh.h). Red is full
// wherever the art is, so a vinyl can also serve as its own "_DecalMask".
#pragma once
#include "cars/car_catalog.h"
#include "platform/render/image.h"

namespace zr::assetgen {

Image VinylTexture(VinylPattern pattern);
// A police livery: white doors lettered POLICE, a white roof.
Image PoliceVinylTexture();
// Full red: lets the whole vinyl through.
Image VinylMaskTexture();

}  // namespace zr::assetgen

// Constants the procedural meshes, textures and sprites share.
#pragma once

namespace zr {

inline constexpr float kPi = 3.14159265358979f;

}  // namespace zr

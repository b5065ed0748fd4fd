// Which way round a mesh's front faces land on screen. Meshes are wound counter-clockwise about
// their normals (the right-hand rule in world space); a left-handed projection shows that
// clockwise, a mirroring view (some cubemap faces) or a mirrored object turns it back.
#pragma once
#include <glm/glm.hpp>

namespace zr {

// True when faces turned toward the eye of `viewProj` show clockwise in its clip space.
bool FrontFacesClockwise(const glm::mat4& viewProj);
// The same for an object placed by `model`: a negative scale mirrors its faces.
bool FrontFacesClockwise(const glm::mat4& viewProj, const glm::mat4& model);

}  // namespace zr

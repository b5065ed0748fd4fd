// A box in world space and the overlap test between two of them, for trigger volumes.
#pragma once
#include <glm/glm.hpp>

namespace zr {

// Centre plus three half-edge vectors. They are perpendicular unless a parent's non-uniform
// scale shears the box; the overlap test is exact for that parallelepiped too.
struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfAxes[3] = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)};

  // The box [-0.5, 0.5]^3 scaled by `size`, moved by `localCenter`, then by `world`.
  static OrientedBox FromLocal(const glm::mat4& world, const glm::vec3& localCenter, const glm::vec3& size);
};

// Separating-axis test; boxes that only touch overlap.
bool Overlaps(const OrientedBox& a, const OrientedBox& b);

// A ball holding the box, for a cheap test before Overlaps. 0 for a box that is flat or nearly so
// (a zero size, a collapsing shear): Overlaps alone judges those.
float BoundingRadius(const OrientedBox& box);
// True only when the balls of two boxes with a radius are clearly apart, so the boxes cannot
// overlap; the margin keeps near misses for Overlaps to judge.
bool BallsApart(const OrientedBox& a, float radiusA, const OrientedBox& b, float radiusB);

}  // namespace zr

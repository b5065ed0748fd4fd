#include "platform/physics/oriented_box.h"

#include <algorithm>
#include <cmath>

namespace zr {
namespace {

// Projected half-length of the box onto `axis` (unnormalised: both sides scale alike).
float Radius(const OrientedBox& box, const glm::vec3& axis) {
  return std::abs(glm::dot(box.halfAxes[0], axis)) + std::abs(glm::dot(box.halfAxes[1], axis)) +
         std::abs(glm::dot(box.halfAxes[2], axis));
}

}  // namespace

OrientedBox OrientedBox::FromLocal(const glm::mat4& world, const glm::vec3& localCenter, const glm::vec3& size) {
  OrientedBox box;
  box.center = glm::vec3(world * glm::vec4(localCenter, 1.0f));
  for (int i = 0; i < 3; ++i) box.halfAxes[i] = glm::vec3(world[i]) * (0.5f * size[i]);
  return box;
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
  const glm::vec3 d = b.center - a.center;
  // Near-zero axes (a flat box's edge, crosses of nearly parallel edges) carry only rounding
  // noise: skip them.
  float scale = 0.0f;
  for (int i = 0; i < 3; ++i)
    scale = std::max({scale, glm::dot(a.halfAxes[i], a.halfAxes[i]), glm::dot(b.halfAxes[i], b.halfAxes[i])});
  const float tinyEdge = 1e-10f * scale;
  const float tinyCross = tinyEdge * scale;
  auto separates = [&](const glm::vec3& axis, float tiny) {
    if (glm::dot(axis, axis) <= tiny) return false;
    return std::abs(glm::dot(d, axis)) > Radius(a, axis) + Radius(b, axis);
  };
  // Face normals of a parallelepiped are the crosses of its edge pairs, then edges pair across
  // the boxes. The edges themselves are the normals of an unsheared box, and still stand in for
  // them when a zero size flattens the box (any axis that separates proves a miss).
  for (const OrientedBox* box : {&a, &b})
    for (int i = 0; i < 3; ++i) {
      if (separates(box->halfAxes[i], tinyEdge)) return false;
      if (separates(glm::cross(box->halfAxes[(i + 1) % 3], box->halfAxes[(i + 2) % 3]), tinyCross)) return false;
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(glm::cross(a.halfAxes[i], b.halfAxes[j]), tinyCross)) return false;
  return true;
}

float BoundingRadius(const OrientedBox& box) {
  const float s0 = glm::dot(box.halfAxes[0], box.halfAxes[0]), s1 = glm::dot(box.halfAxes[1], box.halfAxes[1]),
              s2 = glm::dot(box.halfAxes[2], box.halfAxes[2]);
  const float volume = glm::dot(box.halfAxes[0], glm::cross(box.halfAxes[1], box.halfAxes[2]));
  if (!(volume * volume > 1e-6f * s0 * s1 * s2)) return 0.0f;
  // At least the sum of the half-axes' lengths, the farthest a corner can be; one root.
  return std::sqrt(3.0f * (s0 + s1 + s2));
}

bool BallsApart(const OrientedBox& a, float radiusA, const OrientedBox& b, float radiusB) {
  if (radiusA <= 0.0f || radiusB <= 0.0f) return false;
  const glm::vec3 d = b.center - a.center;
  const float reach = (radiusA + radiusB) * 1.001f;
  return glm::dot(d, d) > reach * reach;
}

}  // namespace zr

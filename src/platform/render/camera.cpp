/*
 * Builds projection and view matrices from the camera's lens fields and transform, and exposes the
 * field of view to animation by name.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/transform.h"

namespace zr {

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  const float nearZ = std::max(nearClip, 1e-4f);
  // Far is held above the near value just clamped, since equal planes would divide by zero: clips
  // of 0 and 0 become 0.0001 and 0.0001001.
  const float farZ = std::max(farClip, nearZ * 1.001f);
  // Left-handed: +z goes into the screen, as our forward does.
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-4f), nearZ, farZ);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(pose);
}

bool Camera::SetAnimatedValue(std::string_view property, float value) {
  if (property != "fieldOfView") return false;
  // Stored as given; ProjectionMatrix clamps it on use.
  fieldOfView = value;
  return true;
}

std::optional<float> Camera::GetAnimatedValue(std::string_view property) const {
  if (property != "fieldOfView") return std::nullopt;
  return fieldOfView;
}

}  // namespace zr

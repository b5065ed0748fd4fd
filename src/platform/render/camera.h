// What a camera shows and how: lens, clear, draw order and render target, for the renderer.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/animatable.h"
#include "platform/core/component.h"

namespace zr {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly };

// Bits of Camera::cubemapFaces.
enum CubemapFace : uint8_t {
  kCubemapPositiveX = 1 << 0,
  kCubemapNegativeX = 1 << 1,
  kCubemapPositiveY = 1 << 2,
  kCubemapNegativeY = 1 << 3,
  kCubemapPositiveZ = 1 << 4,
  kCubemapNegativeZ = 1 << 5,
  kCubemapAllFaces = 0x3f,
};

// Looks along its transform's forward (+z), with +x to the right and +y up.
class Camera final : public Component, public Animatable {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = 0.0f;         // cameras draw in increasing depth
  std::string targetTexture;  // empty: the screen
  // Faces rendered from this camera's position into targetTexture as a cubemap (environment
  // reflections); 0 for an ordinary camera.
  uint8_t cubemapFaces = 0;

  bool capturesCubemap() const { return cubemapFaces != 0; }

  // OpenGL clip space (depth -1..1). Out-of-range lens values are clamped so the matrix stays
  // finite.
  glm::mat4 ProjectionMatrix(float aspect) const;
  // World to camera space; the object's scale does not apply.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ViewProjectionMatrix(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

  // "fieldOfView".
  bool SetAnimatedValue(std::string_view property, float value) override;
  std::optional<float> GetAnimatedValue(std::string_view property) const override;
};

}  // namespace zr

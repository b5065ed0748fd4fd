// Re-captures a reflection cubemap from its object's position about once per updateRate seconds
// and feeds it to a material; each capture is a request the renderer serves (CubemapCaptures).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace zr {

class Camera;
class Material;

// One cubemap render asked for: the capture camera's settings at the moment it was asked.
struct CubemapCapture {
  std::string camera;   // the capture object's name
  std::string cubemap;  // render target
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  int cullingMask = -1;
  uint8_t faces = 0;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int64_t frame = 0;
};

// Cubemap renders waiting for the renderer, newest per target: the renderer takes them in its
// Render phase; headless, they simply stand (one per cubemap, so nothing piles up).
class CubemapCaptures : public EngineService {
 public:
  explicit CubemapCaptures(Engine& engine) : engine_(engine) {}

  // Asks for the faces `camera` captures to be rendered from where it stands now.
  void Render(const Camera& camera, int cullingMask);
  const std::vector<CubemapCapture>& pending() const { return pending_; }
  std::vector<CubemapCapture> Take() { return std::exchange(pending_, {}); }

 private:
  Engine& engine_;
  std::vector<CubemapCapture> pending_;
};

class RealtimeCubemap : public Component {
 public:
  // Every layer except layer 8 (the reflected car itself).
  static constexpr int kCullingMask = -257;
  static constexpr const char* kCameraName = "CubemapCamera";

  std::string cubemap;                        // cubemap render target rendered into
  std::shared_ptr<Material> currentMaterial;  // receives it as "_Cube"
  float updateRate = 1.0f;                    // seconds between renders

  // Renders the cubemap once.
  void RenderMe();

  int renderCount() const { return renderCount_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Transform* renderFromPosition = nullptr;
  float minz = -1.0f;  // game time of the last render

  int renderCount_ = 0;
};

}  // namespace zr

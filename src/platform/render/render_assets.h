// The named assets the renderer draws with, registered by the game's asset code and uploaded by
// the device layer on first use: 2D textures and cubemaps (materials name them), meshes
// (MeshRenderer::meshName), sizes of the offscreen targets cameras render into, and cubemap
// renders asked for from a point (reflections).
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/render/image.h"
#include "platform/render/mesh.h"

namespace zr {

enum class TextureWrap { Repeat, Clamp };

struct TextureSettings {
  TextureWrap wrap = TextureWrap::Repeat;
  bool mipmaps = true;
  bool smooth = true;  // linear filtering; off for pixel-exact lookups
};

struct RegisteredTexture {
  Image image;
  TextureSettings settings;
  uint64_t revision = 0;  // changes when the image is replaced
};

// Faces in GL order: +X, -X, +Y, -Y, +Z, -Z, each stored like any image (first row at the top):
// a side face shows what is seen looking along its axis with +Y up; CubemapFaceDirection gives
// the direction every texel stands for.
struct RegisteredCubemap {
  std::array<Image, 6> faces;
  uint64_t revision = 0;
};

// The world direction a cubemap texel samples: `uv` is 0..1 across the face, (0, 0) at the first
// pixel of its first row. Not normalised.
glm::vec3 CubemapFaceDirection(int face, glm::vec2 uv);
// View-projection that renders `face` of a cubemap from `eye` so that sampling with
// CubemapFaceDirection finds each world direction where the render put it.
glm::mat4 CubemapFaceViewProjection(int face, glm::vec3 eye, float nearClip, float farClip);

class TextureRegistry : public EngineService {
 public:
  explicit TextureRegistry(Engine&) {}

  // Replacing a name re-uploads it on its next use.
  void AddTexture(std::string name, Image image, TextureSettings settings = {});
  void AddCubemap(std::string name, std::array<Image, 6> faces);
  // The size of the offscreen colour target a camera's targetTexture names; a target with no size
  // set follows the screen's.
  void SetRenderTargetSize(std::string name, int width, int height);

  // For the device, once it uploads them: hands the pixels over, so no CPU copy stays behind. The
  // entry keeps its size, settings and revision; an empty image when there are no pixels to give.
  Image TakePixels(std::string_view name);
  std::array<Image, 6> TakeCubemapFaces(std::string_view name);

  const RegisteredTexture* FindTexture(std::string_view name) const;
  const RegisteredCubemap* FindCubemap(std::string_view name) const;
  // Everything registered, for the device to upload ahead of its first use.
  const std::map<std::string, RegisteredTexture, std::less<>>& textures() const { return textures_; }
  const std::map<std::string, RegisteredCubemap, std::less<>>& cubemaps() const { return cubemaps_; }
  // Changes whenever a texture or cubemap is added or replaced.
  uint64_t revision() const { return nextRevision_; }
  std::optional<glm::ivec2> RenderTargetSize(std::string_view name) const;

 private:
  uint64_t nextRevision_ = 1;
  std::map<std::string, RegisteredTexture, std::less<>> textures_;
  std::map<std::string, RegisteredCubemap, std::less<>> cubemaps_;
  std::map<std::string, glm::ivec2, std::less<>> targetSizes_;
};

// Meshes by name, for renderers that name their mesh instead of holding it.
class MeshRegistry : public EngineService {
 public:
  explicit MeshRegistry(Engine&) {}

  void Add(std::string name, std::shared_ptr<const Mesh> mesh);
  std::shared_ptr<const Mesh> Find(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>>& all() const { return meshes_; }

 private:
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
};

// One cubemap render: the faces of `cubemap` seen from `position`.
struct CubemapRender {
  std::string cubemap;
  glm::vec3 position{0.0f};
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  uint8_t faces = 0x3f;  // CubemapFace bits
  float nearClip = 0.3f;
  float farClip = 1000.0f;
};

// Cubemap renders waiting for the renderer, newest per cubemap; the renderer takes them when it
// draws. Headless, they simply stand.
class CubemapRenderQueue : public EngineService {
 public:
  explicit CubemapRenderQueue(Engine&) {}

  void Request(CubemapRender render);
  const std::vector<CubemapRender>& pending() const { return pending_; }
  // Swaps the waiting renders into `out` (cleared first), keeping both buffers' memory.
  void TakeInto(std::vector<CubemapRender>& out);

 private:
  std::vector<CubemapRender> pending_;
};

}  // namespace zr

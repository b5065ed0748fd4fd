// GPU copies of what the renderer draws with: programs, meshes cached by the Mesh they came
// from, named textures and cubemaps uploaded from the TextureRegistry on first use (taking their
// pixels, so the GPU holds the only copy), and the offscreen targets cameras render into. Needs
// the GL context current.
#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/image.h"
#include "platform/render/mesh.h"

namespace zr {

class MeshRegistry;
class TextureRegistry;

enum Uniform : int {
  kUModel, kUViewProj, kUNormalMatrix, kUCameraPos, kUAmbient, kULightCount, kULightPos, kULightColor, kUFog,
  kUColor, kUMainTex, kUMainST, kUEmission, kUSpecular, kUShininess, kUIntensity,
  kUDecalMask, kUDecalTex, kUDecalST, kUDecalColor, kUDecalPower, kUCube, kUHasCube,
  kUEnvSide, kUEnvTop, kUEnvEnabled, kUEnvTimer, kUReflect,
  kUTopColor, kUHorizonColor, kUBottomColor, kUInvViewProj,
  kUScreen, kUGlyphAtlasSize, kUSpriteAtlas, kUGlyphAtlas,
  kUniformCount
};

// Texture units the samplers are bound to.
enum TextureUnit : int { kUnitMain = 0, kUnitDecalMask, kUnitDecalTex, kUnitCube, kUnitEnvSide, kUnitEnvTop };

struct GlProgram {
  GLuint id = 0;
  std::array<GLint, kUniformCount> u{};

  // Compiles and links; false with the GL log in `error`.
  bool Build(const char* vertex, const char* fragment, const char* name, std::string* error);
  void Release();
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
  glm::vec3 lo{0.0f};  // bounds, mesh space
  glm::vec3 hi{0.0f};
  glm::vec3 center{0.0f};  // bounding sphere, mesh space
  float radius = 0.0f;
  std::weak_ptr<const Mesh> source;  // tells a reused address from the mesh uploaded
  uint64_t lastUsed = 0;
};

struct RenderTarget {
  GLuint fbo = 0;
  GLuint color = 0;
  GLuint depth = 0;
  glm::ivec2 size{0};
};

struct CubeTarget {
  GLuint fbo = 0;
  GLuint cube = 0;
  GLuint depth = 0;
  int size = 0;
  uint8_t drawn = 0;  // faces with a picture in them
  int nextFace = 0;
};

class GlResources {
 public:
  static constexpr int kCubeTargetSize = 256;

  GlResources() = default;
  ~GlResources() = default;
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  bool Init(std::string* error);
  void Release();

  // Uploaded the first time it is seen, again when its address now holds another mesh. Null
  // for a mesh that cannot be drawn (logged once).
  const GpuMesh* Mesh(const std::shared_ptr<const zr::Mesh>& mesh, uint64_t frame);
  // Frees meshes whose source is gone.
  void SweepMeshes(uint64_t frame);

  // A named 2D texture: a camera's offscreen target, else a registered image; white when
  // there is none (logged once).
  GLuint Texture(std::string_view name, TextureRegistry* registry);
  // A named cubemap: a rendered one, else a registered one; a dim night sky when there is none.
  GLuint Cubemap(std::string_view name, TextureRegistry* registry);
  GLuint white() const { return white_; }

  // Rows top to bottom become bottom to top, in place: images store their first row at the top,
  // textures at the bottom.
  static void FlipRows(Image& image);

  // Uploads the registered textures and cubemaps not on the GPU yet and, given `meshes`, the
  // registered meshes, one at a time until `deadline`; the rest wait for the next call or their
  // first use. Time the frame has to spare, so a scene's first frames find their assets there.
  void UploadAhead(TextureRegistry* textures, const MeshRegistry* meshes, uint64_t frame,
                   std::chrono::steady_clock::time_point deadline);

  RenderTarget& Target(const std::string& name, glm::ivec2 size);
  CubeTarget& CubeTargetFor(const std::string& name);

 private:
  struct Uploaded {
    GLuint id = 0;
    uint64_t revision = 0;
  };
  bool Warned(std::vector<std::string>& list, std::string_view name);

  uint64_t aheadRevision_ = 0;  // the texture registry's revision once everything in it was up
  GLuint white_ = 0;
  GLuint defaultCube_ = 0;
  std::unordered_map<const zr::Mesh*, GpuMesh> meshes_;
  std::map<std::string, Uploaded, std::less<>> textures_;
  std::map<std::string, Uploaded, std::less<>> cubemaps_;
  std::map<std::string, RenderTarget, std::less<>> targets_;
  std::map<std::string, CubeTarget, std::less<>> cubeTargets_;
  std::vector<std::string> warnedTextures_;
  std::vector<std::string> warnedCubemaps_;
  std::vector<std::string> warnedMeshes_;
};

}  // namespace zr

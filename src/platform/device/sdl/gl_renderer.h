// The OpenGL ES 3.0 renderer: every enabled camera's view of the loaded scenes (meshes with
// their materials' shaders, up to four lights, sky, fog, offscreen and cubemap targets), then the
// widgets on top. Reads the scene only; needs the GL context current.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/render_assets.h"
#include "platform/device/sdl/gl_resources.h"
#include "platform/device/sdl/gl_widget_pass.h"
#include "platform/render/camera.h"

namespace zr {

class Engine;
class Light;
class Material;
class MeshRenderer;
class RenderSettings;
class TextureRegistry;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Programs, default textures and the font; false with the failing step in `error`.
  bool Init(std::string* error);
  // Draws the frame into the default framebuffer, `drawable` pixels big.
  void Render(Engine& engine, glm::ivec2 drawable);
  void Release();

 private:
  enum class Pass { Opaque, Sky, Transparent, Additive };  // drawn in this order
  enum class Program { Lit, Unlit, CarBody, Sky, Skybox };  // Skybox: Sky drawn full screen
  struct Drawn {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::mat3 normal;
    glm::vec3 center;  // world bounding sphere
    float radius;
    bool mirrored;  // a negative scale: its faces wind the other way round
  };
  struct Item {
    const Drawn* drawn;
    const Material* material;
    Program program;
    Pass pass;
    float distance;
  };
  struct View {
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f};
    glm::ivec2 size{1};
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    glm::vec4 clearColor{0.0f};
    bool capture = false;  // a cubemap face: leave out what the eye sits inside
    bool clockwise = true;  // front faces show clockwise (see FrontFacesClockwise)
  };

  void Gather(Engine& engine);
  void RenderCubemap(const std::string& name, glm::vec3 eye, glm::vec4 clearColor, CameraClearFlags clear,
                     float nearClip, float farClip, uint8_t faces);
  void DrawView(const View& view);
  glm::ivec2 TargetSize(const Camera& camera, glm::ivec2 drawable) const;
  void DrawSkybox(const View& view, const Material& sky);
  void UseProgram(Program program, const View& view);
  void BindMaterial(Program program, const Material& m);
  GLuint CubeFor(const std::string& name);
  GlProgram& ProgramFor(Program p) { return programs_[static_cast<size_t>(p)]; }
  Program Classify(const Material& m, Pass& pass);

  GlResources resources_;
  GlProgram programs_[5];
  GLuint emptyVao_ = 0;  // the skybox's triangle needs no vertex data
  GlWidgetPass widgets_;
  uint64_t frame_ = 0;

  // This frame's scene, gathered once and kept between frames for their memory.
  std::vector<const Camera*> cameras_;
  std::vector<const Light*> lights_;
  std::vector<Drawn> drawn_;
  std::vector<Item> items_;
  std::vector<CubemapRender> requests_;
  const std::string* capturing_ = nullptr;  // the cubemap whose faces are being drawn
  const RenderSettings* settings_ = nullptr;
  TextureRegistry* textures_ = nullptr;
  const MeshRegistry* meshes_ = nullptr;
  std::vector<std::string> warnedShaders_;
  std::vector<std::string> warnedMeshes_;

  // Per view: lights chosen for it and the fog colour.
  int lightCount_ = 0;
  glm::vec4 lightPos_[4]{};
  glm::vec4 lightColor_[4]{};
  glm::vec4 fog_{0.0f};
  uint64_t viewSerial_ = 0;
  uint64_t programView_[5]{};  // the view each program's view uniforms were last set for
};

}  // namespace zr

// The widget pass: every live UICanvas tree over the 3D views, sprites and glyphs in one draw
// from the sprite atlas and the label font's distance-field atlas.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/device/font_atlas.h"
#include "platform/device/sdl/gl_resources.h"
#include "platform/device/ui_geometry.h"

namespace zr {

class Engine;

class GlWidgetPass {
 public:
  // The program and buffers, and the font baked; a font that cannot be read only hides labels.
  bool Init(std::string* error);
  void Release();
  void Draw(Engine& engine, glm::ivec2 drawable);

 private:
  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  GLuint spriteTexture_ = 0;
  uint64_t spriteRevision_ = 0;
  GLuint glyphTexture_ = 0;
  uint64_t glyphRevision_ = 0;
  glm::ivec2 glyphSize_{1};
  FontAtlas font_;
  UiMeshBuilder builder_;
  UiMesh mesh_;
};

}  // namespace zr

/*
 * Draws the user interface over the finished 3D picture with a single indexed draw call. Init
 * makes the program, buffers and textures and loads the font; after that, each Draw packs the
 * sprite atlas, has the builder fill mesh_, uploads an atlas whose revision has changed, and
 * streams the mesh to the GPU. The revision numbers link the CPU atlases to their textures, so an
 * unchanged atlas costs no upload. All of it needs the GL context to be current, Release included.
 */
#include "platform/device/sdl/gl_widget_pass.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/sdl/baked_font.h"
#include "platform/device/sdl/gl_shaders.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/ui_system.h"

namespace zr {

bool GlWidgetPass::Init(std::string* error) {
  if (!program_.Build(gl_shaders::kUiVertex, gl_shaders::kUiFragment, "widget", error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this index buffer binding, so Draw gets it back by binding vao_
  // alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: the four colour bytes reach the shader as 0..1, 255 becoming 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, text)));
  glBindVertexArray(0);
  glGenTextures(1, &spriteTexture_);
  glGenTextures(1, &glyphTexture_);

  std::string fontError;
  if (!font_.Load(FontPaths::Default(), &fontError, BakedFontAtlas())) Log::Error("labels will not show: ", fontError);
  return true;
}

void GlWidgetPass::Release() {
  program_.Release();
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &spriteTexture_);
  glDeleteTextures(1, &glyphTexture_);
  // GL ignores the name 0 on deletion, so a repeated Release finds nothing of these left to
  // delete.
  vao_ = vbo_ = ibo_ = spriteTexture_ = glyphTexture_ = 0;
}

void GlWidgetPass::Draw(Engine& engine, glm::ivec2 drawable) {
  UiSystem* ui = engine.TryGet<UiSystem>();
  if (!ui) return;
  SpriteAtlas& sprites = engine.Get<SpriteAtlas>();
  sprites.Pack();
  builder_.Build(engine, sprites, font_.loaded() ? &font_ : nullptr, mesh_);
  if (mesh_.indices.empty()) return;

  // Read after both Pack and Build, so a change that either makes to the atlas reaches the GPU
  // before this frame is drawn.
  if (spriteRevision_ != sprites.revision()) {
    spriteRevision_ = sprites.revision();
    // The GPU keeps the only copy; texture coordinates run bottom-up.
    Image img = sprites.TakePixels();
    GlResources::FlipRows(img);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (font_.loaded() && glyphRevision_ != font_.revision()) {
    glyphRevision_ = font_.revision();
    glyphSize_ = {font_.width(), font_.height()};
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    // Glyph rows are one byte a texel. With GL's default alignment of 4, a 510 wide atlas would be
    // read as 512 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphSize_.x, glyphSize_.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that an opaque target stays opaque: half-transparent over 1
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id);
  const glm::vec2 screen = ui->screenSize();
  glUniform2f(program_.u[kUScreen], screen.x, screen.y);
  // The shader divides by this size, so it is held to at least 1.
  glUniform2f(program_.u[kUGlyphAtlasSize], static_cast<float>(std::max(glyphSize_.x, 1)),
              static_cast<float>(std::max(glyphSize_.y, 1)));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture_);

  glBindVertexArray(vao_);
  // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array and has
  // to be set again before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices.size() * sizeof(UiVertex)),
               mesh_.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.indices.size() * sizeof(uint32_t)),
               mesh_.indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh_.indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Clearing the depth buffer obeys this mask too, so it must not stay off for the next frame. The
  // depth test itself is left disabled.
  glDepthMask(GL_TRUE);
}

}  // namespace zr

#include "platform/render/render_assets.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"

namespace zr {

glm::vec3 CubemapFaceDirection(int face, glm::vec2 uv) {
  // GL's face table: s = (sc / |ma| + 1) / 2, t likewise, t counting from the first row.
  const float sc = 2.0f * uv.x - 1.0f;
  const float tc = 2.0f * uv.y - 1.0f;
  switch (face) {
    case 0: return {1.0f, -tc, -sc};
    case 1: return {-1.0f, -tc, sc};
    case 2: return {sc, 1.0f, tc};
    case 3: return {sc, -1.0f, -tc};
    case 4: return {sc, -tc, 1.0f};
    default: return {-sc, -tc, -1.0f};
  }
}

glm::mat4 CubemapFaceViewProjection(int face, glm::vec3 eye, float nearClip, float farClip) {
  // Rows give (sc, tc, ma) of a direction, so x/w and y/w land on the texel the sampler reads and
  // the first row of the face is drawn at the bottom of the target, where the GPU stores it.
  glm::mat3 rows(1.0f);
  switch (face) {
    case 0: rows = {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}}; break;
    case 1: rows = {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}}; break;
    case 2: rows = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}; break;
    case 3: rows = {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}; break;
    case 4: rows = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}; break;
    default: rows = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}; break;
  }
  // glm's constructors take columns; these were written as rows.
  const glm::mat4 view = glm::mat4(glm::transpose(rows)) * glm::translate(glm::mat4(1.0f), -eye);
  const float nearZ = std::max(nearClip, 1e-3f);
  const float farZ = std::max(farClip, nearZ * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, nearZ, farZ) * view;
}

// ---------------------------------------------------------------- textures

void TextureRegistry::AddTexture(std::string name, Image image, TextureSettings settings) {
  if (!image.valid()) {
    Log::Warn("texture '", name, "': ", image.width, "x", image.height, " image has no pixels; ignored");
    return;
  }
  RegisteredTexture& t = textures_[std::move(name)];
  t.image = std::move(image);
  t.settings = settings;
  t.revision = nextRevision_++;
}

void TextureRegistry::AddCubemap(std::string name, std::array<Image, 6> faces) {
  const int size = faces[0].width;
  for (const Image& f : faces) {
    if (!f.valid() || f.width != size || f.height != size) {
      Log::Warn("cubemap '", name, "': faces must be square images of one size; ignored");
      return;
    }
  }
  RegisteredCubemap& c = cubemaps_[std::move(name)];
  c.faces = std::move(faces);
  c.revision = nextRevision_++;
}

void TextureRegistry::SetRenderTargetSize(std::string name, int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warn("render target '", name, "': ignoring size ", width, "x", height);
    return;
  }
  targetSizes_[std::move(name)] = {width, height};
}

namespace {

// The pixels leave; the size stays, so the entry still says what it was.
Image TakeFrom(Image& image) {
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.swap(image.pixels);
  return out;
}

}  // namespace

Image TextureRegistry::TakePixels(std::string_view name) {
  auto it = textures_.find(name);
  return it == textures_.end() ? Image{} : TakeFrom(it->second.image);
}

std::array<Image, 6> TextureRegistry::TakeCubemapFaces(std::string_view name) {
  std::array<Image, 6> out;
  auto it = cubemaps_.find(name);
  if (it == cubemaps_.end()) return out;
  for (size_t f = 0; f < out.size(); ++f) out[f] = TakeFrom(it->second.faces[f]);
  return out;
}

const RegisteredTexture* TextureRegistry::FindTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second;
}

const RegisteredCubemap* TextureRegistry::FindCubemap(std::string_view name) const {
  auto it = cubemaps_.find(name);
  return it == cubemaps_.end() ? nullptr : &it->second;
}

std::optional<glm::ivec2> TextureRegistry::RenderTargetSize(std::string_view name) const {
  auto it = targetSizes_.find(name);
  if (it == targetSizes_.end()) return std::nullopt;
  return it->second;
}

// ---------------------------------------------------------------- meshes

void MeshRegistry::Add(std::string name, std::shared_ptr<const Mesh> mesh) {
  meshes_[std::move(name)] = std::move(mesh);
}

std::shared_ptr<const Mesh> MeshRegistry::Find(std::string_view name) const {
  auto it = meshes_.find(name);
  return it == meshes_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- cubemap renders

void CubemapRenderQueue::Request(CubemapRender render) {
  for (CubemapRender& r : pending_) {
    if (r.cubemap != render.cubemap) continue;
    // The newest wins, but a face asked for earlier still wants drawing.
    render.faces |= r.faces;
    r = std::move(render);
    return;
  }
  pending_.push_back(std::move(render));
}

void CubemapRenderQueue::TakeInto(std::vector<CubemapRender>& out) {
  out.clear();
  out.swap(pending_);
}

}  // namespace zr

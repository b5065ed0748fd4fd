/*
 * Turns shader sources, images and meshes into GL objects and hands out cached ones afterwards. A
 * lookup by name tries the offscreen targets first, then the registry, and uploads again only when
 * the registered revision differs from the one last uploaded; meshes are looked up by address
 * instead. UploadAhead fills the same caches through the same Texture, Cubemap and Mesh calls, so
 * an asset it did not reach is uploaded on first use. Init has to run before the lookups, because
 * the fallback texture and cubemap they return are made there. Upload and target functions change
 * GL bindings and mostly leave them changed, so callers bind what they need afterwards.
 */
#include "platform/device/sdl/gl_resources.h"

#include <algorithm>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/log.h"
#include "platform/render/render_assets.h"

namespace zr {
namespace {

// Indexed by the Uniform enum: entry i must name the uniform of enum value i, so the two lists
// change together. A missing name would leave a null pointer at the end, and a swapped pair would
// send values to the wrong uniform without any error.
constexpr const char* kUniformNames[kUniformCount] = {
    "u_model", "u_viewProj", "u_normalMatrix", "u_cameraPos", "u_ambient", "u_lightCount", "u_lightPos",
    "u_lightColor", "u_fog", "u_color", "u_mainTex", "u_mainST", "u_emission", "u_specular", "u_shininess",
    "u_intensity", "u_decalMask", "u_decalTex", "u_decalST", "u_decalColor", "u_decalPower", "u_cube", "u_hasCube",
    "u_envSide", "u_envTop", "u_envEnabled", "u_envTimer", "u_reflect", "u_topColor", "u_horizonColor",
    "u_bottomColor", "u_invViewProj", "u_screen", "u_glyphAtlasSize", "u_spriteAtlas", "u_glyphAtlas",
};

// One interleaved vertex as it lies in the vertex buffer. Mesh() describes these fields to GL as
// attributes 0, 1 and 2, so a change here needs the matching pointer calls and shader inputs.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Returns a shader the caller must delete, or 0 after writing the GL log to `error` and deleting
// the failed shader itself.
GLuint Compile(GLenum type, const char* source, const char* name, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("compiling the ") + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                        " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Levels 1 and down of `level0`'s mipmap chain, made on the CPU (see HalfSize).
void UploadMipChain(GLenum target, const Image& level0) {
  // Level 0 must already be uploaded by the caller. Each level is made from the one before it, and
  // the loop stops after the 1x1 level, which a mipmapped texture needs to be complete, or as soon
  // as HalfSize gives no valid image.
  Image level = HalfSize(level0);
  for (GLint i = 1; level.valid(); ++i) {
    glTexImage2D(target, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.pixels.data());
    if (level.width == 1 && level.height == 1) break;
    level = HalfSize(level);
  }
}

// Takes the pixels; what is left of `image` afterwards is upside down.
void Upload2D(GLuint id, Image& image, const TextureSettings& settings) {
  // Flipping comes before the mip chain is made, so every level is the same way up as level 0.
  glBindTexture(GL_TEXTURE_2D, id);
  // Images store their top row first; texture coordinate 0 is the bottom row.
  GlResources::FlipRows(image);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  if (settings.mipmaps) UploadMipChain(GL_TEXTURE_2D, image);
  const GLint wrap = settings.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = settings.smooth ? GL_LINEAR : GL_NEAREST;
  GLint min = mag;
  // A mipmap filter is chosen only when the chain was uploaded; with level 0 alone the texture
  // would be incomplete and would not sample its image.
  if (settings.mipmaps) min = settings.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

// All six faces must be valid, square and of one size, or the cubemap is incomplete. Unlike
// Upload2D this does not flip the rows, since GL's cube face coordinates already start at the top
// row. The filter always uses mipmaps, so each face gets its own chain.
void UploadCube(GLuint id, const std::array<Image, 6>& faces) {
  glBindTexture(GL_TEXTURE_CUBE_MAP, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int f = 0; f < 6; ++f) {
    const GLenum face = static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f);
    const Image& image = faces[static_cast<size_t>(f)];
    glTexImage2D(face, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    UploadMipChain(face, image);
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

// The reflection a glossy surface shows before any cubemap is given: a night sky over dark ground.
std::array<Image, 6> NightCube() {
  constexpr int kSize = 16;
  std::array<Image, 6> faces;
  for (int f = 0; f < 6; ++f) {
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Samples at pixel centres: x = 0 gives 0.5 / 16 = 0.03125 across the face, x = 15 gives
        // 0.96875.
        const glm::vec3 d = glm::normalize(CubemapFaceDirection(f, {(x + 0.5f) / kSize, (y + 0.5f) / kSize}));
        const glm::vec3 sky =
            glm::mix(glm::vec3(0.42f, 0.2f, 0.5f), glm::vec3(0.05f, 0.05f, 0.2f), std::max(d.y, 0.0f));
        // The ground darkens three times as fast as the sky does: it reaches its darkest at d.y =
        // -1/3 and stays there, while the sky reaches its zenith colour only at d.y = 1.
        const glm::vec3 ground = glm::mix(glm::vec3(0.2f, 0.12f, 0.25f), glm::vec3(0.04f), std::min(-d.y * 3.0f, 1.0f));
        const glm::vec3 c = d.y >= 0.0f ? sky : ground;
        // The conversion to bytes truncates: a red of 0.42 is 107.1 and is stored as 107.
        img.Set(x, y, glm::u8vec4(glm::vec4(c, 1.0f) * 255.0f));
      }
    faces[static_cast<size_t>(f)] = std::move(img);
  }
  return faces;
}

}  // namespace

// A failure at any step leaves no shader or program object behind. On success the new program
// stays the current one.
bool GlProgram::Build(const char* vertex, const char* fragment, const char* name, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // GL only marks an attached shader for deletion, so both live until the program goes and need no
  // tracking here.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    if (error) *error = std::string("linking the ") + name + " program: " + log;
    Release();
    return false;
  }
  // A uniform the linked program does not use gets location -1. GL ignores a glUniform call on -1,
  // so one list of names serves all programs.
  for (int i = 0; i < kUniformCount; ++i) u[static_cast<size_t>(i)] = glGetUniformLocation(id, kUniformNames[i]);
  // Samplers stay on fixed units.
  glUseProgram(id);
  // Samplers start out on unit 0, so without this they would all read the same texture. The last
  // two reuse units 0 and 1, which kUnitMain and kUnitDecalMask also name, so code switching
  // between such programs has to bind its own textures again.
  const std::pair<Uniform, int> samplers[] = {{kUMainTex, kUnitMain},     {kUDecalMask, kUnitDecalMask},
                                              {kUDecalTex, kUnitDecalTex}, {kUCube, kUnitCube},
                                              {kUEnvSide, kUnitEnvSide},   {kUEnvTop, kUnitEnvTop},
                                              {kUSpriteAtlas, 0},          {kUGlyphAtlas, 1}};
  for (auto [uniform, unit] : samplers)
    if (u[uniform] >= 0) glUniform1i(u[uniform], unit);
  return true;
}

void GlProgram::Release() {
  if (id) glDeleteProgram(id);
  // A cleared id makes a second Release do nothing.
  id = 0;
}

void GlResources::FlipRows(Image& image) {
  if (!image.valid()) return;
  const size_t stride = static_cast<size_t>(image.width) * 4;
  uint8_t* rows = image.pixels.data();
  // Swaps from both ends inwards; with 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays. The
  // stride assumes four bytes per pixel and no padding.
  for (int y = 0, other = image.height - 1; y < other; ++y, --other)
    std::swap_ranges(rows + stride * static_cast<size_t>(y), rows + stride * static_cast<size_t>(y + 1),
                     rows + stride * static_cast<size_t>(other));
}

// Makes the two fallbacks: a white texel, which leaves a colour multiplied by it unchanged, and
// the night cubemap.
bool GlResources::Init(std::string*) {
  glGenTextures(1, &white_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &defaultCube_);
  UploadCube(defaultCube_, NightCube());
  return true;
}

// Entries for undrawable meshes hold zeros for their GL names, which the glDelete calls ignore.
// Pointers and texture ids handed out earlier are dead after this.
void GlResources::Release() {
  for (auto& [mesh, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  for (auto& [name, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [name, t] : cubemaps_) glDeleteTextures(1, &t.id);
  textures_.clear();
  cubemaps_.clear();
  for (auto& [name, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  targets_.clear();
  for (auto& [name, t] : cubeTargets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.cube);
    glDeleteRenderbuffers(1, &t.depth);
  }
  cubeTargets_.clear();
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &defaultCube_);
  white_ = defaultCube_ = 0;
}

// Tests and records in one call: the first call for a name returns false and adds it, later ones
// return true. Callers therefore log only when it returns false.
bool GlResources::Warned(std::vector<std::string>& list, std::string_view name) {
  if (std::find(list.begin(), list.end(), name) != list.end()) return true;
  list.emplace_back(name);
  return false;
}

// The pointer returned stays good while other meshes are added, because unordered_map does not
// move its elements. It ends when this entry is erased here, by SweepMeshes or by Release.
const GpuMesh* GlResources::Mesh(const std::shared_ptr<const zr::Mesh>& mesh, uint64_t frame) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    // The address alone proves nothing: once a mesh is freed, a new one can be allocated at the
    // same place. The weak pointer then locks to null, which differs from `mesh`, and the old
    // buffers are replaced.
    if (it->second.source.lock() == mesh) {
      it->second.lastUsed = frame;
      // A zero count marks a mesh already found undrawable, so it is turned away without checking
      // its data again.
      return it->second.indexCount > 0 ? &it->second : nullptr;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
  }

  const zr::Mesh& m = *mesh;
  GpuMesh g;
  g.source = mesh;
  g.lastUsed = frame;
  const size_t n = m.positions.size();
  // Works on a copy, since a mesh without indices gets 0, 1, 2 and so on, each three positions in
  // turn forming a triangle.
  std::vector<uint32_t> indices = m.indices;
  if (indices.empty())
    for (uint32_t i = 0; i < n; ++i) indices.push_back(i);
  const bool inRange = std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < n; });
  // An index equal to n is already out of range: with 4 positions only 0 to 3 are allowed. This
  // check must come before the normals below, which use the indices to reach into the arrays.
  if (n == 0 || indices.size() % 3 != 0 || !inRange) {
    if (!Warned(warnedMeshes_, m.name))
      Log::Warn("mesh '", m.name, "': ", n, " positions, ", indices.size(), " indices ",
                inRange ? "(not whole triangles)" : "(some out of range)", "; not drawn");
    // Caches the failure with no buffers and a zero index count, so later frames take the short
    // way out above.
    meshes_.emplace(mesh.get(), g);
    return nullptr;
  }

  std::vector<MeshVertex> vertices(n);
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < n; ++i) {
    vertices[i].position = m.positions[i];
    // Texture coordinates count only when there is exactly one per position; otherwise every
    // vertex gets (0, 0).
    vertices[i].uv = m.uvs.size() == n ? m.uvs[i] : glm::vec2(0.0f);
    lo = glm::min(lo, m.positions[i]);
    hi = glm::max(hi, m.positions[i]);
  }
  if (m.normals.size() == n) {
    for (size_t i = 0; i < n; ++i) vertices[i].normal = m.normals[i];
  } else {
    // Smooth normals from the faces, weighted by their area.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const glm::vec3 a = m.positions[indices[t]], b = m.positions[indices[t + 1]], c = m.positions[indices[t + 2]];
      // The cross product is twice the triangle's area long, so adding it unnormalised does the
      // weighting: areas 1 and 3 pull with lengths 2 and 6. Its direction follows the winding
      // order.
      const glm::vec3 face = glm::cross(b - a, c - a);
      for (size_t k = 0; k < 3; ++k) vertices[indices[t + k]].normal += face;
    }
    for (MeshVertex& v : vertices) {
      const float len = glm::length(v.normal);
      // A vertex in no triangle, or whose faces cancel out, has a zero sum; it gets an upward
      // normal instead of a division by zero.
      v.normal = len > 0.0f ? v.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
  }
  g.lo = lo;
  g.hi = hi;
  g.center = (lo + hi) * 0.5f;
  // Measures to the farthest vertex rather than the box corner, which can be tighter: for points
  // one unit out along each axis, both ways, the radius is 1, while the corner lies 1.73 away.
  for (const glm::vec3& p : m.positions) g.radius = std::max(g.radius, glm::length(p - g.center));

  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  // The vertex array records the index buffer binding and the attribute pointers set while it is
  // bound, so drawing needs only the vertex array.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Unbound first, so that a later index buffer binding elsewhere cannot replace the one recorded
  // in this mesh.
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(indices.size());
  return &meshes_.emplace(mesh.get(), g).first->second;
}

void GlResources::SweepMeshes(uint64_t frame) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    GpuMesh& g = it->second;
    // Also drops live meshes that went unused: one last used in frame 100 is kept through frame
    // 699 and freed in 700. Mesh() uploads it again if it is asked for later.
    if (!g.source.expired() && g.lastUsed + 600 > frame) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    it = meshes_.erase(it);
  }
}

GLuint GlResources::Texture(std::string_view name, TextureRegistry* registry) {
  if (name.empty()) return white_;
  // An offscreen target hides a registered image of the same name.
  if (auto t = targets_.find(name); t != targets_.end()) return t->second.color;
  const RegisteredTexture* source = registry ? registry->FindTexture(name) : nullptr;
  if (!source) {
    if (!Warned(warnedTextures_, name)) Log::Warn("texture '", name, "' is not registered; drawing white");
    return white_;
  }
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), Uploaded{}).first;
  if (!it->second.id) glGenTextures(1, &it->second.id);
  // A new entry starts at revision 0, so the first upload relies on registered revisions not being
  // 0.
  if (it->second.revision != source->revision) {
    // Recorded before the pixels are taken, so when there are none left the attempt is not
    // repeated until the revision changes.
    it->second.revision = source->revision;
    Image pixels = registry->TakePixels(name);
    if (pixels.valid()) {
      Upload2D(it->second.id, pixels, source->settings);
    } else if (!Warned(warnedTextures_, name)) {
      Log::Warn("texture '", name, "' has no pixels left to upload; drawing white");
    }
  }
  return it->second.id;
}

GLuint GlResources::Cubemap(std::string_view name, TextureRegistry* registry) {
  if (name.empty()) return defaultCube_;
  if (auto t = cubeTargets_.find(name); t != cubeTargets_.end()) return t->second.cube;
  const RegisteredCubemap* source = registry ? registry->FindCubemap(name) : nullptr;
  if (!source) {
    if (!Warned(warnedCubemaps_, name)) Log::Warn("cubemap '", name, "' is neither registered nor rendered yet");
    return defaultCube_;
  }
  auto it = cubemaps_.find(name);
  if (it == cubemaps_.end()) it = cubemaps_.emplace(std::string(name), Uploaded{}).first;
  if (!it->second.id) glGenTextures(1, &it->second.id);
  if (it->second.revision != source->revision) {
    it->second.revision = source->revision;
    const std::array<Image, 6> faces = registry->TakeCubemapFaces(name);
    // All six or nothing: a single invalid face skips the upload, as a cubemap lacking one would
    // be incomplete.
    if (std::all_of(faces.begin(), faces.end(), [](const Image& f) { return f.valid(); })) {
      UploadCube(it->second.id, faces);
    } else if (!Warned(warnedCubemaps_, name)) {
      Log::Warn("cubemap '", name, "' has no pixels left to upload");
    }
  }
  return it->second.id;
}

void GlResources::UploadAhead(TextureRegistry* textures, const MeshRegistry* meshes, uint64_t frame,
                              std::chrono::steady_clock::time_point deadline) {
  // Asked before each upload, not during it, so a single large one can run past the deadline. With
  // the deadline already passed nothing is uploaded.
  auto late = [&] { return std::chrono::steady_clock::now() >= deadline; };
  if (textures && aheadRevision_ != textures->revision()) {
    // Read before the pass and stored only after a complete one. If the registry's revision moves
    // on meanwhile, the two still differ and the next call goes through the lists again.
    const uint64_t revision = textures->revision();
    bool uploaded = false;
    bool done = true;
    for (const auto& [name, t] : textures->textures()) {
      auto it = textures_.find(name);
      if (it != textures_.end() && it->second.revision == t.revision) continue;
      if (late()) {
        done = false;
        break;
      }
      Texture(name, textures);
      uploaded = true;
    }
    for (const auto& [name, c] : textures->cubemaps()) {
      // Running out of time among the textures leaves the cubemaps, and further down the meshes,
      // for a later call.
      if (!done) break;
      auto it = cubemaps_.find(name);
      if (it != cubemaps_.end() && it->second.revision == c.revision) continue;
      if (late()) {
        done = false;
        break;
      }
      Cubemap(name, textures);
      uploaded = true;
    }
#if defined(__GLIBC__)
    // The pixels just handed to the GPU were freed on the heaps of the threads that painted them;
    // give those pages back rather than keep both copies resident.
    if (uploaded) malloc_trim(0);
#endif
    if (!done) return;
    aheadRevision_ = revision;
  }
  if (!meshes) return;
  for (const auto& [name, mesh] : meshes->all()) {
    auto it = meshes_.find(mesh.get());
    // An undrawable mesh is in the cache too, with its source set, so it is passed over here as
    // well.
    if (it != meshes_.end() && it->second.source.lock() == mesh) continue;
    if (late()) return;
    Mesh(mesh, frame);
  }
}

RenderTarget& GlResources::Target(const std::string& name, glm::ivec2 size) {
  RenderTarget& t = targets_[name];
  // At least 1x1, since a framebuffer with a zero-sized attachment is incomplete.
  size = glm::max(size, glm::ivec2(1));
  if (t.fbo && t.size == size) return t;
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  // On a resize only the storage is replaced: the GL names stay, so a colour texture id given out
  // before still refers to this target, but its old picture is lost.
  t.size = size;
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("render target '", name, "' (", size.x, "x", size.y, ") is incomplete");
  // Setting up ends with the default framebuffer bound, while the early return above leaves the
  // binding alone. Either way the caller has to bind `fbo` before drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return t;
}

// Creates the storage once at a fixed size but attaches nothing: whoever draws a face must attach
// that face and the depth buffer to `fbo`. From the first call on, Cubemap() returns this cube for
// the name, ahead of a registered one.
CubeTarget& GlResources::CubeTargetFor(const std::string& name) {
  CubeTarget& t = cubeTargets_[name];
  if (t.fbo) return t;
  t.size = kCubeTargetSize;
  glGenFramebuffers(1, &t.fbo);
  glGenTextures(1, &t.cube);
  glGenRenderbuffers(1, &t.depth);
  glBindTexture(GL_TEXTURE_CUBE_MAP, t.cube);
  for (int f = 0; f < 6; ++f)
    glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_RGBA8, t.size, t.size, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists here, so the filter must not ask for mipmaps.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.size, t.size);
  return t;
}

}  // namespace zr

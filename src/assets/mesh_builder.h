// Builds the procedural meshes: vertices with normals and uvs, flat quads and boxes, smooth grid
// patches, revolved shapes, and merging one builder into another under a transform.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace zr::meshgen {

// A region of a texture atlas, uv (0, 0) bottom-left.
struct UvRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{1.0f};
  glm::vec2 At(glm::vec2 t) const { return min + (max - min) * t; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  // The same rect pulled in by `texels` of a `size`-pixel texture, so filtering stays inside.
  UvRect Inset(float texels, glm::vec2 size) const {
    const glm::vec2 d = texels / size;
    return {min + d, max - d};
  }
};

// A point of a uv rect given in pixels of a `w` × `h` texture, rows from the bottom.
inline UvRect PixelRect(float x0, float y0, float x1, float y1, float w, float h) {
  return {{x0 / w, y0 / h}, {x1 / w, y1 / h}};
}

class MeshBuilder {
 public:
  uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Two triangles a-b-c, a-c-d, wound so their face agrees with the vertices' normals.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

  // A flat quad through four corners (in order around it) facing along its winding's normal
  // (flipped toward `facing` when given), uvs across `uv`.
  void FlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const UvRect& uv,
                glm::vec3 facing = glm::vec3(0.0f));
  // A flat polygon (convex, in order) as a fan, every vertex at `uv`'s centre scaled by position.
  void FlatPolygon(const std::vector<glm::vec3>& points, glm::vec3 normal,
                   const std::function<glm::vec2(glm::vec3)>& uvOf);
  // An axis-aligned box, every face mapped over `uv` (or over `sideUv` for the four sides when
  // given); `skipBottom` leaves out the face no one sees.
  void Box(glm::vec3 center, glm::vec3 half, const UvRect& uv, bool skipBottom = false);
  void Box(glm::vec3 center, glm::vec3 half, const UvRect& topUv, const UvRect& sideUv, bool skipBottom);
  // A box between two points (a beam or post) of square section `thickness`.
  void Beam(glm::vec3 from, glm::vec3 to, float thickness, const UvRect& uv);
  // A smooth patch over a grid of points (rows × cols, row-major), normals from the grid's
  // tangents, turned toward `outward(point)`.
  void Grid(const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& uvs, int rows, int cols,
            const std::function<glm::vec3(glm::vec3)>& outward);
  // A surface of revolution about the x axis: profile points (x, radius), `segments` around,
  // smooth or faceted along the profile; uv u runs along the profile, v around.
  void Lathe(const std::vector<glm::vec2>& profile, int segments, const UvRect& uv, bool smooth);
  // A disc in the plane x = `x` facing ±x, uv mapped as a circle over `uv`.
  void Disc(float x, float radius, int segments, bool facingPlusX, const UvRect& uv);

  // Adds another builder's geometry moved by `transform` (normals by its rotation part).
  void Append(const MeshBuilder& other, const glm::mat4& transform = glm::mat4(1.0f));
  // Mirrors through the plane x = 0 and appends (winding reversed), with uvs remapped.
  void AppendMirrorX(const MeshBuilder& other, const std::function<glm::vec2(glm::vec2)>& uvMap);

  size_t vertexCount() const { return positions_.size(); }
  bool empty() const { return indices_.empty(); }
  std::shared_ptr<const Mesh> Build(std::string name) const;

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<uint32_t> indices_;
};

// Cuts `mesh` into `count` pieces by the z of each triangle's centre, in lengths of `length`
// from `z0` (the first and last piece also take what lies beyond), named "<name>_<index>".
std::vector<std::shared_ptr<const Mesh>> SplitAlongZ(const Mesh& mesh, float z0, float length, int count);

}  // namespace zr::meshgen

/*
 * Geometry is gathered into parallel position, normal and uv arrays plus one triangle index list,
 * which Build copies out as a mesh. The shape methods work out points and a facing direction, add
 * vertices through Vertex, and then form triangles whose winding is checked against that
 * direction, through Quad or in their own fan loops. Indices count from the start of the shared
 * arrays, so a shape that loops over its vertices notes the array size before adding them. The
 * append methods merge a second builder by shifting its indices, and SplitAlongZ works afterwards
 * on a finished mesh.
 */
#include "assets/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include "assets/math_constants.h"

namespace zr::meshgen {
namespace {

// Dividing by a near-zero length would give NaN or huge components, so such a vector yields the
// fallback, returned as it is.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
  const float len = glm::length(v);
  return len > 1e-8f ? v / len : fallback;
}

// Clamping rules out tiling by uv: a u of 1.25 becomes 1.0 instead of wrapping to 0.25.
glm::vec2 ClampUv(glm::vec2 uv) { return glm::clamp(uv, glm::vec2(0.0f), glm::vec2(1.0f)); }

}  // namespace

// Adds to all three arrays at once, so one index serves them all. The normal may have any length;
// a zero one becomes +y.
uint32_t MeshBuilder::Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  positions_.push_back(p);
  normals_.push_back(SafeNormalize(n, glm::vec3(0.0f, 1.0f, 0.0f)));
  uvs_.push_back(ClampUv(uv));
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // Each half wound to face its own vertices' normals (a twisted quad's halves may disagree);
  // halves with no area (a cone's tip, a pole) are left out.
  auto half = [&](uint32_t i, uint32_t j, uint32_t k) {
    // The cross product's length is twice the triangle's area and its direction is the winding's
    // normal. With i at the origin, j on +x and k on +y it points to +z, so vertex normals along
    // -z make the dot product negative and j and k swap.
    const glm::vec3 face = glm::cross(positions_[j] - positions_[i], positions_[k] - positions_[i]);
    if (glm::length(face) <= 1e-9f) return;
    if (glm::dot(face, normals_[i] + normals_[j] + normals_[k]) < 0.0f) std::swap(j, k);
    Triangle(i, j, k);
  };
  half(a, b, c);
  half(a, c, d);
}

void MeshBuilder::FlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const UvRect& uv, glm::vec3 facing) {
  // Summing both halves' cross products weights each by its area, so a bent quad gets an average
  // normal and one collapsed half doesn't spoil it.
  glm::vec3 n = SafeNormalize(glm::cross(b - a, c - a) + glm::cross(c - a, d - a), glm::vec3(0, 1, 0));
  // A zero `facing`, the default, keeps the normal given by the corner order.
  if (glm::dot(facing, facing) > 0.0f && glm::dot(n, facing) < 0.0f) n = -n;
  // The quad gets four vertices of its own, so its edges stay hard next to other faces. Quad then
  // winds the triangles to match n, even when n was flipped.
  const uint32_t i0 = Vertex(a, n, uv.At({0, 0}));
  const uint32_t i1 = Vertex(b, n, uv.At({1, 0}));
  const uint32_t i2 = Vertex(c, n, uv.At({1, 1}));
  const uint32_t i3 = Vertex(d, n, uv.At({0, 1}));
  Quad(i0, i1, i2, i3);
}

void MeshBuilder::FlatPolygon(const std::vector<glm::vec3>& points, glm::vec3 normal,
                              const std::function<glm::vec2(glm::vec3)>& uvOf) {
  if (points.size() < 3) return;
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : points) centre += p;
  centre /= static_cast<float>(points.size());
  const uint32_t c = Vertex(centre, normal, uvOf(centre));
  // Taken after the centre vertex is added, so rim point i is at first + i.
  const uint32_t first = static_cast<uint32_t>(positions_.size());
  for (const glm::vec3& p : points) Vertex(p, normal, uvOf(p));
  const uint32_t n = static_cast<uint32_t>(points.size());
  for (uint32_t i = 0; i < n; ++i) {
    // The modulo closes the fan: with five points, the last triangle joins point 4 to point 0.
    uint32_t a = first + i, b = first + (i + 1) % n;
    const glm::vec3 face = glm::cross(positions_[a] - centre, positions_[b] - centre);
    // Points may run either way round, since each triangle is turned to agree with `normal`.
    if (glm::dot(face, normal) < 0.0f) std::swap(a, b);
    if (glm::length(face) > 1e-10f) Triangle(c, a, b);
  }
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 half, const UvRect& uv, bool skipBottom) {
  Box(center, half, uv, uv, skipBottom);
}

void MeshBuilder::Box(glm::vec3 c, glm::vec3 h, const UvRect& topUv, const UvRect& sideUv, bool skipBottom) {
  // Half extents along each axis. Every face passes its outward direction, so the corner order
  // only settles how the picture lies: the top's corners wind toward -y and are flipped to +y. On
  // the four sides v rises with y.
  const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
  // +y, -y, +x, -x, +z, -z
  FlatQuad(c + y - x - z, c + y + x - z, c + y + x + z, c + y - x + z, topUv, {0, 1, 0});
  if (!skipBottom) FlatQuad(c - y - x - z, c - y + x - z, c - y + x + z, c - y - x + z, topUv, {0, -1, 0});
  FlatQuad(c + x - y - z, c + x - y + z, c + x + y + z, c + x + y - z, sideUv, {1, 0, 0});
  FlatQuad(c - x - y + z, c - x - y - z, c - x + y - z, c - x + y + z, sideUv, {-1, 0, 0});
  FlatQuad(c + z - x - y, c + z + x - y, c + z + x + y, c + z - x + y, sideUv, {0, 0, 1});
  FlatQuad(c - z + x - y, c - z - x - y, c - z - x + y, c - z + x + y, sideUv, {0, 0, -1});
}

void MeshBuilder::Beam(glm::vec3 from, glm::vec3 to, float thickness, const UvRect& uv) {
  const glm::vec3 axis = to - from;
  const float len = glm::length(axis);
  if (len < 1e-6f) return;
  const glm::vec3 d = axis / len;
  // The cross product with the y axis shrinks to nothing as the beam nears vertical, so x becomes
  // the reference there.
  const glm::vec3 ref = std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 s = glm::normalize(glm::cross(d, ref)) * (thickness * 0.5f);
  const glm::vec3 t = glm::normalize(glm::cross(s, d)) * (thickness * 0.5f);
  const glm::vec3 corners[4] = {s + t, -s + t, -s - t, s - t};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
    // The vector from the beam's axis to the middle of this side points outward. For corners s + t
    // and -s + t it is t.
    const glm::vec3 mid = (a + b) * 0.5f;
    FlatQuad(from + a, from + b, to + b, to + a, uv, mid);
  }
  FlatQuad(from + corners[0], from + corners[1], from + corners[2], from + corners[3], uv, -d);
  FlatQuad(to + corners[0], to + corners[1], to + corners[2], to + corners[3], uv, d);
}

// Both `p` and `uv` must hold rows * cols entries. Vertices are added in the same row-major order,
// which the index arithmetic below depends on.
void MeshBuilder::Grid(const std::vector<glm::vec3>& p, const std::vector<glm::vec2>& uv, int rows, int cols,
                       const std::function<glm::vec3(glm::vec3)>& outward) {
  if (rows < 2 || cols < 2) return;
  auto at = [&](int r, int c) { return p[static_cast<size_t>(r * cols + c)]; };
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Tangents span both neighbours inside the grid. At a border the clamp leaves a one-sided
      // difference, so row 0 uses row 1 minus row 0.
      glm::vec3 tr = at(std::min(r + 1, rows - 1), c) - at(std::max(r - 1, 0), c);
      glm::vec3 tc = at(r, std::min(c + 1, cols - 1)) - at(r, std::max(c - 1, 0));
      const glm::vec3 out = outward(at(r, c));
      glm::vec3 n = glm::cross(tr, tc);
      if (glm::length(n) < 1e-9f) {
        // A collapsed edge (a point of the grid shared by a whole row): use the neighbouring faces.
        n = glm::vec3(0.0f);
        for (int dr = -1; dr <= 0; ++dr)
          for (int dc = -1; dc <= 0; ++dc) {
            const int r0 = r + dr, c0 = c + dc;
            if (r0 < 0 || c0 < 0 || r0 + 1 >= rows || c0 + 1 >= cols) continue;
            // The cross product of a cell's diagonals still gives a normal when one of its edges
            // has shrunk to a point.
            glm::vec3 f = glm::cross(at(r0 + 1, c0 + 1) - at(r0, c0), at(r0, c0 + 1) - at(r0 + 1, c0));
            // Turned outward before summing, so faces with opposite winding don't cancel.
            if (glm::dot(f, out) < 0.0f) f = -f;
            n += f;
          }
        if (glm::length(n) < 1e-9f) n = out;
      }
      if (glm::dot(n, out) < 0.0f) n = -n;
      Vertex(at(r, c), n, uv[static_cast<size_t>(r * cols + c)]);
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      const uint32_t a = base + static_cast<uint32_t>(r * cols + c);
      // Here b is a's neighbour in the row, d the point one row on, and e the corner opposite a,
      // so a, b, e, d goes round the cell.
      const uint32_t b = a + 1, d = a + static_cast<uint32_t>(cols), e = d + 1;
      // Skip quads with no area (both edges collapsed).
      const glm::vec3 f = glm::cross(positions_[e] - positions_[a], positions_[d] - positions_[b]);
      if (glm::length(f) < 1e-10f) continue;
      Quad(a, b, e, d);
    }
}

// Each profile step gets its own two rings, so neighbouring steps can have different normals at a
// shared point. Four points and 12 segments give 3 * 2 * 13 = 78 vertices.
void MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments, const UvRect& uv, bool smooth) {
  const int n = static_cast<int>(profile.size());
  if (n < 2) return;
  float total = 0.0f;
  std::vector<float> along(static_cast<size_t>(n), 0.0f);
  std::vector<glm::vec2> edgeNormal(static_cast<size_t>(n - 1));
  for (int i = 1; i < n; ++i) {
    const glm::vec2 d = profile[static_cast<size_t>(i)] - profile[static_cast<size_t>(i - 1)];
    total += glm::length(d);
    along[static_cast<size_t>(i)] = total;
    // On the right of travel: a profile run from +x over the outside to -x faces outward.
    const float len = glm::length(d);
    // A step toward -x, (-1, 0), gives (0, 1), straight out from the axis.
    edgeNormal[static_cast<size_t>(i - 1)] = len > 1e-9f ? glm::vec2(d.y, -d.x) / len : glm::vec2(0.0f, 1.0f);
  }
  // Smooth shading averages the edges on either side of point k, and an end point has just one. If
  // the two cancel, as where the profile doubles back, the current edge's normal is used.
  auto vertexNormal = [&](int k, int edge) {
    if (!smooth) return edgeNormal[static_cast<size_t>(edge)];
    glm::vec2 sum(0.0f);
    if (k > 0) sum += edgeNormal[static_cast<size_t>(k - 1)];
    if (k < n - 1) sum += edgeNormal[static_cast<size_t>(k)];
    return glm::length(sum) > 1e-6f ? glm::normalize(sum) : edgeNormal[static_cast<size_t>(edge)];
  };
  auto ring = [&](float x, float r, float a) { return glm::vec3(x, r * std::cos(a), r * std::sin(a)); };
  for (int i = 0; i + 1 < n; ++i) {
    const glm::vec2 p0 = profile[static_cast<size_t>(i)], p1 = profile[static_cast<size_t>(i + 1)];
    const glm::vec2 n0 = vertexNormal(i, i), n1 = vertexNormal(i + 1, i);
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    // Runs one past the last segment: the seam needs a second set of vertices at the same place,
    // with v = 1 instead of 0.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float v = static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 radial(0.0f, std::cos(a), std::sin(a));
      Vertex(ring(p0.x, p0.y, a), glm::vec3(n0.x, 0, 0) + radial * n0.y,
             uv.At({total > 0 ? along[static_cast<size_t>(i)] / total : 0.0f, v}));
      Vertex(ring(p1.x, p1.y, a), glm::vec3(n1.x, 0, 0) + radial * n1.y,
             uv.At({total > 0 ? along[static_cast<size_t>(i + 1)] / total : 1.0f, v}));
    }
    for (int s = 0; s < segments; ++s) {
      // Each angle adds two vertices, so a and a + 1 are this angle's pair and a + 2 and a + 3 the
      // next one's. Where the radius is zero, Quad drops the empty half.
      const uint32_t a = base + static_cast<uint32_t>(2 * s);
      Quad(a, a + 1, a + 3, a + 2);
    }
  }
}

void MeshBuilder::Disc(float x, float radius, int segments, bool facingPlusX, const UvRect& uv) {
  const glm::vec3 n(facingPlusX ? 1.0f : -1.0f, 0.0f, 0.0f);
  const uint32_t c = Vertex({x, 0, 0}, n, uv.Center());
  const uint32_t first = static_cast<uint32_t>(positions_.size());
  for (int s = 0; s < segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    // The picture reads the right way round from the side it faces.
    const float u = facingPlusX ? -std::sin(a) : std::sin(a);
    Vertex({x, radius * std::cos(a), radius * std::sin(a)}, n,
           uv.At(glm::vec2(0.5f) + 0.5f * glm::vec2(u, std::cos(a))));
  }
  for (int s = 0; s < segments; ++s) {
    // The rim wraps to its first vertex with no seam copy, because the uvs come from position on
    // the disc and not from the angle travelled.
    uint32_t a = first + static_cast<uint32_t>(s), b = first + static_cast<uint32_t>((s + 1) % segments);
    const glm::vec3 face = glm::cross(positions_[a] - positions_[c], positions_[b] - positions_[c]);
    // Angles run from +y toward +z, which winds toward +x, so a disc facing -x has its triangles
    // swapped.
    if (glm::dot(face, n) < 0.0f) std::swap(a, b);
    Triangle(c, a, b);
  }
}

// `o` must be a different builder, because the loops read its sizes while this one's arrays grow.
void MeshBuilder::Append(const MeshBuilder& o, const glm::mat4& m) {
  // The inverse transpose keeps normals square to their surface under uneven scaling: doubling x
  // turns (1, 1, 0) into (0.5, 1, 0) before normalizing. It needs an invertible matrix.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  // A negative determinant means the transform mirrors, which reverses winding, so two indices of
  // each triangle are exchanged below.
  const bool flip = glm::determinant(glm::mat3(m)) < 0.0f;
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  for (size_t i = 0; i < o.positions_.size(); ++i) {
    positions_.push_back(glm::vec3(m * glm::vec4(o.positions_[i], 1.0f)));
    normals_.push_back(SafeNormalize(nm * o.normals_[i], o.normals_[i]));
    uvs_.push_back(o.uvs_[i]);
  }
  for (size_t i = 0; i < o.indices_.size(); i += 3) {
    if (flip) {
      Triangle(base + o.indices_[i], base + o.indices_[i + 2], base + o.indices_[i + 1]);
    } else {
      Triangle(base + o.indices_[i], base + o.indices_[i + 1], base + o.indices_[i + 2]);
    }
  }
}

void MeshBuilder::AppendMirrorX(const MeshBuilder& o, const std::function<glm::vec2(glm::vec2)>& uvMap) {
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  for (size_t i = 0; i < o.positions_.size(); ++i) {
    positions_.push_back(o.positions_[i] * glm::vec3(-1, 1, 1));
    // A mirror keeps lengths and angles, so normals take the same sign change as positions.
    normals_.push_back(o.normals_[i] * glm::vec3(-1, 1, 1));
    uvs_.push_back(ClampUv(uvMap(o.uvs_[i])));
  }
  for (size_t i = 0; i < o.indices_.size(); i += 3)
    Triangle(base + o.indices_[i], base + o.indices_[i + 2], base + o.indices_[i + 1]);
}

// Copies the arrays, so the builder can go on growing without changing a mesh already returned.
std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->positions = positions_;
  mesh->normals = normals_;
  mesh->uvs = uvs_;
  mesh->indices = indices_;
  return mesh;
}

std::vector<std::shared_ptr<const Mesh>> SplitAlongZ(const Mesh& mesh, float z0, float length, int count) {
  // A count below 1 still gives one piece.
  std::vector<std::shared_ptr<Mesh>> pieces(static_cast<size_t>(std::max(count, 1)));
  std::vector<std::vector<uint32_t>> remap(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    pieces[i] = std::make_shared<Mesh>();
    pieces[i]->name = mesh.name + "_" + std::to_string(i);
  }
  constexpr uint32_t kUnset = ~0u;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const float z = (mesh.positions[mesh.indices[t]].z + mesh.positions[mesh.indices[t + 1]].z +
                     mesh.positions[mesh.indices[t + 2]].z) / 3.0f;
    // With z0 = -10, length 5 and four pieces, a centre at z = 3 gives 13 / 5 = 2.6, slot 2. One
    // at -12 gives slot -1, clamped to 0.
    const auto slot = static_cast<size_t>(
        std::clamp(static_cast<int>(std::floor((z - z0) / length)), 0, static_cast<int>(pieces.size()) - 1));
    Mesh& piece = *pieces[slot];
    std::vector<uint32_t>& map = remap[slot];
    // The old-to-new index table is made when a piece gets its first triangle, so pieces left
    // empty don't allocate one.
    if (map.empty()) map.assign(mesh.positions.size(), kUnset);
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t old = mesh.indices[t + k];
      // A vertex is copied once per piece that uses it. Triangles stay whole, so pieces meet along
      // triangle edges and each holds its own copy of the vertices there.
      if (map[old] == kUnset) {
        map[old] = static_cast<uint32_t>(piece.positions.size());
        piece.positions.push_back(mesh.positions[old]);
        if (!mesh.normals.empty()) piece.normals.push_back(mesh.normals[old]);
        if (!mesh.uvs.empty()) piece.uvs.push_back(mesh.uvs[old]);
      }
      piece.indices.push_back(map[old]);
    }
  }
  // Pieces without triangles are returned too, so a piece's place in the list matches its slot and
  // name.
  return {pieces.begin(), pieces.end()};
}

}  // namespace zr::meshgen

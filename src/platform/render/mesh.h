// Triangle mesh data as loaded from the assets, shared between the renderers that draw it.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace zr {

struct Mesh {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position, or empty
  std::vector<glm::vec2> uvs;      // one per position, or empty
  std::vector<uint32_t> indices;   // triangles, three per face
};

}  // namespace zr

// A CPU image the renderer uploads: RGBA8 pixels, rows top to bottom as image files store them
// (texture coordinate (0, 0) is the bottom-left pixel, as on the GPU), and writing one as PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace zr {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  Image() = default;
  Image(int w, int h, glm::u8vec4 fill = glm::u8vec4(255));

  bool valid() const;
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 c);
};

// Writes RGBA8 pixels as a PNG; `bottomUp` for rows read back from the GPU (first row at the bottom).
// On failure, false with a message naming the file in `error`.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, bool bottomUp,
              std::string* error = nullptr);

}  // namespace zr

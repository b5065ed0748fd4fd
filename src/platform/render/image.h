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

// The next level of a mipmap chain: each side halved (never below 1), every pixel the rounded mean
// of the 2x2 block above it (an odd last row or column is averaged with itself). Made on the CPU
// because a software GPU pays a shader compile and a blit for each glGenerateMipmap.
Image HalfSize(const Image& image);

// Writes RGBA8 pixels as a PNG; `bottomUp` for rows read back from the GPU (first row at the bottom).
// On failure, false with a message naming the file in `error`.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, bool bottomUp,
              std::string* error = nullptr);

}  // namespace zr

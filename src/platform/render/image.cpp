/*
 * Keeps RGBA8 pixels in one tightly packed buffer, halves images for mipmaps and writes rows out
 * through stb_image_write. Indexing relies on rows following each other without gaps. The
 * library's implementation is compiled here, so no other source file in the program may define its
 * macro too.
 */
#include "platform/render/image.h"

#include <algorithm>

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace zr {

// A negative side becomes 0, which leaves no pixels and an image that valid() rejects.
Image::Image(int w, int h, glm::u8vec4 fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill, 4);
}

bool Image::valid() const {
  return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

glm::u8vec4 Image::At(int x, int y) const {
  // No bounds check: x and y must lie inside the image. At width 4, pixel (1, 2) starts at byte (2
  // * 4 + 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Image::Set(int x, int y, glm::u8vec4 c) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  pixels[i] = c.r;
  pixels[i + 1] = c.g;
  pixels[i + 2] = c.b;
  pixels[i + 3] = c.a;
}

Image HalfSize(const Image& image) {
  if (!image.valid()) return {};
  Image half;
  half.width = std::max(image.width / 2, 1);
  half.height = std::max(image.height / 2, 1);
  half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
  const size_t stride = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < half.height; ++y) {
    // The clamps take effect for a side of 1, where both samples read pixel 0. A side of 5 halves
    // to 2 and reads pixels 0 to 3.
    const uint8_t* top = image.pixels.data() + static_cast<size_t>(std::min(2 * y, image.height - 1)) * stride;
    const uint8_t* bottom = image.pixels.data() + static_cast<size_t>(std::min(2 * y + 1, image.height - 1)) * stride;
    uint8_t* out = half.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(half.width) * 4;
    for (int x = 0; x < half.width; ++x) {
      const size_t left = static_cast<size_t>(std::min(2 * x, image.width - 1)) * 4;
      const size_t right = static_cast<size_t>(std::min(2 * x + 1, image.width - 1)) * 4;
      // Adding 2 rounds to nearest: 1, 1, 2 and 2 sum to 6 and give 2, not 1. The sum is an int,
      // so four 255s fit.
      for (size_t c = 0; c < 4; ++c)
        out[static_cast<size_t>(x) * 4 + c] = static_cast<uint8_t>(
            (top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) / 4);
    }
  }
  return half;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, bool bottomUp, std::string* error) {
  if (width <= 0 || height <= 0 || !rgba) {
    if (error) *error = "no pixels to write to " + path;
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  // Declared outside the branch because rows may point into it until the PNG is written.
  std::vector<uint8_t> flipped;
  const uint8_t* rows = rgba;
  if (bottomUp) {
    flipped.resize(stride * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      std::memcpy(&flipped[stride * static_cast<size_t>(y)], rgba + stride * static_cast<size_t>(height - 1 - y),
                  stride);
    rows = flipped.data();
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rows, static_cast<int>(stride))) {
    if (error) *error = "cannot write PNG " + path;
    return false;
  }
  return true;
}

}  // namespace zr

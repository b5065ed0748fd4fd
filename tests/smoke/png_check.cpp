// Checks screenshots a person would reject at a glance: each PNG must exist, not be one flat
// colour, and differ from every other one given.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Picture {
  std::string path;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

// Spread of the byte values as a standard deviation, taken in one pass as the mean of the squares
// less the square of the mean. Half 0 and half 10 gives 50 - 25 = 25, so 5.0. Rounding can push
// that difference just below zero, which the clamp keeps from sqrt.
double StdDev(const Picture& p) {
  double sum = 0, sq = 0;
  for (unsigned char v : p.rgb) {
    sum += v;
    sq += static_cast<double>(v) * v;
  }
  double n = static_cast<double>(p.rgb.size());
  return std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
}

// Mean absolute difference per channel, 0..255.
double Difference(const Picture& a, const Picture& b) {
  // Buffers of unequal length cannot be paired byte by byte, so they get the top value, well clear
  // of the 2.0 limit in main.
  if (a.rgb.size() != b.rgb.size()) return 255.0;
  double d = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) d += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  return d / static_cast<double>(a.rgb.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Picture> pictures;
  for (int i = 1; i < argc; ++i) {
    Picture p;
    p.path = argv[i];
    int channels = 0;
    // The 3 asks for RGB output whatever the file holds, which is why the copy below takes three
    // bytes a pixel; `channels` gets the file's own count.
    unsigned char* data = stbi_load(argv[i], &p.width, &p.height, &channels, 3);
    if (!data) {
      std::fprintf(stderr, "png_check: cannot read %s\n", argv[i]);
      return 1;
    }
    // Widening the width first makes the whole product size_t. The copy must come before the free.
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    double spread = StdDev(p);
    std::printf("%s: %dx%d, spread %.1f\n", argv[i], p.width, p.height, spread);
    if (spread < 4.0) {
      std::fprintf(stderr, "png_check: %s is blank (one flat colour)\n", argv[i]);
      return 1;
    }
    pictures.push_back(std::move(p));
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      double d = Difference(pictures[i], pictures[j]);
      if (d < 2.0) {
        std::fprintf(stderr, "png_check: %s and %s are the same picture (difference %.2f)\n", pictures[i].path.c_str(),
                     pictures[j].path.c_str(), d);
        return 1;
      }
    }
  std::printf("png_check: %zu pictures, none blank, all different\n", pictures.size());
  return 0;
}

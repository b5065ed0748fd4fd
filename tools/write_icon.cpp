// Writes the program's icon as a PNG at the build: write_icon SIZE FILE.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_icon SIZE FILE.png\n");
    return 2;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[1], &end, 10);
  // Rejects text with no leading number and text with anything after it, such as "64px". The range
  // is checked while still a long, so the cast to int below cannot lose anything.
  if (end == argv[1] || *end != '\0' || size < 16 || size > 1024) {
    std::fprintf(stderr, "write_icon: SIZE must be 16..1024, not %s\n", argv[1]);
    return 2;
  }
  const zr::Image icon = zr::assetgen::PaintAppIcon(static_cast<int>(size));
  std::string error;
  if (!zr::WritePng(argv[2], icon.width, icon.height, icon.pixels.data(), false, &error)) {
    std::fprintf(stderr, "write_icon: %s\n", error.c_str());
    // 1 means the write failed; 2 is kept for bad arguments.
    return 1;
  }
  return 0;
}

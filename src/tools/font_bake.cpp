// Bakes the label font's atlas while building, so the window need not at every start. Without the
// fonts it writes an empty file, and the program bakes them itself when it starts.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/device/font_atlas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zr_font_bake OUT\n");
    return 2;
  }
  zr::FontAtlas atlas;
  std::string error;
  std::vector<uint8_t> blob;
  if (atlas.Load(zr::FontPaths::Default(), &error)) {
    blob = atlas.Save();
  } else {
    std::fprintf(stderr, "zr_font_bake: %s; the program will bake the font when it starts\n", error.c_str());
  }
  const std::string path = argv[1];
  const std::string part = path + ".part";
  std::FILE* f = std::fopen(part.c_str(), "wb");
  bool ok = f && (blob.empty() || std::fwrite(blob.data(), 1, blob.size(), f) == blob.size());
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(part.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "zr_font_bake: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

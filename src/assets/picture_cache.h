// The painted pictures (textures, cubemaps, sprites) kept on disk between runs, so a start with
// the same program and content reads in a few milliseconds what takes a few hundred to paint. One
// file per key, named by it; the key covers the program's build id (any change to the painting
// code is a new program) and what the pictures are painted from. A missing, short, corrupt or
// foreign file is a miss (the pictures are painted and stored again); a directory that cannot be
// written only means no cache, said once in the log.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_atlas.h"

namespace zr {

struct Pictures {
  struct Texture {
    std::string name;
    Image image;
    TextureSettings settings;
  };
  struct Sprite {
    std::string name;
    Image image;
    SpriteBorder border;
  };
  std::vector<Texture> textures;
  std::vector<std::pair<std::string, std::array<Image, 6>>> cubemaps;
  std::vector<Sprite> sprites;
};

class PictureCache {
 public:
  // Goes up whenever the file layout changes.
  static constexpr uint32_t kFormatVersion = 1;

  // $XDG_CACHE_HOME/zarvek/pictures, else $HOME/.cache/zarvek/pictures; empty when neither is set.
  static std::string DefaultDirectory();
  // The running program's GNU build id in hex; empty when it carries none, and then nothing
  // should be cached, since nothing would tell one build's pictures from another's.
  static const std::string& ProgramBuildId();

  explicit PictureCache(std::string directory) : dir_(std::move(directory)) {}

  const std::string& directory() const { return dir_; }
  std::string PathFor(uint64_t key) const;
  std::optional<Pictures> Load(uint64_t key) const;
  // Written beside and renamed into place, so a reader never sees half a file; then the files of
  // other keys go, so the folder holds one set of pictures. False when it cannot be written.
  bool Store(uint64_t key, const Pictures& pictures) const;

 private:
  void WarnOnce(const std::string& what) const;

  std::string dir_;
  mutable std::atomic<bool> warned_{false};
};

}  // namespace zr

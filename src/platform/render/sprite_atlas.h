// The widget sprites by name, packed into one atlas image so every sprite on screen draws from a
// single texture. Borders mark the edges a 9-slice sprite keeps unstretched.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/render/image.h"

namespace zr {

// Sprite pixels kept at their size on each side (scaled with the canvas) while the middle stretches.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  bool any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
};

// Where a sprite sits in the atlas (texture coordinates, (0, 0) bottom-left) and its own size.
struct SpriteFrame {
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
  glm::vec2 size{1.0f};  // pixels of the source image
  SpriteBorder border;
};

class SpriteAtlas : public EngineService {
 public:
  static constexpr int kPadding = 2;  // edge pixels repeated around each sprite against bleeding

  explicit SpriteAtlas(Engine&) {}

  // Adding a name again replaces it; the atlas is repacked on the next Pack.
  void Add(std::string name, Image image, SpriteBorder border = {});
  bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }

  // Packs what was added since the last call (the renderer calls it before drawing); cheap when
  // nothing changed.
  void Pack();
  // After Pack: the sprite's frame, or null when there is no such sprite.
  const SpriteFrame* Find(std::string_view name) const;
  // A white patch of the atlas, for widgets whose sprite is missing or empty.
  const SpriteFrame& white() const { return white_; }
  const Image& image() const { return atlas_; }
  // For the device once it uploads the packed atlas: hands the atlas image over and drops every
  // sprite's own pixels (their frames stay), so no CPU copy stays behind. The atlas cannot be
  // packed again after this: a sprite added later is refused.
  Image TakePixels();
  // Changes at every repack.
  uint64_t revision() const { return revision_; }

 private:
  struct Entry {
    Image image;
    SpriteFrame frame;
  };
  std::map<std::string, Entry, std::less<>> sprites_;
  bool dirty_ = true;
  bool released_ = false;
  Image atlas_;
  SpriteFrame white_;
  uint64_t revision_ = 0;
};

}  // namespace zr

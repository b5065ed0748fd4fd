#include "platform/render/sprite_atlas.h"

#include <algorithm>

#include "platform/core/log.h"

namespace zr {
namespace {

constexpr int kWhiteSize = 4;
constexpr int kMaxAtlasSide = 8192;

struct Placement {
  Image* image;
  SpriteFrame* frame;
  int x = 0;
  int y = 0;  // top-left of the padded cell, rows from the top
};

// Shelves left to right, tallest first; false when they do not fit in `width` × `height`.
bool Shelve(std::vector<Placement>& items, int width, int height) {
  int x = 0;
  int y = 0;
  int shelf = 0;
  for (Placement& p : items) {
    const int w = p.image->width + 2 * SpriteAtlas::kPadding;
    const int h = p.image->height + 2 * SpriteAtlas::kPadding;
    if (w > width) return false;
    if (x + w > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + h > height) return false;
    p.x = x;
    p.y = y;
    x += w;
    shelf = std::max(shelf, h);
  }
  return true;
}

// Copies the image into its cell, repeating its edge pixels into the padding.
void Blit(Image& atlas, const Image& src, int cellX, int cellY) {
  const int pad = SpriteAtlas::kPadding;
  for (int y = -pad; y < src.height + pad; ++y) {
    const int sy = std::clamp(y, 0, src.height - 1);
    for (int x = -pad; x < src.width + pad; ++x) {
      const int sx = std::clamp(x, 0, src.width - 1);
      atlas.Set(cellX + pad + x, cellY + pad + y, src.At(sx, sy));
    }
  }
}

}  // namespace

void SpriteAtlas::Add(std::string name, Image image, SpriteBorder border) {
  if (!image.valid()) {
    Log::Warn("sprite '", name, "': image has no pixels; ignored");
    return;
  }
  if (released_) {
    Log::Error("sprite '", name, "': added after the atlas went to the GPU; ignored");
    return;
  }
  Entry& e = sprites_[std::move(name)];
  e.frame.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
  e.frame.border = border;
  e.image = std::move(image);
  dirty_ = true;
}

void SpriteAtlas::Pack() {
  if (!dirty_) return;
  dirty_ = false;
  ++revision_;

  Image white(kWhiteSize, kWhiteSize);
  std::vector<Placement> items;
  items.push_back({&white, &white_});
  for (auto& [name, e] : sprites_) items.push_back({&e.image, &e.frame});
  std::stable_sort(items.begin() + 1, items.end(),
                   [](const Placement& a, const Placement& b) { return a.image->height > b.image->height; });

  int width = 256;
  int height = 256;
  while (!Shelve(items, width, height)) {
    if (width >= kMaxAtlasSide && height >= kMaxAtlasSide) {
      Log::Error("sprite atlas: ", items.size(), " sprites do not fit in ", kMaxAtlasSide, "x", kMaxAtlasSide);
      break;
    }
    (width <= height ? width : height) *= 2;
  }
  // The doubling overshoots by up to half the atlas, which a software GPU keeps in memory as much
  // as the program does: take off rows while everything still fits (any size is fine in GL ES 3).
  constexpr int kTrimStep = 64;
  if (height > kTrimStep) {
    int trimmed = height;
    while (trimmed - kTrimStep >= kTrimStep && Shelve(items, width, trimmed - kTrimStep)) trimmed -= kTrimStep;
    height = trimmed;
    Shelve(items, width, height);
  }

  atlas_ = Image(width, height, glm::u8vec4(0));
  const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
  for (const Placement& p : items) {
    if (p.x + p.image->width + 2 * kPadding > width || p.y + p.image->height + 2 * kPadding > height) continue;
    Blit(atlas_, *p.image, p.x, p.y);
    // Texture rows run bottom-up while the atlas image is stored top-down.
    const float left = static_cast<float>(p.x + kPadding);
    const float top = static_cast<float>(p.y + kPadding);
    p.frame->uvMin = glm::vec2(left, size.y - top - static_cast<float>(p.image->height)) / size;
    p.frame->uvMax = glm::vec2(left + static_cast<float>(p.image->width), size.y - top) / size;
  }
  // Sample the white patch's middle so filtering never reaches its neighbours.
  const glm::vec2 mid = (white_.uvMin + white_.uvMax) * 0.5f;
  white_.uvMin = white_.uvMax = mid;
  white_.size = glm::vec2(1.0f);
}

Image SpriteAtlas::TakePixels() {
  Pack();
  released_ = true;
  for (auto& [name, e] : sprites_) e.image = Image{};
  Image out = std::move(atlas_);
  atlas_ = Image{};
  return out;
}

const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second.frame;
}

}  // namespace zr

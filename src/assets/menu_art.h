// The menu screens' sprites (names in menu_sprites.h): cards, bars, upgrade and season icons,
// trophies, the opponents' portraits and the assistant, round icon buttons, pop-up frames,
// toggles and tabs, and (from wanted_art.h) the most-wanted and shop art.
#pragma once
#include <vector>

#include "assets/sprites.h"
#include "platform/render/image.h"

namespace zr::assetgen {

std::vector<SpriteArt> MenuSprites();
// A small side view of a car wearing a vinyl texture's right-flank art: white on clear, with a
// faint outline of the body so the bare body still reads.
Image VinylThumbnail(const Image& vinylTexture);

}  // namespace zr::assetgen

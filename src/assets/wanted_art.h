// The most-wanted and shop screens' sprites (names in menu_sprites.h): the 22 criminals' mug
// shots, the BUSTED stamp, the wanted badge, and the clock, video, exchange and boost icons.
#pragma once
#include <vector>

#include "assets/sprites.h"
#include "platform/render/image.h"

namespace zr::assetgen {

std::vector<SpriteArt> WantedSprites();
// Criminal n's mug shot (n from 1 to 22; others fall back to criminal 1).
Image CriminalMugShot(int n);

}  // namespace zr::assetgen

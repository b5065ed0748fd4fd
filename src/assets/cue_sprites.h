// The rev meter's zone shapes (triangle early, circle perfect, square late): light bodies for
// tinting, with a dark rim so each reads on any backdrop and to a player who cannot see the tint.
#pragma once
#include "platform/render/image.h"

namespace zr::assetgen {

enum class CueShape { Triangle, Circle, Square };

Image ZoneCueSprite(CueShape shape);

}  // namespace zr::assetgen

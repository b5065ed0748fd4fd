// The program's icon for the desktop's application menu: a rev meter with its zones and a low car
// in front of it, in the night-neon palette, on a rounded square.
#pragma once
#include "platform/render/image.h"

namespace zr::assetgen {

// A square icon `size` pixels wide (clamped to 16..1024), drawn at that size rather than scaled,
// so small icons keep crisp edges.
Image PaintAppIcon(int size);

}  // namespace zr::assetgen

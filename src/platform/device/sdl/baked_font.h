// The label font's atlas as the build baked it (FontAtlas::Save); empty when the build had no fonts.
#pragma once
#include <cstdint>
#include <span>

namespace zr {

std::span<const uint8_t> BakedFontAtlas();

}  // namespace zr

#include "presentation/uv_animation.h"

#include <cmath>
#include <cstdint>

#include "platform/core/time.h"
#include "platform/render/material.h"

namespace zr {

void UVAnimation::LateUpdate() {
  const int tiles = uvTileX * uvTileY;
  if (!mat || uvTileX <= 0 || uvTileY <= 0) return;
  // Game time is summed frame by frame, so 0.1 s may read 0.0999999: nudge it onto its tile.
  const auto frame = static_cast<int64_t>(std::floor(time().time * fps + 1e-6));
  index = static_cast<int>(((frame % tiles) + tiles) % tiles);
  // One tile: 1/columns wide and 1/rows high.
  size = glm::vec2(1.0f / static_cast<float>(uvTileX), 1.0f / static_cast<float>(uvTileY));
  const int u = index % uvTileX;
  const int v = index / uvTileX;
  offset = glm::vec2(static_cast<float>(u) * size.x, 1.0f - size.y - static_cast<float>(v) * size.y);
  mat->SetTextureOffset("_MainTex", offset);
  mat->SetTextureScale("_MainTex", size);
}

}  // namespace zr

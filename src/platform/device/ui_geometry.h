// Widget geometry for the renderer: the quads of sprites (plain, 9-sliced, filled horizontally,
// vertically or radially) and of label glyphs, and the whole widget mesh in draw order, built
// from the live widgets without touching them. Positions are screen pixels, origin bottom-left.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/device/font_atlas.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"

namespace zr {

class Engine;
class UIGraphic;
class UILabel;

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::u8vec4 color{255};
  float text = 0.0f;  // 0: sprite atlas colour, uv 0..1; 1: glyph atlas distance, uv in atlas pixels
};

// The index range one widget drew, for checking order and for debugging.
struct UiDrawItem {
  const UIGraphic* graphic = nullptr;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  std::vector<UiDrawItem> items;

  void Clear();
};

struct SpriteFill {
  FillMethod method = FillMethod::None;
  FillOrigin origin = FillOrigin::Bottom;
  bool clockwise = true;
  float amount = 1.0f;

  static SpriteFill Of(const UISprite& sprite);
};

// The filled part of a radial fill in the rect's unit square (y up): the centre, then the rim
// points in sweep order (the start edge's midpoint, the corners passed, the end), a fan from the
// centre. Empty when nothing is filled.
void RadialFillPolygon(const SpriteFill& fill, std::vector<glm::vec2>& out);

// Appends `frame` stretched over `rect`, tinted: 9-sliced when the frame has borders (border
// pixels × `borderScale` on screen, shrunk evenly when the rect is too small for them), and cut
// to the fill (radial fills ignore borders).
void AppendSprite(UiMesh& mesh, const SpriteFrame& frame, const PixelRect& rect, float borderScale,
                  const SpriteFill& fill, glm::vec4 color);
// Appends a laid-out text moved by `offset`. Its texture coordinates stay in atlas pixels (the
// shader divides by the atlas size), so glyphs baked later in the same frame cannot stale them.
void AppendText(UiMesh& mesh, const TextLayout& layout, glm::vec2 offset, glm::vec4 color);

// The keyboard focus ring around `rect`: a cyan outline `thickness` pixels wide just outside it,
// and a fainter glow outside that, from the atlas's white frame.
void AppendFocusRing(UiMesh& mesh, const SpriteFrame& white, const PixelRect& rect, float thickness);

// The rect a widget draws in: its own UIRect, else the nearest one above it, else the screen.
PixelRect WidgetRect(const UIGraphic& graphic, glm::vec2 screen);

// Builds the frame's widget mesh from the UiSystem's draw order, the focus ring last (a focused
// button is never covered). Label layouts are kept between
// frames and redone only when what they depend on changes.
class UiMeshBuilder {
 public:
  // `sprites` must be packed; `font` may be null (labels are then skipped).
  void Build(Engine& engine, const SpriteAtlas& sprites, FontAtlas* font, UiMesh& out);
  size_t cachedLabels() const { return labels_.size(); }

 private:
  struct CachedLabel {
    std::string text;
    int visible = -1;
    float size = 0.0f;
    FontFace face = FontFace::Regular;
    glm::vec2 rectSize{0.0f};
    TextAlign align = TextAlign::MiddleCenter;
    uint64_t used = 0;
    TextLayout layout;
  };
  const TextLayout& LayoutOf(const UILabel& label, FontAtlas& font, float size, glm::vec2 rectSize);

  std::unordered_map<const UILabel*, CachedLabel> labels_;
  std::vector<std::string> warnedSprites_;
  std::vector<UIGraphic*> order_;
  uint64_t builds_ = 0;
};

}  // namespace zr

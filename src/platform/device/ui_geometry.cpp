/*
 * Turns the live widgets into one triangle mesh per frame. UiMeshBuilder::Build walks the
 * UiSystem's draw order, works out each widget's colour, rect and scale, and appends quads through
 * AppendSprite or, by way of the layout cache, AppendText. ApplyRotations then turns just the
 * vertices that widget added. The focus ring follows the widgets, and a last pass gives the
 * triangles a common winding. The append functions only add to the end of the mesh, which keeps
 * the index ranges recorded so far valid.
 */
#include "platform/device/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"

namespace zr {
namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
constexpr uint64_t kLabelKeepBuilds = 300;  // a label's layout outlives its last frame by this many

glm::u8vec4 ToBytes(glm::vec4 c) {
  // The cast drops the fraction, so adding 0.5 rounds to nearest: 0.5 becomes 128 and 1 becomes
  // 255. The clamp keeps the result within a byte.
  const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  return glm::u8vec4(v);
}

void Quad(UiMesh& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1, glm::u8vec4 c, float text) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{p0.x, p0.y}, {t0.x, t0.y}, c, text});
  m.vertices.push_back({{p1.x, p0.y}, {t1.x, t0.y}, c, text});
  m.vertices.push_back({{p1.x, p1.y}, {t1.x, t1.y}, c, text});
  m.vertices.push_back({{p0.x, p1.y}, {t0.x, t1.y}, c, text});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A quad cut to the box [clipMin, clipMax], its texture coordinates cut with it.
void ClippedQuad(UiMesh& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 t0, glm::vec2 t1, glm::vec2 clipMin,
                 glm::vec2 clipMax, glm::u8vec4 c) {
  const glm::vec2 q0 = glm::max(p0, clipMin);
  const glm::vec2 q1 = glm::min(p1, clipMax);
  // Empty 9-slice cells and cells outside the filled part also end here.
  if (q1.x <= q0.x || q1.y <= q0.y) return;
  const glm::vec2 span = p1 - p0;
  // Maps a cut corner back to the texture: a quad from x 0 to 100 with u 0 to 1, cut at 40, ends
  // at u 0.4.
  auto at = [&](glm::vec2 q) {
    const glm::vec2 f((span.x > 0.0f ? (q.x - p0.x) / span.x : 0.0f), (span.y > 0.0f ? (q.y - p0.y) / span.y : 0.0f));
    return t0 + (t1 - t0) * f;
  };
  Quad(m, q0, q1, at(q0), at(q1), c, 0.0f);
}

// Cut points along one axis for a 9-slice: outer edges and the two border lines.
void Slices(float lo, float hi, float borderLo, float borderHi, float uvLo, float uvHi, float sourceSize, float scale,
            float (&pos)[4], float (&uv)[4]) {
  float a = borderLo * scale;
  float b = borderHi * scale;
  const float size = hi - lo;
  // One factor shrinks both borders so they meet without crossing: 20 and 60 in a width of 40
  // become 10 and 30, and the middle slice is empty.
  if (a + b > size && a + b > 0.0f) {
    const float shrink = size / (a + b);
    a *= shrink;
    b *= shrink;
  }
  pos[0] = lo;
  pos[1] = lo + a;
  pos[2] = hi - b;
  pos[3] = hi;
  const float du = uvHi - uvLo;
  uv[0] = uvLo;
  // Texture cuts use the unscaled borders, as neither the screen scale nor the shrink changes
  // which texels belong to a border.
  uv[1] = uvLo + du * (sourceSize > 0.0f ? borderLo / sourceSize : 0.0f);
  uv[2] = uvHi - du * (sourceSize > 0.0f ? borderHi / sourceSize : 0.0f);
  uv[3] = uvHi;
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 0.25f * kTurn;
    case FillOrigin::Left: return 0.5f * kTurn;
    case FillOrigin::Bottom: break;
  }
  return 0.75f * kTurn;
}

// Where the ray from the centre at angle `a` leaves the unit square.
glm::vec2 Rim(float a) {
  glm::vec2 d(std::cos(a), std::sin(a));
  // Dividing by the larger component pushes the point out to an edge of the square: 45 degrees
  // lands on the corner (1, 1).
  d /= std::max(std::fabs(d.x), std::fabs(d.y));
  return glm::vec2(0.5f) + 0.5f * d;
}

// Turns every triangle counter-clockwise on screen (y up), whichever way a fill swept it, so the
// widget pass culls back faces as the scene does.
void WindCounterClockwise(UiMesh& mesh) {
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec2 a = mesh.vertices[mesh.indices[t]].position;
    const glm::vec2 e1 = mesh.vertices[mesh.indices[t + 1]].position - a;
    const glm::vec2 e2 = mesh.vertices[mesh.indices[t + 2]].position - a;
    // A negative cross product means clockwise. Swapping two indices inside the triangle flips it
    // and leaves the widgets' index ranges as they were.
    if (e1.x * e2.y - e1.y * e2.x < 0.0f) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
  }
}

}  // namespace

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
  items.clear();
}

SpriteFill SpriteFill::Of(const UISprite& sprite) {
  return {sprite.fillMethod, sprite.fillOrigin, sprite.fillClockwise, sprite.fillAmount()};
}

void RadialFillPolygon(const SpriteFill& fill, std::vector<glm::vec2>& out) {
  out.clear();
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  // From Top, clockwise, at 0.5, the points are the centre, (0.5, 1), the corners (1, 1) and (1,
  // 0), then (0.5, 0).
  const float start = StartAngle(fill.origin);
  const float dir = fill.clockwise ? -1.0f : 1.0f;
  const float sweep = amount * kTurn;
  out.push_back(glm::vec2(0.5f));
  // The origin edge's midpoint, exactly: trigonometry would leave it a hair off.
  const glm::vec2 first = glm::round(Rim(start) * 2.0f) * 0.5f;
  out.push_back(first);
  // The origin is an edge's midpoint, so the corners come every quarter turn from an eighth.
  for (int k = 0; k < 4; ++k) {
    const float at = (0.125f + 0.25f * static_cast<float>(k)) * kTurn;
    // A corner right at the end of the sweep is left to the last point, which would otherwise
    // repeat it.
    if (at >= sweep) break;
    out.push_back(glm::round(Rim(start + dir * at)));
  }
  // A full fill ends on the very point it began with, so no sliver stays open.
  out.push_back(amount >= 1.0f ? first : Rim(start + dir * sweep));
}

void AppendSprite(UiMesh& mesh, const SpriteFrame& frame, const PixelRect& rect, float borderScale,
                  const SpriteFill& fill, glm::vec4 color) {
  const glm::u8vec4 c = ToBytes(color);
  const float amount = fill.method == FillMethod::None ? 1.0f : std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || rect.size().x <= 0.0f || rect.size().y <= 0.0f) return;

  // A full radial fill takes the box path below instead, with borders if the frame has them.
  if (fill.method == FillMethod::Radial360 && amount < 1.0f) {
    static thread_local std::vector<glm::vec2> polygon;
    RadialFillPolygon(fill, polygon);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (glm::vec2 p : polygon)
      mesh.vertices.push_back({rect.min + p * rect.size(), frame.uvMin + p * (frame.uvMax - frame.uvMin), c, 0.0f});
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
      mesh.indices.push_back(base);
      mesh.indices.push_back(base + i);
      mesh.indices.push_back(base + i + 1);
    }
    return;
  }

  // The filled box: the whole rect, or its leading part along the fill's axis.
  glm::vec2 clipMin = rect.min;
  glm::vec2 clipMax = rect.max;
  const glm::vec2 size = rect.size();
  // The clip cuts the picture rather than squeezing it: with x from 100 to 300 and amount 0.25,
  // origin Right keeps 250 to 300 and any other origin keeps 100 to 150.
  if (fill.method == FillMethod::Horizontal) {
    if (fill.origin == FillOrigin::Right) {
      clipMin.x = rect.max.x - size.x * amount;
    } else {
      clipMax.x = rect.min.x + size.x * amount;
    }
  } else if (fill.method == FillMethod::Vertical) {
    if (fill.origin == FillOrigin::Top) {
      clipMin.y = rect.max.y - size.y * amount;
    } else {
      clipMax.y = rect.min.y + size.y * amount;
    }
  }

  if (!frame.border.any()) {
    ClippedQuad(mesh, rect.min, rect.max, frame.uvMin, frame.uvMax, clipMin, clipMax, c);
    return;
  }
  float x[4], u[4], y[4], v[4];
  // Sliced from the whole rect, not the clip, so the borders stay put while the fill amount
  // changes.
  Slices(rect.min.x, rect.max.x, frame.border.left, frame.border.right, frame.uvMin.x, frame.uvMax.x, frame.size.x,
         borderScale, x, u);
  Slices(rect.min.y, rect.max.y, frame.border.bottom, frame.border.top, frame.uvMin.y, frame.uvMax.y, frame.size.y,
         borderScale, y, v);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      ClippedQuad(mesh, {x[col], y[row]}, {x[col + 1], y[row + 1]}, {u[col], v[row]}, {u[col + 1], v[row + 1]}, clipMin,
                  clipMax, c);
}

void AppendText(UiMesh& mesh, const TextLayout& layout, glm::vec2 offset, glm::vec4 color) {
  const glm::u8vec4 c = ToBytes(color);
  for (const GlyphQuad& g : layout.glyphs) Quad(mesh, g.min + offset, g.max + offset, g.uvMin, g.uvMax, c, 1.0f);
}

// Rotations about z of the widget and its ancestors turn its vertices about each rect's pivot;
// layout itself ignores them (a dial's needle, a spinning badge).
void ApplyRotations(const GameObject& object, glm::vec2 screen, UiVertex* first, UiVertex* end) {
  // Goes from the widget outwards. ScreenRect gives pivots without any rotation, so the inner turn
  // must come first; an outer turn done earlier would carry the vertices away from the inner
  // pivot.
  for (const GameObject* o = &object; o; o = o->parent()) {
    const UIRect* r = o->GetComponent<UIRect>();
    if (!r) continue;
    const glm::quat& q = o->transform().localRotation;
    // A turn by a about z has z = sin(a/2) and w = cos(a/2), so 90 degrees (both about 0.707)
    // comes back as twice 45.
    const float angle = 2.0f * std::atan2(q.z, q.w);
    if (std::abs(angle) < 1e-5f) continue;
    const PixelRect rect = r->ScreenRect(screen);
    const glm::vec2 pivot = rect.min + r->pivot * rect.size();
    const float c = std::cos(angle), s = std::sin(angle);
    for (UiVertex* v = first; v != end; ++v) {
      const glm::vec2 d = v->position - pivot;
      v->position = pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
  }
}

void AppendFocusRing(UiMesh& mesh, const SpriteFrame& white, const PixelRect& rect, float thickness) {
  constexpr glm::vec4 kRing{0.1f, 0.9f, 1.0f, 1.0f};
  constexpr glm::vec4 kGlow{0.1f, 0.9f, 1.0f, 0.35f};
  const glm::vec2 uv = (white.uvMin + white.uvMax) * 0.5f;
  // A frame between two rects as four bands that do not overlap (overlaps would blend darker).
  auto band = [&](glm::vec2 inMin, glm::vec2 inMax, float width, glm::vec4 color) {
    const glm::u8vec4 c = ToBytes(color);
    const glm::vec2 outMin = inMin - width;
    const glm::vec2 outMax = inMax + width;
    // The bottom and top bands take the corners; the side bands cover only the height between
    // them.
    Quad(mesh, outMin, {outMax.x, inMin.y}, uv, uv, c, 0.0f);
    Quad(mesh, {outMin.x, inMax.y}, outMax, uv, uv, c, 0.0f);
    Quad(mesh, {outMin.x, inMin.y}, {inMin.x, inMax.y}, uv, uv, c, 0.0f);
    Quad(mesh, {inMax.x, inMin.y}, {outMax.x, inMax.y}, uv, uv, c, 0.0f);
  };
  const float t = std::max(thickness, 1.0f);
  const glm::vec2 gap(t * 0.5f);
  // With t at 4 the ring covers 2 to 6 pixels outside the rect and the glow 6 to 12, so they touch
  // without overlapping.
  band(rect.min - gap, rect.max + gap, t, kRing);
  band(rect.min - gap - t, rect.max + gap + t, t * 1.5f, kGlow);
}

PixelRect WidgetRect(const UIGraphic& graphic, glm::vec2 screen) {
  for (const GameObject* o = &graphic.gameObject(); o; o = o->parent()) {
    // The rect is tested before the canvas, so a UIRect on the canvas object itself counts, but
    // nothing above the canvas does.
    if (const UIRect* r = o->GetComponent<UIRect>()) return r->ScreenRect(screen);
    if (o->GetComponent<UICanvas>()) break;
  }
  return {glm::vec2(0.0f), screen};
}

// ---------------------------------------------------------------- builder

const TextLayout& UiMeshBuilder::LayoutOf(const UILabel& label, FontAtlas& font, float size, glm::vec2 rectSize) {
  // Keyed by address, which a later label may reuse; the comparison below then redoes the layout
  // unless every input matches.
  CachedLabel& c = labels_[&label];
  c.used = builds_;
  const FontFace face = FaceFor(label.bold, label.italic);
  const int visible = label.visibleCharacters();
  // A new entry has no lines and so is laid out. The position is not compared, because the layout
  // sits at the origin: a label that only moves keeps it.
  if (c.layout.lines > 0 && c.text == label.text() && c.visible == visible && c.size == size && c.face == face &&
      c.rectSize == rectSize && c.align == label.alignment)
    return c.layout;
  c.text = label.text();
  c.visible = visible;
  c.size = size;
  c.face = face;
  c.rectSize = rectSize;
  c.align = label.alignment;
  // Laid out in a rect at the origin; the caller moves it into place.
  font.Layout(c.text, face, size, {glm::vec2(0.0f), rectSize}, c.align, visible, c.layout);
  return c.layout;
}

void UiMeshBuilder::Build(Engine& engine, const SpriteAtlas& sprites, FontAtlas* font, UiMesh& out) {
  out.Clear();
  ++builds_;
  UiSystem* ui = engine.TryGet<UiSystem>();
  if (!ui) return;
  ui->DrawOrder(order_);
  const glm::vec2 screen = ui->screenSize();
  for (UIGraphic* g : order_) {
    const glm::vec4 color = g->DrawColor();
    if (color.a <= 0.0f) continue;
    const PixelRect rect = WidgetRect(*g, screen);
    const UIRect* r = g->GetComponent<UIRect>();
    const UICanvas* canvas = UIRect::CanvasOf(g->gameObject());
    // Without its own UIRect a widget takes its canvas's scale, and without a canvas the scale
    // computed from the screen size.
    const glm::vec2 ppu =
        r ? r->PixelsPerUnit() : glm::vec2(canvas ? canvas->ScaleFactor(screen) : UICanvas::ComputeScale(screen));
    const auto first = static_cast<uint32_t>(out.indices.size());
    const size_t firstVertex = out.vertices.size();

    if (const auto* sprite = dynamic_cast<const UISprite*>(g)) {
      const SpriteFrame* frame = sprite->spriteName.empty() ? nullptr : sprites.Find(sprite->spriteName);
      // An empty name means a plain quad and is not logged; an unknown one is logged once per
      // builder, not on each frame.
      if (!frame && !sprite->spriteName.empty() &&
          std::find(warnedSprites_.begin(), warnedSprites_.end(), sprite->spriteName) == warnedSprites_.end()) {
        warnedSprites_.push_back(sprite->spriteName);
        Log::Warn("ui: no sprite '", sprite->spriteName, "' in the atlas; drawing a plain quad");
      }
      AppendSprite(out, frame ? *frame : sprites.white(), rect, ppu.y, SpriteFill::Of(*sprite), color);
    } else if (const auto* label = dynamic_cast<const UILabel*>(g); label && font && font->loaded()) {
      const TextLayout& layout = LayoutOf(*label, *font, label->fontSize * ppu.y, rect.size());
      // The offset is rounded to whole pixels: a rect starting at x 10.4 moves its text by 10.
      AppendText(out, layout, glm::round(rect.min), color);
    }
    // The pointers are taken after the append, since growth may move the vertices.
    ApplyRotations(g->gameObject(), screen, out.vertices.data() + firstVertex, out.vertices.data() + out.vertices.size());
    const auto count = static_cast<uint32_t>(out.indices.size()) - first;
    if (count > 0) out.items.push_back({g, first, count});
  }
  // The ring records no draw item and is not turned by ApplyRotations.
  if (const UIButton* focused = ui->focused()) {
    if (const UIRect* r = focused->GetComponent<UIRect>())
      AppendFocusRing(out, sprites.white(), r->ScreenRect(screen), 4.0f * r->PixelsPerUnit().y);
  }
  WindCounterClockwise(out);
  // The label pointers are never followed here, so entries of destroyed labels can simply age out:
  // one last drawn in build 250 survives the sweep at 300 and goes at 600.
  if (builds_ % kLabelKeepBuilds == 0)
    std::erase_if(labels_, [&](const auto& entry) { return entry.second.used + kLabelKeepBuilds < builds_; });
}

}  // namespace zr

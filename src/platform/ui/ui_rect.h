// Where a widget sits: anchors in its parent rect, pivot, position and size in reference units,
// resolved to screen pixels (origin bottom-left, y up) against the nearest ancestor rect or canvas.
//
// A canvas's own rect is the whole screen; a rect with no canvas above it lays out on the whole
// screen as a default canvas would. The object's localScale.x/y scales its rect and its children
// about its pivot (pop-in animations; touch areas follow); transform position and rotation play
// no part.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class GameObject;
class UICanvas;

struct PixelRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Half-open, so rects that share an edge never both hold a point on it.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  PixelRect Expanded(glm::vec2 by) const { return {min - by, max + by}; }
  bool operator==(const PixelRect&) const = default;
};

class UIRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f};         // 0..1 of the parent rect
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};             // 0..1 of this rect
  glm::vec2 anchoredPosition{0.0f};  // pivot from the anchors' reference point, reference units
  glm::vec2 sizeDelta{100.0f};       // size beyond the anchors' span, reference units

  // Anchors and pivot at one point of the parent ({1, 0} is bottom-right), the pivot `position`
  // units away from it, `size` units big.
  UIRect& Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // Fills the parent, `inset` units in from each edge.
  UIRect& Stretch(float inset = 0.0f);

  // In pixels on the UiSystem's screen, or on a screen of the given size.
  PixelRect ScreenRect() const;
  PixelRect ScreenRect(glm::vec2 screen) const;
  // Pixels per reference unit (the canvas scale times the scales of the rects above).
  glm::vec2 PixelsPerUnit() const;

  // The nearest canvas on this object or above it, or null.
  static UICanvas* CanvasOf(const GameObject& object);
};

}  // namespace zr

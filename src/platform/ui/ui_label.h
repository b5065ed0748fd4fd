// A line or block of text: "3", "GO", the race timer, "PERFECT", tutorial hints. The dirty flag
// tells the renderer to rebuild the glyphs; it rises only when the shown text really changes,
// so a timer that sets the same text every frame costs a compare, not an allocation.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/ui_graphic.h"

namespace zr {

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class UILabel : public UIGraphic {
 public:
  UILabel() = default;
  explicit UILabel(std::string_view text) { SetText(text); }

  float fontSize = 32.0f;  // reference units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
  bool italic = false;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // In characters (UTF-8 code points), not bytes.
  int characterCount() const { return characters_; }

  // How many leading characters show; -1 shows them all (the typewriter drives this).
  int visibleCharacters() const { return visible_; }
  void SetVisibleCharacters(int count);
  std::string_view visibleText() const;

  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  // Goes up by one at each change of the text.
  uint64_t textRevision() const { return revision_; }

 private:
  std::string text_;
  int characters_ = 0;
  int visible_ = -1;
  uint64_t revision_ = 0;
  bool dirty_ = true;
};

}  // namespace zr

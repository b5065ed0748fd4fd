/*
 * Counts characters once when the text changes, then cuts the visible part on character
 * boundaries.
 */
#include "platform/ui/ui_label.h"

#include <algorithm>

namespace zr {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character; counting the others counts code points.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

int CountCharacters(std::string_view s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

}  // namespace

void UILabel::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);  // reuses the buffer when it is big enough
  characters_ = CountCharacters(text_);
  ++revision_;
  dirty_ = true;
}

void UILabel::SetVisibleCharacters(int count) {
  count = std::max(count, -1);
  if (count == visible_) return;
  visible_ = count;
  dirty_ = true;
}

// The view points into text_, so a later SetText can invalidate it. With "aéb" and 2 visible, the
// cut falls at byte 3, where "b" starts, leaving "aé".
std::string_view UILabel::visibleText() const {
  if (visible_ < 0 || visible_ >= characters_) return text_;
  int seen = 0;
  for (size_t i = 0; i < text_.size(); ++i) {
    if (IsContinuationByte(text_[i])) continue;
    if (seen == visible_) return std::string_view(text_).substr(0, i);
    ++seen;
  }
  return text_;
}

}  // namespace zr

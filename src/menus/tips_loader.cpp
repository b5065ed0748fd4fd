#include "menus/tips_loader.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"

namespace zr {

void TipsLoader::OnEnable() {
  UILabel* label = GetComponent<UILabel>();
  if (!label) {
    Log::Warn("TipsLoader on '", gameObject().name(), "': no text label");
    return;
  }
  // With no tips the draw has nothing to index; the label keeps its text.
  if (Tips.empty()) return;
  const int i = engine().random().Range(0, static_cast<int>(Tips.size()));
  label->SetText(Tips[static_cast<size_t>(i)]);
}

}  // namespace zr

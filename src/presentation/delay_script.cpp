/*
 * OnEnable hides ShowMe and starts a chain of two coroutines, the second launched by the first.
 */
#include "presentation/delay_script.h"

#include "platform/core/game_object.h"
#include "platform/ui/typewriter.h"
#include "platform/ui/ui_label.h"

namespace zr {

void DelayScript::OnEnable() {
  if (ShowMe) ShowMe->SetActive(false);
  StartRoutine(RevealRoutine());
}

Routine DelayScript::RevealRoutine() {
  co_await WaitForSeconds(delay);
  if (UILabel* label = GetComponent<UILabel>()) label->SetEnabled(true);
  if (Typewriter* typewriter = GetComponent<Typewriter>()) typewriter->SetEnabled(true);
  StartRoutine(ShowRoutine());
}

Routine DelayScript::ShowRoutine() {
  // Counts from the reveal, not from activation: with delay 2, text at 2 s, ShowMe at 5 s.
  co_await WaitForSeconds(delay + 1.0f);
  if (ShowMe) ShowMe->SetActive(true);
}

}  // namespace zr

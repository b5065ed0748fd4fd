/*
 * Turns elapsed time into a visible character count on the label, frame by frame. Begin resets the
 * clock and hides the text; Complete shows it whole and emits onFinished. Update compares the
 * label's revision with the stored one, so text set from elsewhere also goes through Begin.
 */
#include "platform/ui/typewriter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"

namespace zr {

UILabel* Typewriter::label() {
  if (!label_) {
    label_ = GetComponent<UILabel>();
    if (!label_) Log::Error("typewriter on '", gameObject().name(), "' has no UILabel to reveal");
  }
  return label_;
}

void Typewriter::Play(std::string_view text) {
  UILabel* l = label();
  if (!l || text == l->text()) return;
  l->SetText(text);
  // Begin stores the new revision, so the next Update does not start the reveal a second time.
  Begin();
}

void Typewriter::Restart() {
  if (label()) Begin();
}

void Typewriter::Finish() {
  if (revealing_) Complete();
}

void Typewriter::OnEnable() {
  UILabel* l = label();
  if (!l) return;
  if (playOnEnable) {
    Begin();
  } else {
    // Taking the current revision as seen keeps Update from revealing text that was already there.
    revision_ = l->textRevision();
  }
}

void Typewriter::Begin() {
  UILabel* l = label_;
  revision_ = l->textRevision();
  elapsed_ = 0.0;
  // A reveal started during a frame's updates counts time from the next frame.
  startFrame_ = time().frameCount;
  revealing_ = l->characterCount() > 0;
  l->SetVisibleCharacters(revealing_ ? 0 : -1);
  if (revealing_ && charactersPerSecond <= 0.0f) Complete();
}

void Typewriter::Complete() {
  // State is settled before the signal, so a handler may call Play or Restart without its new
  // reveal being overwritten here.
  revealing_ = false;
  label_->SetVisibleCharacters(-1);
  onFinished.Emit();
}

void Typewriter::Update() {
  UILabel* l = label_;
  if (!l) return;
  if (l->textRevision() != revision_) Begin();
  if (!revealing_ || time().frameCount == startFrame_) return;
  elapsed_ += unscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  if (charactersPerSecond <= 0.0f) {
    Complete();
    return;
  }
  // The epsilon keeps 0.5 s at 10 per second at 5 characters despite summed frame times.
  const double shown = std::floor(elapsed_ * charactersPerSecond + 1e-6);
  // At 30 per second, 0.25 s gives 7.5, floored to 7. Clamping before the cast keeps a large
  // product within int range.
  const int count = static_cast<int>(std::min<double>(shown, l->characterCount()));
  l->SetVisibleCharacters(count);
  if (count >= l->characterCount()) Complete();
}

}  // namespace zr

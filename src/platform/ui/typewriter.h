// Reveals the UILabel on its object a character at a time (tutorial texts). Any change of the
// label's text, by Play or by whoever sets it, restarts the reveal; empty text reveals nothing
// and does not report finishing.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/ui_signal.h"

namespace zr {

class UILabel;

class Typewriter : public Component {
 public:
  float charactersPerSecond = 30.0f;  // 0 or less shows the text at once
  bool unscaledTime = false;          // keeps typing while the game is paused
  bool playOnEnable = true;           // reveals the label's text each time it becomes active
  // Once per reveal, when the last character shows (or Finish).
  UISignal onFinished;

  // Puts `text` on the label and reveals it from the start; the same text as shown changes nothing.
  void Play(std::string_view text);
  // Reveals the current text again from the start.
  void Restart();
  // Shows the whole text now.
  void Finish();
  bool isRevealing() const { return revealing_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  UILabel* label();
  void Begin();
  void Complete();

  UILabel* label_ = nullptr;  // a component of the same object: lives as long as this one
  uint64_t revision_ = 0;
  double elapsed_ = 0.0;
  int64_t startFrame_ = -1;
  bool revealing_ = false;
};

}  // namespace zr

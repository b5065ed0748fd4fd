// Device-agnostic input. The device layer (or a script) pushes key and pointer events; they apply
// at the start of the next frame (FramePhase::Input), in the order pushed: key state for this
// frame, named controls from a binding table, and presses routed to widgets through the UiSystem.
//
// Key names are lower case whatever case they are pushed in: SDL's key names ("space", "up",
// "return", "n", "escape", "ac back" for the Android back key) and "pad_a", "pad_b", "pad_x",
// "pad_y", "pad_lb", "pad_rb", "pad_back", "pad_start", "pad_up"... for gamepad buttons.
// Pointer positions are screen pixels with the origin at the bottom-left, y up (the layout's
// space; the device layer flips SDL's y). Pointer ids only need to be unique among the pointers
// down at once: the mouse and each finger.
//
// A control is held while any of its keys is (or a script holds it); when it goes down it
// presses the topmost live button bound to it, exactly as a pointer on that button would, and
// when it comes up it releases that button with a click.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace zr {

// The controls the game binds by default.
namespace controls {
inline constexpr std::string_view kGasPedal = "GasPedal";  // space, pad_a
inline constexpr std::string_view kShift = "Shift";        // up, return, keypad enter, pad_rb
inline constexpr std::string_view kNitrous = "Nitrous";    // n, pad_x
inline constexpr std::string_view kBack = "Back";          // escape, ac back, pad_back, pad_start
// Focus navigation (kFocusUp... kSubmit) is declared with the UiSystem that acts on it.
}  // namespace controls

// One row of the default binding table: a key of a control.
struct DefaultBinding {
  std::string_view control;
  std::string_view key;
};
// The table ResetBindings restores, focus navigation included; one row per key.
std::span<const DefaultBinding> DefaultBindings();

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, ControlDown, ControlUp,
    Cancel,  // lets go of everything; buttons release without a click
  };
  Type type = Type::KeyDown;
  std::string name{};  // key or control
  int pointer = 0;
  glm::vec2 position{0.0f};

  static InputEvent Key(Type type, std::string_view key);
  static InputEvent Pointer(Type type, int pointer, glm::vec2 position);
  // A script holding or letting go of a control, as one more key of it would.
  static InputEvent Control(Type type, std::string_view control);
};

class Input : public EngineService {
 public:
  explicit Input(Engine& engine);

  // --- events: applied at the start of the next frame
  void Push(InputEvent event);
  void PushKeyDown(std::string_view key) { Push(InputEvent::Key(InputEvent::Type::KeyDown, key)); }
  void PushKeyUp(std::string_view key) { Push(InputEvent::Key(InputEvent::Type::KeyUp, key)); }
  void PushPointerDown(int id, float x, float y) { Push(InputEvent::Pointer(InputEvent::Type::PointerDown, id, {x, y})); }
  void PushPointerMove(int id, float x, float y) { Push(InputEvent::Pointer(InputEvent::Type::PointerMove, id, {x, y})); }
  void PushPointerUp(int id, float x, float y) { Push(InputEvent::Pointer(InputEvent::Type::PointerUp, id, {x, y})); }
  // Lets go of every held key, control and pointer next frame, pressed buttons without a click
  // (focus lost, app backgrounded).
  void ReleaseAll() { Push({.type = InputEvent::Type::Cancel}); }
  // Applies an event at once (scripts and tests). Between frames, its "this frame" state belongs
  // to the next frame.
  void ApplyNow(const InputEvent& event);
  // Called at each Input phase after the queued events, before anything else reads input.
  void AddSource(std::function<void()> source);

  // --- state. "This frame" is the frame running; between frames (tests), the frame just run
  // and whatever was applied since, which also counts for the next one.
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;  // went down this frame
  bool GetKeyUp(std::string_view key) const;    // came up this frame
  bool GetControl(std::string_view control) const;
  bool GetControlDown(std::string_view control) const;
  bool GetControlUp(std::string_view control) const;
  std::optional<glm::vec2> PointerPosition(int id) const;
  // The first key that went down this frame, "" when none did (a key being captured for a binding).
  std::string_view FirstKeyDown() const;

  // --- bindings
  void Bind(std::string_view control, std::string_view key);
  void Unbind(std::string_view control, std::string_view key);
  // Back to the defaults listed in `controls`.
  void ResetBindings();
  // Valid until the bindings change.
  std::span<const std::string> KeysFor(std::string_view control) const;

 private:
  struct Stamp {
    std::string key;
    int64_t frame;
  };
  struct Control {
    std::string name;
    std::vector<std::string> keys;
    bool scripted = false;
    bool held = false;
    int64_t downFrame = -1;
    int64_t upFrame = -1;
  };
  struct Pointer {
    int id;
    glm::vec2 position;
  };

  void BeginFrame();
  void Apply(const InputEvent& e);
  void KeyChanged(const std::string& key, bool down);
  // Recomputes whether the control is held; on a change, presses or releases its button.
  void Refresh(size_t control);
  Control* Find(std::string_view control);
  const Control* Find(std::string_view control) const;
  Control& FindOrAdd(std::string_view control);
  // The frame whose state an event applied now belongs to.
  int64_t StateFrame() const;
  bool ThisFrame(int64_t stamp) const;

  Engine& engine_;
  bool betweenFrames_ = true;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> applying_;
  std::vector<std::function<void()>> sources_;
  std::vector<std::string> held_;
  std::vector<Stamp> pressed_;   // keys down, with the frame they went down in
  std::vector<Stamp> released_;  // keys up, likewise
  std::vector<Control> controls_;
  std::vector<Pointer> pointers_;
};

}  // namespace zr

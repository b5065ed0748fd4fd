/*
 * Plays scripted actions into Input. The timed calls put actions into a sorted list, and Run,
 * added as an Input source, executes the due ones through ApplyNow after the frame's queued
 * events. Clicks and taps leave a let-go in nextFrame_, while a hold adds a later Release to the
 * timed list. The immediate helpers skip both lists and apply straight away.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace zr {
namespace {

// Summed frame times drift by ulps; an action due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-9;

using Type = InputEvent::Type;

// `button` is set even on failure and may be null; `centre` is written only on success.
bool ButtonCentre(GameObject& object, UIButton*& button, glm::vec2& centre) {
  button = object.GetComponent<UIButton>();
  PixelRect r;
  if (!button || !button->TouchRect(r)) return false;
  centre = r.center();
  return true;
}

}  // namespace

ScriptedInput::ScriptedInput(Engine& engine) : engine_(engine), input_(engine.Get<Input>()) {
  // Input offers no way to remove a source, so this object must live as long as Input runs frames.
  input_.AddSource([this] { Run(); });
}

ScriptedInput& ScriptedInput::Add(Action action) {
  // Breaks ties between equal times, so actions due together run in the order they were added.
  // kNow is minus infinity, which sorts ahead of any finite time.
  action.order = nextOrder_++;
  auto at = std::upper_bound(actions_.begin(), actions_.end(), action, [](const Action& x, const Action& y) {
    return x.at < y.at || (x.at == y.at && x.order < y.order);
  });
  actions_.insert(at, std::move(action));
  return *this;
}

ScriptedInput& ScriptedInput::Press(std::string_view control, double at) {
  return Add({.at = at, .kind = Kind::Press, .name = std::string(control)});
}

ScriptedInput& ScriptedInput::Release(std::string_view control, double at) {
  return Add({.at = at, .kind = Kind::Release, .name = std::string(control)});
}

ScriptedInput& ScriptedInput::Click(std::string_view control, double at) {
  return Add({.at = at, .kind = Kind::Click, .name = std::string(control)});
}

ScriptedInput& ScriptedInput::Hold(std::string_view control, double seconds, double at) {
  return Add({.at = at, .kind = Kind::Hold, .name = std::string(control), .seconds = seconds});
}

ScriptedInput& ScriptedInput::Tap(glm::vec2 position, double at) {
  return Add({.at = at, .kind = Kind::Tap, .position = position});
}

ScriptedInput& ScriptedInput::TapObject(std::string_view objectName, double at) {
  return Add({.at = at, .kind = Kind::TapObject, .name = std::string(objectName)});
}

// Drops pending let-gos too, so a control pressed by a Click or Hold still under way stays down
// until it is released some other way.
void ScriptedInput::Clear() {
  actions_.clear();
  nextFrame_.clear();
}

void ScriptedInput::Run() {
  const int64_t frame = engine_.time().frameCount;
  // Let-gos first: a click in the last frame lets go before this frame's presses.
  for (size_t i = 0; i < nextFrame_.size();) {
    // A click made in frame 10 is kept while frame 10 runs and let go in frame 11. This also skips
    // entries added during this very loop.
    if (nextFrame_[i].frame >= frame) {
      ++i;
      continue;
    }
    Action a = std::move(nextFrame_[i]);
    // `i` stays put, since the erase moves the next entry into its place.
    nextFrame_.erase(nextFrame_.begin() + static_cast<std::ptrdiff_t>(i));
    Execute(a);
  }
  // Front first, popped before it runs: actions may add actions.
  while (!actions_.empty() && actions_.front().at <= engine_.time().time + kTimeEpsilon) {
    // The epsilon matters for summed times: ten steps of 0.1 add up to just under 1.0, yet an
    // action at 1.0 is due in that frame.
    Action a = std::move(actions_.front());
    actions_.erase(actions_.begin());
    Execute(a);
  }
}

void ScriptedInput::LetGoNextFrame(Action a) {
  a.frame = engine_.time().frameCount;
  nextFrame_.push_back(std::move(a));
}

void ScriptedInput::Execute(const Action& a) {
  switch (a.kind) {
    case Kind::Press:
      input_.ApplyNow(InputEvent::Control(Type::ControlDown, a.name));
      break;
    case Kind::Release:
      input_.ApplyNow(InputEvent::Control(Type::ControlUp, a.name));
      break;
    case Kind::Click:
      input_.ApplyNow(InputEvent::Control(Type::ControlDown, a.name));
      LetGoNextFrame({.kind = Kind::Release, .name = a.name});
      break;
    case Kind::Hold:
      input_.ApplyNow(InputEvent::Control(Type::ControlDown, a.name));
      // Counted from the time the press really ran, not from a.at, which may be minus infinity. An
      // action due at 2.0 that runs at 2.01 with 0.5 seconds is released at 2.51.
      Add({.at = engine_.time().time + a.seconds, .kind = Kind::Release, .name = a.name});
      break;
    case Kind::Tap:
    case Kind::TapObject: {
      glm::vec2 at = a.position;
      if (a.kind == Kind::TapObject) {
        GameObject* object = engine_.Find(a.name);
        UIButton* button = nullptr;
        if (!object || !ButtonCentre(*object, button, at)) {
          Log::Warn("scripted tap: no object '", a.name, "' with a button and a rect");
          // Leaves the whole case, so no pointer goes down and no let-go is queued.
          break;
        }
      }
      // A fresh id for each tap keeps overlapping taps apart; with a shared id, Input would treat
      // the second as the same pointer.
      const int pointer = nextPointer_++;
      input_.ApplyNow(InputEvent::Pointer(Type::PointerDown, pointer, at));
      // Comes up where it went down, even if the object has moved by then.
      LetGoNextFrame({.kind = Kind::PointerUp, .position = at, .pointer = pointer});
      break;
    }
    case Kind::PointerUp:
      input_.ApplyNow(InputEvent::Pointer(Type::PointerUp, a.pointer, a.position));
      break;
  }
}

void ScriptedInput::PressNow(std::string_view control) { input_.ApplyNow(InputEvent::Control(Type::ControlDown, control)); }

void ScriptedInput::ReleaseNow(std::string_view control) { input_.ApplyNow(InputEvent::Control(Type::ControlUp, control)); }

// Both stamps land in one frame, so GetControlDown and GetControlUp are both true afterwards. If a
// script already holds the control, the press is ignored and the release ends that hold.
void ScriptedInput::ClickNow(std::string_view control) {
  PressNow(control);
  ReleaseNow(control);
}

bool ScriptedInput::ClickObject(GameObject& object) {
  UIButton* button = nullptr;
  glm::vec2 centre{0.0f};
  if (!ButtonCentre(object, button, centre)) {
    Log::Warn("click: '", object.name(), "' has no button with a rect");
    return false;
  }
  const UiSystem* ui = engine_.TryGet<UiSystem>();
  // Asked before the tap, because the handlers it runs may change what is on top.
  const bool onTop = ui && ui->ButtonAt(centre) == button;
  if (!onTop) Log::Warn("click: '", object.name(), "' is not the button on top at its centre");
  const int pointer = nextPointer_++;
  // Sent even when another button is on top, which then gets the tap as it would from a finger.
  input_.ApplyNow(InputEvent::Pointer(Type::PointerDown, pointer, centre));
  input_.ApplyNow(InputEvent::Pointer(Type::PointerUp, pointer, centre));
  return onTop;
}

}  // namespace zr

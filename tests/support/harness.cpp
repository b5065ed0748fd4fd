/*
 * Runs an engine inside a test and drives it as a player would. The constructor clears the
 * process-wide statics, takes over the log and builds the engine; the destructor undoes this in
 * reverse. Press, Click and Hold go through PutFinger, which finds the control, works out what
 * would stop a touch and sends a real pointer-down event. Release and Click then send the matching
 * pointer-up and watch the button's signals to learn what it did. Refusals come back as assertion
 * results with a reason, while the lookup and text helpers record test failures themselves.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/game.h"
#include "platform/clock/wall_clock.h"
#include "platform/input/input.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "menus/loading.h"
#include "profile/mission_manager.h"
#include "race/setup/car_activator.h"

namespace zr::test {

// The statics are reset before the engine exists, so it cannot start on what an earlier test left.
// The log sink goes in before the engine too, so that lines logged while it is being built are
// kept.
Harness::Harness(uint64_t seed, bool registerGame, std::unique_ptr<PrefStore> prefs) {
  ResetProcessState();
  Log::SetSink([this](LogLevel level, std::string_view line) {
    lines_.emplace_back(line);
    if (level >= LogLevel::Warning) problems_.emplace_back(line);
  });
  EngineOptions options;
  options.seed = seed;
  options.prefs = std::move(prefs);
  engine_ = std::make_unique<Engine>(std::move(options));
  if (registerGame) RegisterGame(*engine_);
}

Harness::~Harness() {
  // The engine goes first, while the sink can still write to this object's lists. The sink holds
  // `this`, so it must be removed before those lists are destroyed.
  engine_.reset();
  Log::SetSink({});
  ResetProcessState();
}

// The statics that outlive scenes, back to how a fresh process starts.
void Harness::ResetProcessState() {
  WallClock::Shared().Reset();
  MissionManager::Reset();
  CarActivator::ResetStatics();
  Loading::Reset();
}

void Harness::SetNow(int year, int month, int day, int hour, int minute, int second) {
  // A zero offset makes the local time the test gives independent of the machine's time zone.
  WallClock::Shared().SetUtcOffset(TimeSpan::FromHours(0));
  WallClock::Shared().SetNow(DateTime(year, month, day, hour, minute, second, DateTimeKind::Local));
}

void Harness::Load(std::string_view scene) {
  // EXPECT records the failure and carries on, so the caller keeps running even when the scene is
  // missing.
  EXPECT_TRUE(engine_->LoadSceneNow(scene)) << "no scene '" << scene << "'";
}

bool Harness::RunUntil(const std::function<bool()>& done, double maxSeconds, std::string_view what) {
  bool ok = engine_->RunUntil(done, maxSeconds);
  EXPECT_TRUE(ok) << what << " did not happen within " << maxSeconds << " s";
  return ok;
}

GameObject* Harness::FindNamed(std::string_view name) const {
  // Only the first part is looked up by the engine; the rest goes to FindChild in one piece.
  // "PauseMenu/Card/Resume" becomes "PauseMenu" and then "Card/Resume". With no slash, substr(0,
  // npos) is the whole name.
  const size_t slash = name.find('/');
  GameObject* o = engine_->Find(name.substr(0, slash));
  if (!o || slash == std::string_view::npos) return o;
  return o->FindChild(name.substr(slash + 1));
}

GameObject& Harness::Object(std::string_view name) {
  GameObject* o = FindNamed(name);
  if (!o) {
    ADD_FAILURE() << "no object named '" << name << "'";
    // ADD_FAILURE only records, and there is no object to return a reference to, so the whole test
    // program stops here.
    std::abort();
  }
  return *o;
}

bool Harness::Logged(std::string_view fragment) const {
  for (const std::string& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

// ------------------------------------------------------------------ a player's finger

namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

std::string PathOf(const GameObject& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

std::string At(glm::vec2 p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

// Why the button would not take a finger whatever lay over it, or "".
std::string WhyOff(const GameObject& o, const UIButton& b, const PixelRect& touch) {
  // Walks from the object up to the root, so the nearest hidden ancestor is the one named. These
  // checks run in order and the first reason found wins.
  for (const GameObject* a = &o; a; a = a->parent())
    if (!a->activeSelf()) return a == &o ? "it is hidden" : "it is hidden with '" + PathOf(*a) + "'";
  if (!b.enabled()) return "its button is switched off";
  if (!b.interactable) return "its button is not interactable";
  if (!b.touchEnabled) return "its touch area is off";
  if (const UICanvas* c = UIRect::CanvasOf(o); c && !c->isActiveAndEnabled()) return "its canvas is switched off";
  if (touch.size().x <= 0.0f || touch.size().y <= 0.0f) return "its touch area is empty";
  return "";
}

// The topmost widget that takes touches at `p`, for a failure to name.
std::string BlockerAt(const UiSystem& ui, glm::vec2 p) {
  std::vector<UIGraphic*> order;
  ui.DrawOrder(order);
  // The draw order is walked from its end, where the widgets drawn last, and so on top, are found.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const UIRect* rect = (*it)->GetComponent<UIRect>();
    if ((*it)->raycastTarget && rect && rect->ScreenRect(ui.screenSize()).Contains(p))
      return "'" + PathOf((*it)->gameObject()) + "'";
  }
  return "a widget";
}

// Watches a signal for as long as it lives.
class Watch {
 public:
  // Keeps a handle as well as the signal because the event being watched may destroy the button.
  // The signal belongs to the button, so the destructor touches it only while the handle still
  // resolves.
  Watch(UIButton& button, UISignal& signal) : button_(button.handle<UIButton>()), signal_(signal) {
    id_ = signal_.Connect([this] { fired_ = true; });
  }
  ~Watch() {
    if (button_) signal_.Disconnect(id_);
  }
  // The connected callback points at this object's flag and the id is disconnected once, so a copy
  // would break both.
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  bool fired() const { return fired_; }

 private:
  Handle<UIButton> button_;
  UISignal& signal_;
  int id_ = 0;
  bool fired_ = false;
};

}  // namespace

// True means a finger is now down, not that the named control took it; `finger.tookPress` tells
// that. After true the caller has to send the pointer-up, or remember the finger so that Release
// can.
bool Harness::PutFinger(std::string_view name, Finger& finger, std::string& why) {
  GameObject* o = FindNamed(name);
  if (!o) {
    why = "there is no object '" + std::string(name) + "'";
    return false;
  }
  UIButton* button = o->GetComponent<UIButton>();
  PixelRect touch;
  if (!button || !button->TouchRect(touch)) {
    why = "'" + PathOf(*o) + "' has " + (button ? "no touch area (no UIRect)" : "no button");
    return false;
  }
  UiSystem& ui = engine_->Get<UiSystem>();
  // Each finger gets a fresh pointer id, so several can be down at once without being mixed up.
  finger = {std::string(name), nextPointer_++, touch.center(), {}, false};
  const PixelRect screen{{0.0f, 0.0f}, ui.screenSize()};
  // Worked out before the off-screen test, so a hidden button that also lies off the screen is
  // reported as hidden.
  why = WhyOff(*o, *button, touch);
  if (!screen.Contains(finger.at)) {
    if (why.empty()) why = "it lies off the screen, at " + At(finger.at);
    return false;
  }
  // Asked before the event is sent, since the handlers the press runs may move, hide or cover
  // things.
  UIButton* top = ui.ButtonAt(finger.at);
  if (top == button) {
    finger.pressed = button->handle<UIButton>();
    finger.tookPress = true;
  } else if (why.empty()) {
    why = top ? "'" + PathOf(top->gameObject()) + "' is over it at " + At(finger.at)
              : BlockerAt(ui, finger.at) + " blocks touches over it at " + At(finger.at);
  }
  // Sent even when another widget is on top, so that widget reacts as it would to a real touch.
  engine_->Get<Input>().ApplyNow(InputEvent::Pointer(InputEvent::Type::PointerDown, finger.pointer, finger.at));
  return true;
}

AssertionResult Harness::Press(std::string_view name) {
  Finger finger;
  std::string why;
  // The finger is kept even when the press went elsewhere, so a later Release can still lift it.
  if (PutFinger(name, finger, why)) fingers_.push_back(finger);
  if (finger.tookPress) return AssertionSuccess();
  return AssertionFailure() << "'" << name << "' did not take the press: " << why;
}

AssertionResult Harness::Release(std::string_view name) {
  // Searched from the back, so with two fingers on one name the newest is lifted first.
  auto it = std::find_if(fingers_.rbegin(), fingers_.rend(), [&](const Finger& f) { return f.name == name; });
  if (it == fingers_.rend()) return AssertionFailure() << "no finger is down on '" << name << "'";
  const Finger finger = *it;
  // A reverse iterator's base() is one past its element, hence the step. With three fingers and
  // the last one found, it.base() is end() and next(it).base() is index 2. The copy above is
  // needed because erasing ends the element.
  fingers_.erase(std::next(it).base());
  UIButton* button = finger.pressed.get();
  // Read before the pointer-up, which ends the press. False here means the button dropped it
  // earlier, for instance when it was hidden.
  const bool held = button && button->isPressed();
  std::optional<Watch> released;
  if (button) released.emplace(*button, button->onRelease);
  // Sent before any of the failure returns below, so no outcome leaves the pointer down in the
  // engine.
  engine_->Get<Input>().ApplyNow(InputEvent::Pointer(InputEvent::Type::PointerUp, finger.pointer, finger.at));
  if (!finger.tookPress) return AssertionFailure() << "the finger on '" << name << "' had not pressed it";
  if (!button) return AssertionFailure() << "'" << name << "' is gone from under the finger";
  if (!held)
    return AssertionFailure() << "'" << name << "' had let go already: it was hidden or switched off under the finger";
  // The button was held but gave no release when this pointer went up, so another pointer still
  // has it.
  if (!released->fired()) return AssertionFailure() << "'" << name << "' is still held by something else";
  return AssertionSuccess();
}

AssertionResult Harness::Click(std::string_view name) {
  Finger finger;
  std::string why;
  if (!PutFinger(name, finger, why)) return AssertionFailure() << "'" << name << "' did not take the click: " << why;
  std::optional<Watch> clicked;
  // Connected after the press and before the pointer-up, so only a click from this lift counts. A
  // button destroyed by its own press handler leaves `clicked` empty, which fails below.
  if (UIButton* pressed = finger.pressed.get()) clicked.emplace(*pressed, pressed->onClick);
  engine_->Get<Input>().ApplyNow(InputEvent::Pointer(InputEvent::Type::PointerUp, finger.pointer, finger.at));
  if (!finger.tookPress) return AssertionFailure() << "'" << name << "' did not take the click: " << why;
  if (!clicked || !clicked->fired())
    return AssertionFailure() << "'" << name << "' took the press but gave no click: it changed under the finger";
  return AssertionSuccess();
}

AssertionResult Harness::Hold(std::string_view name, double seconds) {
  AssertionResult pressed = Press(name);
  RunFor(seconds);
  // Runs even after a failed press, so the finger does not stay down for later steps. The press
  // failure is returned first, as the release failure would only follow from it.
  AssertionResult released = Release(name);
  if (!pressed) return pressed;
  return released;
}

std::string Harness::Text(std::string_view name) {
  GameObject* o = FindNamed(name);
  if (!o) {
    ADD_FAILURE() << "no object named '" << name << "'";
    return "";
  }
  // The object's own label wins, however many lie below it. Without one, exactly one label below
  // is accepted; two or more are listed by path so the test can name the one it means.
  if (const UILabel* own = o->GetComponent<UILabel>()) return own->text();
  const std::vector<UILabel*> below = o->GetComponentsInChildren<UILabel>(true);
  if (below.size() == 1) return below.front()->text();
  if (below.empty()) {
    ADD_FAILURE() << "'" << PathOf(*o) << "' has no label, nor any below it";
  } else {
    std::string which;
    for (const UILabel* l : below) which += " '" + PathOf(l->gameObject()) + "'";
    ADD_FAILURE() << "'" << PathOf(*o) << "' has no label of its own and " << below.size() << " below it:" << which;
  }
  return "";
}

}  // namespace zr::test

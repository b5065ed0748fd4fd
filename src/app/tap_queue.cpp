/*
 * Plays queued button taps through the input system, at most one pointer event per frame. Attach
 * registers Run as an input source; each call either lifts the pointer pressed earlier or looks
 * for the next name among the tappable buttons and presses its centre. A name that waits too long
 * sets the failure text, which stops further taps. The owner polls Settled and failed to learn
 * when the queue is done.
 */
#include "app/tap_queue.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "profile/scene_flow.h"

namespace zr {
namespace {

struct Sweep {
  const UiSystem* ui;
  std::vector<UIButton*>* out;
};

// The strict size test keeps the index of the dot in range. "Race.Start" matches the prefix
// "Race"; "Racer" and "Race" itself do not.
bool StartsWithDotted(std::string_view name, std::string_view prefix) {
  return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix && name[prefix.size()] == '.';
}

}  // namespace

void TappableButtons(Engine& engine, std::vector<UIButton*>& out) {
  out.clear();
  const UiSystem* ui = engine.TryGet<UiSystem>();
  if (!ui) return;
  // One pointer captured, so the callback stays in std::function's own storage.
  Sweep sweep{ui, &out};
  engine.ForEachObject([&sweep](GameObject& o) {
    UIButton* b = o.GetComponent<UIButton>();
    PixelRect r;
    if (!b || !o.activeInHierarchy() || !b->TouchRect(r)) return;
    const glm::vec2 c = r.center();
    const glm::vec2 screen = sweep.ui->screenSize();
    if (c.x < 0.0f || c.y < 0.0f || c.x >= screen.x || c.y >= screen.y) return;
    // The topmost button there is the one a finger would press: anything hidden, switched off
    // or covered is not it.
    if (sweep.ui->ButtonAt(c) == b) sweep.out->push_back(b);
  });
}

// An exact name wins even after dotted ones were seen. Two dotted matches give null, so the tap
// keeps waiting instead of guessing.
UIButton* TapTarget(const std::vector<UIButton*>& shown, std::string_view name) {
  UIButton* dotted = nullptr;
  int dottedCount = 0;
  for (UIButton* b : shown) {
    const std::string& n = b->gameObject().name();
    if (n == name) return b;
    if (StartsWithDotted(n, name)) {
      dotted = b;
      ++dottedCount;
    }
  }
  return dottedCount == 1 ? dotted : nullptr;
}

TapQueue::TapQueue(std::vector<std::string> names) : names_(std::move(names)) {}

void TapQueue::Attach(Engine& engine) {
  if (names_.empty()) return;
  shown_.reserve(64);
  engine.Get<Input>().AddSource([this, &engine] { Run(engine); });
}

void TapQueue::Run(Engine& engine) {
  Input& input = engine.Get<Input>();
  const double now = engine.time().unscaledTime;
  // The first run adds nothing, as lastRun_ starts negative. It is updated during a hold too, so
  // held time is not added in one lump afterwards.
  if (lastRun_ >= 0 && !held_) waited_ += now - lastRun_;
  lastRun_ = now;
  if (pendingUp_ >= 0) {
    // A tap lets go the frame after it lands; the next one waits at least until the next frame.
    input.ApplyNow(InputEvent::Pointer(InputEvent::Type::PointerUp, pendingUp_, {upX_, upY_}));
    pendingUp_ = -1;
    return;
  }
  if (next_ >= names_.size() || failed()) return;
  TappableButtons(engine, shown_);
  UIButton* target = TapTarget(shown_, names_[next_]);
  if (!target) {
    // The small margin absorbs rounding in the summed frame times.
    if (waited_ + 1e-9 < kPatienceSeconds) return;
    failure_ = "--tap " + names_[next_] + ": no such button shown within 30 s; shown:";
    if (shown_.empty()) failure_ += " none";
    for (size_t i = 0; i < shown_.size(); ++i) failure_ += (i ? ", " : " ") + shown_[i]->gameObject().name();
    return;
  }
  PixelRect r;
  // The result needs no check: the target was listed in this same call, which required TouchRect
  // to succeed.
  target->TouchRect(r);
  const glm::vec2 at = r.center();
  Log::Info("tap: '", target->gameObject().name(), "'");
  pendingUp_ = pointer_++;
  upX_ = at.x;
  upY_ = at.y;
  input.ApplyNow(InputEvent::Pointer(InputEvent::Type::PointerDown, pendingUp_, at));
  lastTapAt_ = now;
  waited_ = 0.0;
  ++next_;
}

bool TapQueue::Settled(Engine& engine) const {
  if (names_.empty()) return true;
  // A failed tap never advances next_, so a failed queue never settles; callers must test failed()
  // as well.
  if (next_ < names_.size() || pendingUp_ >= 0) return false;
  if (engine.time().unscaledTime - lastTapAt_ + 1e-9 < kSettleSeconds) return false;
  const Scene* s = engine.activeScene();
  if (!s) return true;
  const std::string& n = s->name();
  return n != SceneNames::MiamiDrag && n != SceneNames::Runway && n != SceneNames::Loader;
}

}  // namespace zr

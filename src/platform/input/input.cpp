/*
 * Queues input events, applies them at the Input phase, then runs the sources. Apply turns events
 * into held keys, pointers and scripted flags, and Refresh derives each control's held state from
 * its keys and its flag, telling the UiSystem when that changes. Presses and releases are kept as
 * frame numbers, so the "this frame" queries compare stamps instead of relying on flags being
 * reset. UI calls may run handlers that change bindings, so loops here go by index and state is
 * written before the UI is told.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "platform/ui/ui_system.h"

namespace zr {
namespace {

// std::tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
// hence the cast to unsigned char first.
char LowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

void MakeLower(std::string& s) {
  for (char& c : s) c = LowerChar(c);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  MakeLower(out);
  return out;
}

bool IsKeyEvent(const InputEvent& e) {
  return e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp;
}

// `stored` is lower case already; queries may come in any case and must not allocate.
bool SameKey(std::string_view stored, std::string_view query) {
  // The size test must come first: std::equal reads as many characters from `query` as `stored`
  // has. Only the query is lowered, so "Return" finds a stored "return", but a stored "Return"
  // would match nothing.
  return stored.size() == query.size() &&
         std::equal(stored.begin(), stored.end(), query.begin(), [](char a, char b) { return a == LowerChar(b); });
}

bool Has(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameKey(n, name); });
}

// The default binding table, one row per key.
constexpr DefaultBinding kDefaultBindings[] = {
    {controls::kGasPedal, "space"},   {controls::kGasPedal, "pad_a"},
    {controls::kShift, "up"},         {controls::kShift, "return"},
    {controls::kShift, "keypad enter"}, {controls::kShift, "pad_rb"},
    {controls::kNitrous, "n"},        {controls::kNitrous, "pad_x"},
    {controls::kBack, "escape"},      {controls::kBack, "ac back"},
    {controls::kBack, "pad_back"},    {controls::kBack, "pad_start"},
    // Focus navigation; the UiSystem ignores these where no canvas asks for it.
    {controls::kFocusUp, "up"},       {controls::kFocusUp, "pad_up"},
    {controls::kFocusDown, "down"},   {controls::kFocusDown, "pad_down"},
    {controls::kFocusLeft, "left"},   {controls::kFocusLeft, "pad_left"},
    {controls::kFocusRight, "right"}, {controls::kFocusRight, "pad_right"},
    {controls::kFocusNext, "tab"},    {controls::kFocusNext, "pad_rb"},
    {controls::kFocusPrevious, "shift+tab"}, {controls::kFocusPrevious, "pad_lb"},
    {controls::kSubmit, "return"},    {controls::kSubmit, "keypad enter"},
    {controls::kSubmit, "space"},     {controls::kSubmit, "pad_a"},
};

}  // namespace

std::span<const DefaultBinding> DefaultBindings() { return kDefaultBindings; }

InputEvent InputEvent::Key(Type type, std::string_view key) {
  InputEvent e;
  e.type = type;
  e.name = Lower(key);
  return e;
}

InputEvent InputEvent::Pointer(Type type, int pointer, glm::vec2 position) {
  InputEvent e;
  e.type = type;
  e.pointer = pointer;
  e.position = position;
  return e;
}

InputEvent InputEvent::Control(Type type, std::string_view control) {
  InputEvent e;
  e.type = type;
  // Control names keep their case, unlike keys: Find compares them exactly, so "shift" and "Shift"
  // are two controls.
  e.name = std::string(control);
  return e;
}

Input::Input(Engine& engine) : engine_(engine) {
  // No key is held yet, so the Refresh inside each Bind sees no change and returns before it asks
  // for the UiSystem.
  ResetBindings();
  engine.AddHook(FramePhase::Input, [this] { BeginFrame(); });
  engine.AddHook(FramePhase::EndFrame, [this] { betweenFrames_ = true; });
}

int64_t Input::StateFrame() const {
  // An event applied after EndFrame of frame 7 is stamped 8, so frame 8 still sees it as new. This
  // counts on frameCount going up by one before the next Input phase.
  const int64_t frame = engine_.time().frameCount;
  return betweenFrames_ ? frame + 1 : frame;
}

bool Input::ThisFrame(int64_t stamp) const {
  const int64_t frame = engine_.time().frameCount;
  // Between frames two stamps match: with frameCount 7, both 7 (the frame just run) and 8 (applied
  // since). Once BeginFrame runs for frame 8, only 8 does.
  return stamp == frame || (betweenFrames_ && stamp == frame + 1);
}

void Input::BeginFrame() {
  betweenFrames_ = false;
  const int64_t frame = engine_.time().frameCount;
  // Only older stamps go. Clearing the lists would lose presses applied between frames, which
  // already carry this frame's number.
  std::erase_if(pressed_, [&](const Stamp& s) { return s.frame < frame; });
  std::erase_if(released_, [&](const Stamp& s) { return s.frame < frame; });
  // Events pushed by handlers while these apply wait for the next frame.
  applying_.swap(queue_);
  for (const InputEvent& e : applying_) Apply(e);
  // Must be empty before the next swap, or these events would become the queue and apply again.
  applying_.clear();
  // The size is read again each round, so a source added by another source already runs in this
  // frame.
  for (size_t i = 0; i < sources_.size(); ++i) {
    // A copy: a source may add another source.
    std::function<void()> source = sources_[i];
    source();
  }
}

void Input::Push(InputEvent event) {
  if (IsKeyEvent(event)) MakeLower(event.name);
  queue_.push_back(std::move(event));
}

void Input::ApplyNow(const InputEvent& event) {
  if (IsKeyEvent(event)) {
    // Rebuilt through Key to get a lower case name, since `event` is const and held_ must store
    // lower case only.
    Apply(InputEvent::Key(event.type, event.name));
  } else {
    Apply(event);
  }
}

void Input::AddSource(std::function<void()> source) { sources_.push_back(std::move(source)); }

void Input::Apply(const InputEvent& e) {
  // May be null: key, control and pointer state is still tracked then, and only the routing to
  // widgets is skipped.
  UiSystem* ui = engine_.TryGet<UiSystem>();
  switch (e.type) {
    case InputEvent::Type::KeyDown:
      // A repeated KeyDown for a held key is dropped, so GetKeyDown reports only the first press.
      if (!Has(held_, e.name)) KeyChanged(e.name, true);
      break;
    case InputEvent::Type::KeyUp:
      // A KeyUp for a key that isn't held, such as one already let go by Cancel, leaves no stamp.
      if (Has(held_, e.name)) KeyChanged(e.name, false);
      break;
    case InputEvent::Type::ControlDown:
    case InputEvent::Type::ControlUp: {
      const bool down = e.type == InputEvent::Type::ControlDown;
      Control& c = FindOrAdd(e.name);
      // The scripted hold is a flag, not a count: after two ControlDown events, one ControlUp ends
      // it.
      if (c.scripted == down) break;
      c.scripted = down;
      Refresh(static_cast<size_t>(&c - controls_.data()));
      break;
    }
    case InputEvent::Type::PointerDown: {
      auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.pointer; });
      // A second PointerDown with an id already down updates that entry, so each id appears once
      // in pointers_.
      if (it == pointers_.end()) {
        pointers_.push_back({e.pointer, e.position});
      } else {
        it->position = e.position;
      }
      if (ui) ui->PointerDown(e.pointer, e.position);
      break;
    }
    case InputEvent::Type::PointerMove:
      // Moves count only for pointers that are down; with an unknown id nothing changes.
      for (Pointer& p : pointers_)
        if (p.id == e.pointer) p.position = e.position;
      break;
    case InputEvent::Type::PointerUp:
      // Erased before the UI is told, so PointerPosition already gives nothing for this id when
      // the UiSystem handles the release.
      std::erase_if(pointers_, [&](const Pointer& p) { return p.id == e.pointer; });
      if (ui) ui->PointerUp(e.pointer, e.position);
      break;
    case InputEvent::Type::Cancel:
      // Buttons first, so the key and control let-gos below find nothing left to click.
      if (ui) ui->CancelAll();
      pointers_.clear();
      while (!held_.empty()) {
        // A copy, because KeyChanged erases this very element from held_ while still using the
        // name.
        const std::string key = held_.back();
        KeyChanged(key, false);
      }
      // Controls held by a script stayed down through the key loop above; dropping the flag lets
      // them go here.
      for (size_t i = 0; i < controls_.size(); ++i) {
        controls_[i].scripted = false;
        Refresh(i);
      }
      break;
  }
}

// held_ has to be updated before the loop over the controls, because Refresh works out their state
// from it.
void Input::KeyChanged(const std::string& key, bool down) {
  const int64_t frame = StateFrame();
  if (down) {
    held_.push_back(key);
    pressed_.push_back({key, frame});
  } else {
    std::erase(held_, key);
    released_.push_back({key, frame});
  }
  // By index: a button handler may change the bindings.
  for (size_t i = 0; i < controls_.size(); ++i)
    if (Has(controls_[i].keys, key)) Refresh(i);
}

void Input::Refresh(size_t index) {
  Control& c = controls_[index];
  bool now = c.scripted;
  for (const std::string& k : c.keys) now = now || Has(held_, k);
  // With "up" and "return" both held for one control, letting go of "up" changes nothing: no stamp
  // and no UI call until the last key is up.
  if (now == c.held) return;
  // Written before the UI call, so handlers that query this control see its new state. `c` must
  // not be used after that call, as a handler may make controls_ reallocate.
  c.held = now;
  (now ? c.downFrame : c.upFrame) = StateFrame();
  UiSystem* ui = engine_.TryGet<UiSystem>();
  if (!ui) return;
  // A copy of the name: the handlers this runs may rebind controls.
  const std::string name = c.name;
  if (now) {
    ui->ControlDown(name);
  } else {
    ui->ControlUp(name);
  }
}

// ---------------------------------------------------------------- state

bool Input::GetKey(std::string_view key) const { return Has(held_, key); }

// A key that goes down and up within one frame answers true here and in GetKeyUp, while GetKey is
// already false.
bool Input::GetKeyDown(std::string_view key) const {
  return std::any_of(pressed_.begin(), pressed_.end(),
                     [&](const Stamp& s) { return ThisFrame(s.frame) && SameKey(s.key, key); });
}

bool Input::GetKeyUp(std::string_view key) const {
  return std::any_of(released_.begin(), released_.end(),
                     [&](const Stamp& s) { return ThisFrame(s.frame) && SameKey(s.key, key); });
}

bool Input::GetControl(std::string_view control) const {
  const Control* c = Find(control);
  return c && c->held;
}

bool Input::GetControlDown(std::string_view control) const {
  const Control* c = Find(control);
  return c && ThisFrame(c->downFrame);
}

bool Input::GetControlUp(std::string_view control) const {
  const Control* c = Find(control);
  return c && ThisFrame(c->upFrame);
}

std::optional<glm::vec2> Input::PointerPosition(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return p.position;
  return std::nullopt;
}

std::string_view Input::FirstKeyDown() const {
  // Stamps are in the order applied, so the earliest match wins. The view points into pressed_ and
  // is good only until that list changes, at the latest when BeginFrame drops the stamp.
  for (const Stamp& s : pressed_)
    if (ThisFrame(s.frame)) return s.key;
  return {};
}

// ---------------------------------------------------------------- bindings

Input::Control* Input::Find(std::string_view control) {
  for (Control& c : controls_)
    if (c.name == control) return &c;
  return nullptr;
}

const Input::Control* Input::Find(std::string_view control) const {
  for (const Control& c : controls_)
    if (c.name == control) return &c;
  return nullptr;
}

Input::Control& Input::FindOrAdd(std::string_view control) {
  if (Control* c = Find(control)) return *c;
  // Adding may move the whole vector, so earlier Control pointers and references become invalid.
  // Indexes stay good, as controls are never removed.
  controls_.push_back({});
  controls_.back().name = std::string(control);
  return controls_.back();
}

void Input::Bind(std::string_view control, std::string_view key) {
  std::string k = Lower(key);
  Control& c = FindOrAdd(control);
  if (Has(c.keys, k)) return;
  c.keys.push_back(std::move(k));
  // Binding a key that is already down presses the control at once.
  Refresh(static_cast<size_t>(&c - controls_.data()));
}

void Input::Unbind(std::string_view control, std::string_view key) {
  Control* c = Find(control);
  if (!c) return;
  std::erase(c->keys, Lower(key));
  // Taking away the only key holding a control counts as the control coming up.
  Refresh(static_cast<size_t>(c - controls_.data()));
}

void Input::ResetBindings() {
  // Keys are cleared first, so a control held by a default key comes up here and goes down again
  // in the loop below: a held "space" gives GasPedal an up and then a down. Controls without
  // default keys stay in the list with none.
  for (size_t i = 0; i < controls_.size(); ++i) {
    controls_[i].keys.clear();
    Refresh(i);
  }
  for (const auto& b : kDefaultBindings) Bind(b.control, b.key);
}

std::span<const std::string> Input::KeysFor(std::string_view control) const {
  const Control* c = Find(control);
  // An unknown control looks the same to the caller as one with no keys: an empty span.
  if (!c) return {};
  return c->keys;
}

}  // namespace zr

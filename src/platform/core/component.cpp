/*
 * Forwards a component's requests to its object and engine, and keeps its enabled state and named
 * operations. enabled_ is what was asked for, while live_ tells whether OnEnable has been
 * delivered without its OnDisable, so the two differ while the object is inactive.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr {

Component::Component() : life_(std::make_shared<Lifetime>()) {}
Component::~Component() = default;

// owner_ is null until the component is attached, so these accessors do not work in a constructor.
Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const Time& Component::time() const { return owner_->engine().time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || destroyed_) return;
  if (!enabled && live_) {
    // Dropped before the callback, so OnDisable already sees isActiveAndEnabled() as false.
    live_ = false;
    OnDisable();
  } else if (enabled && owner_->activeInHierarchy() && !owner_->scene().deferring()) {
    owner_->ActivateComponents();
  }
}

uint64_t Component::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
    Log::Warn("routine not started: object '", owner_ ? owner_->name() : std::string("?"), "' is inactive");
    return 0;
  }
  return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(uint64_t id) {
  if (owner_) engine().StopRoutine(*this, id);
}

void Component::StopAllRoutines() {
  if (owner_) engine().StopRoutines(*this);
}

void Component::On(std::string name, std::function<void()> op) {
  operations_.push_back({std::move(name), std::move(op), {}});
}

void Component::On(std::string name, std::function<void(const MessageArg&)> op) {
  operations_.push_back({std::move(name), {}, std::move(op)});
}

bool Component::Receive(std::string_view op, const MessageArg& arg) {
  bool any = false;
  for (size_t i = 0; i < operations_.size(); ++i) {
    // Each operation of that name runs, in order of registration, including one added by an
    // operation running now.
    if (operations_[i].name != op) continue;
    any = true;
    // Copy: the operation may register further operations.
    Operation o = operations_[i];
    if (o.withArg) {
      o.withArg(arg);
    } else if (o.plain) {
      o.plain();
    }
  }
  return any;
}

}  // namespace zr

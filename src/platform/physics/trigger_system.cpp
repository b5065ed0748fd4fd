/*
 * Finds, each fixed step, which triggers overlap which colliders, and reports the pairs that did
 * not overlap the step before. Slots stay sorted by creation order, so the pairs come out sorted
 * and the last step's list can be binary searched. Reports go out after the new list is in place,
 * so a collider unregistered by a handler is removed from both the overlaps and the waiting
 * reports.
 */
#include "platform/physics/trigger_system.h"

#include <algorithm>

namespace zr {

TriggerSystem::TriggerSystem(Engine& engine) {
  engine.AddHook(FramePhase::FixedStep, [this] { Step(); });
}

bool TriggerSystem::Before(const Pair& a, const Pair& b) {
  if (a.triggerOrder != b.triggerOrder) return a.triggerOrder < b.triggerOrder;
  return a.otherOrder < b.otherOrder;
}

void TriggerSystem::Register(BoxCollider& c) {
  if (c.system_) return;
  c.system_ = this;
  auto at = std::upper_bound(slots_.begin(), slots_.end(), c.order_,
                             [](const BoxCollider::Order& o, const Slot& s) { return o < s.order; });
  slots_.insert(at, Slot{&c, c.order_, {}, nullptr, 0.0f});
}

void TriggerSystem::Unregister(BoxCollider& c) {
  if (c.system_ != this) return;
  c.system_ = nullptr;
  std::erase_if(slots_, [&](const Slot& s) { return s.collider == &c; });
  // Forgetting its pairs means a collider disabled and enabled again inside a trigger is reported
  // anew.
  std::erase_if(overlaps_, [&](const Pair& p) { return p.trigger == &c || p.other == &c; });
  // Reports still queued this step must not reach (or name) it.
  for (Pair& p : entries_)
    if (p.trigger == &c || p.other == &c) p.trigger = p.other = nullptr;
}

void TriggerSystem::Step() {
  for (Slot& s : slots_) {
    s.box = s.collider->WorldBox();
    s.root = s.collider->gameObject().root();
    s.radius = BoundingRadius(s.box);
  }
  // Built in slot order, so already sorted by Before.
  current_.clear();
  for (const Slot& t : slots_) {
    if (!t.collider->isTrigger) continue;
    for (const Slot& o : slots_) {
      // The root test also keeps a trigger from meeting itself. The cheap ball test comes before
      // the exact one.
      if (o.root == t.root || BallsApart(t.box, t.radius, o.box, o.radius) || !Overlaps(t.box, o.box)) continue;
      Pair p{t.collider, o.collider, t.order, o.order};
      current_.push_back(p);
      if (!std::binary_search(overlaps_.begin(), overlaps_.end(), p, Before)) entries_.push_back(p);
    }
  }
  overlaps_.swap(current_);
  Dispatch();
}

void TriggerSystem::Dispatch() {
  // Index loops: a report may enable, disable or add colliders and components.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].trigger) continue;
    BoxCollider& other = *entries_[i].other;
    contact_.collider = &other;
    contact_.tag.assign(other.gameObject().tag());
    contact_.root = other.gameObject().root();
    contact_.trigger = entries_[i].trigger;
    GameObject& target = entries_[i].trigger->gameObject();
    // Unregistering either collider nulls the entry's trigger, which ends this loop at once.
    for (size_t k = 0; k < target.components().size() && entries_[i].trigger; ++k) {
      Component* c = target.components()[k].get();
      if (c->isActiveAndEnabled()) c->OnTriggerEnter(contact_);
    }
  }
  entries_.clear();
}

}  // namespace zr

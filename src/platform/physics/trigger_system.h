// Finds colliders entering trigger boxes after each fixed step and tells the trigger's object
// (OnTriggerEnter), once per entry, in a repeatable order.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/oriented_box.h"
#include "platform/physics/trigger_contact.h"

namespace zr {

// Every active, enabled trigger is tested against every active, enabled collider outside its
// own object tree. An entry is reported when a pair starts to overlap; a pair that separates and
// overlaps again is a new entry; a pair whose collider is disabled, deactivated or destroyed is
// forgotten. Reports go to the trigger object's active, enabled components, ordered by trigger
// creation, then by collider creation. Overlap is sampled per fixed step: a collider that
// jumps over a trigger between two steps is not seen.
class TriggerSystem final : public EngineService {
 public:
  explicit TriggerSystem(Engine& engine);

  // Colliders taking part now.
  size_t colliderCount() const { return slots_.size(); }

 private:
  friend class BoxCollider;

  struct Slot {
    BoxCollider* collider;
    BoxCollider::Order order;
    OrientedBox box;
    GameObject* root;
    float radius = 0.0f;  // BoundingRadius of box
  };
  struct Pair {
    BoxCollider* trigger;
    BoxCollider* other;
    BoxCollider::Order triggerOrder;
    BoxCollider::Order otherOrder;
  };
  static bool Before(const Pair& a, const Pair& b);

  void Register(BoxCollider& c);
  void Unregister(BoxCollider& c);
  void Step();
  void Dispatch();

  std::vector<Slot> slots_;      // creation order
  std::vector<Pair> overlaps_;   // as of the last step, sorted by Before
  std::vector<Pair> current_;    // being built; swapped with overlaps_
  std::vector<Pair> entries_;    // new this step, waiting to be reported
  TriggerContact contact_;       // reused so reports don't allocate
};

}  // namespace zr

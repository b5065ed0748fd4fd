/*
 * Gives an object a box in world space and keeps it registered with the TriggerSystem while
 * enabled.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/engine.h"
#include "platform/physics/trigger_system.h"

namespace zr {

OrientedBox BoxCollider::WorldBox() const {
  return OrientedBox::FromLocal(transform().WorldMatrix(), center, size);
}

void BoxCollider::Awake() {
  const auto& components = gameObject().components();
  uint32_t slot = 0;
  while (slot < components.size() && components[slot].get() != this) ++slot;
  // Register copies this order to place the collider, so it must be set before OnEnable.
  order_ = {gameObject().serial(), slot};
}

void BoxCollider::OnEnable() { engine().Get<TriggerSystem>().Register(*this); }

void BoxCollider::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void BoxCollider::OnDestroy() {
  if (system_) system_->Unregister(*this);
}

}  // namespace zr

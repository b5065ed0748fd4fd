// A box volume on an object: a trigger (finish line, zone) or a body that triggers can detect.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/oriented_box.h"

namespace zr {

class TriggerSystem;

class BoxCollider final : public Component {
 public:
  glm::vec3 center{0.0f};  // in the object's local space
  glm::vec3 size{1.0f};    // local; the object's world scale applies on top
  bool isTrigger = false;

  // Where the box is now, from the object's world transform.
  OrientedBox WorldBox() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class TriggerSystem;

  // Creation order: the object's serial, then the component's place on the object.
  struct Order {
    uint64_t object = 0;
    uint32_t slot = 0;
    auto operator<=>(const Order&) const = default;
  };

  TriggerSystem* system_ = nullptr;  // set while registered
  Order order_;
};

}  // namespace zr

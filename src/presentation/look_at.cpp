#include "presentation/look_at.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr {

void LookAt::Awake() {
  GameObject* target = engine().FindWithTag(targetTag);
  if (!target) {
    Log::Warn("LookAt on '", gameObject().name(), "': no object tagged '", targetTag, "'");
    return;
  }
  target_ = target->handle();
  tracked_ = true;
  cameraTarget = &target->transform();
}

void LookAt::LateUpdate() {
  // The tagged object may leave with its scene before this one does.
  if (tracked_ && !target_) {
    cameraTarget = nullptr;
    tracked_ = false;
  }
  if (cameraTarget) transform().LookAt(cameraTarget->position());
}

}  // namespace zr

/*
 * OnEnable deactivates Cam, and a null Cam is simply skipped.
 */
#include "presentation/cam_disable.h"

#include "platform/core/game_object.h"

namespace zr {

void CamDisable::OnEnable() {
  if (Cam) Cam->SetActive(false);
}

}  // namespace zr

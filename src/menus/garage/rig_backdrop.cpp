/*
 * Switches the backdrop off when this component is enabled and on again when it is disabled.
 */
#include "menus/garage/rig_backdrop.h"

#include "platform/core/game_object.h"

namespace zr {

void RigBackdrop::OnEnable() {
  if (Backdrop) Backdrop->SetActive(false);
}

void RigBackdrop::OnDisable() {
  if (Backdrop) Backdrop->SetActive(true);
}

}  // namespace zr

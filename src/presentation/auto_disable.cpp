/*
 * OnEnable starts a coroutine that waits Delay seconds and then deactivates the whole object.
 */
#include "presentation/auto_disable.h"

#include "platform/core/game_object.h"

namespace zr {

void AutoDisable::OnEnable() { StartRoutine(DisableRoutine()); }

Routine AutoDisable::DisableRoutine() {
  co_await WaitForSeconds(Delay);
  gameObject().SetActive(false);
}

}  // namespace zr

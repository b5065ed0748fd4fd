/*
 * Awake makes both settings once: the engine's persistence mark and the DeviceRequests sleep
 * timeout.
 */
#include "presentation/dont_destroy.h"

#include "platform/core/engine.h"
#include "platform/device/device_requests.h"

namespace zr {

void DontDestroy::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  engine().Get<DeviceRequests>().sleepTimeout = SleepTimeout::NeverSleep;
}

}  // namespace zr

// Screen requests that game code makes of the device beyond DeviceRequests: the frame rate the
// game would like. The device layer reads it; headless runs keep their fixed step.
#pragma once
#include "platform/core/engine.h"

namespace zr {

class Screen : public EngineService {
 public:
  explicit Screen(Engine&) {}

  static constexpr int kDeviceDefault = -1;
  int targetFrameRate = kDeviceDefault;  // frames per second; kDeviceDefault leaves it to the device
};

}  // namespace zr

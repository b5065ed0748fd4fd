// What game code asks of the phone or window beyond the scene: the screen's sleep time-out and
// web pages to open. The device layer reads and serves these; headless runs just record them.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace zr {

enum class SleepTimeout { SystemSetting, NeverSleep };

class DeviceRequests : public EngineService {
 public:
  explicit DeviceRequests(Engine&) {}

  SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;

  void OpenURL(std::string_view url) { openedUrls_.emplace_back(url); }
  // Every address asked for, oldest first; the device layer takes them with TakeUrls.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  std::vector<std::string> TakeUrls() { return std::exchange(openedUrls_, {}); }
  // Fullscreen or a window, as the settings ask; the device takes it with TakeFullscreen.
  void SetFullscreen(bool on) { fullscreen_ = on; }
  std::optional<bool> TakeFullscreen() { return std::exchange(fullscreen_, std::nullopt); }

 private:
  std::vector<std::string> openedUrls_;
  std::optional<bool> fullscreen_;
};

}  // namespace zr

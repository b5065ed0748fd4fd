// The window device (SDL2, OpenGL ES, the sound card) is built as a module of its own that the
// program opens only when it opens a window: a headless run then never loads SDL, GL or the
// sound libraries, and their start-up is most of a headless race process's fixed cost.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace zr {

// The module's file name and the name of its one entry point.
inline constexpr const char* kWindowModuleName = "zarvek-window.so";
inline constexpr const char* kWindowDeviceEntry = "zr_create_window_device";
// The entry point: a new device that owns its window, or null with the reason in `error`.
using CreateWindowDeviceFn = Device* (*)(const DeviceOptions* options, std::string* error);

// Where the module is looked for, in order: beside the program (a build tree), then in the
// installed tree's library folder for the program's bin folder.
std::vector<std::string> WindowModuleCandidates(const std::string& programDir);

// Opens the module (once; it stays loaded, since devices run its code until the process ends) and
// the window; null with the reason in `error` when either fails.
std::unique_ptr<Device> OpenWindowDevice(const DeviceOptions& options, std::string* error);

}  // namespace zr

// The desktop and phone device: an SDL2 window with an OpenGL ES 3.0 context, its keyboard,
// mouse, touch and game controller events, and the sound card.
#pragma once
#include <memory>
#include <string>

#include "platform/device/device.h"

namespace zr {

// Opens the window and its context; null with the reason in `error` when no ES 3.0 context can
// be had. No sound card is not an error: the game then runs silent.
std::unique_ptr<Device> CreateSdlDevice(const DeviceOptions& options, std::string* error);

}  // namespace zr

// The window module's entry point (see platform/device/window_device.h).
extern "C" zr::Device* zr_create_window_device(const zr::DeviceOptions* options, std::string* error);

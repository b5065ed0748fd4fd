// The window as the player last left it: fullscreen or not and its windowed size, saved when
// they change (F11, the settings screen, a resize) and used at the next start. --window wins.
#pragma once

namespace zr {

class PrefStore;
struct DeviceOptions;
struct Options;

void ApplySavedWindow(PrefStore& store, const Options& options, DeviceOptions& device);

}  // namespace zr

// The race controls a player may rebind, on the keyboard and on a gamepad: which keys each holds,
// how they are kept in the saved state, and how they reach the Input binding table. Focus
// navigation (arrows, Tab, Enter) is never rebound, so the menus stay reachable.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/input/input.h"

namespace zr {
class PrefStore;
}

namespace zr::bindings {

enum class Device { Keyboard, Gamepad };
inline constexpr std::array<Device, 2> kDevices = {Device::Keyboard, Device::Gamepad};
inline constexpr std::array<std::string_view, 4> kControls = {controls::kGasPedal, controls::kShift,
                                                              controls::kNitrous, controls::kBack};
// Cancels a capture, so it is never captured itself.
inline constexpr std::string_view kCancelKey = "escape";

std::string_view DeviceName(Device device);  // "Keyboard", "Gamepad"
Device DeviceOf(std::string_view key);       // gamepad buttons are named "pad_..."
bool IsRemappable(std::string_view control);

// A key as the screen shows it: "SPACE", "KP ENTER", "A" for pad_a.
std::string KeyName(std::string_view key);
// The control's keys on one device as the table holds them now, joined for the screen
// ("UP, RETURN, KP ENTER"; "A" for pad_a); "-" when none.
std::string Describe(const Input& input, std::string_view control, Device device);
// The control's default keys on one device, as saved: "up,return,keypad enter".
std::string DefaultText(std::string_view control, Device device);

// Puts every saved binding over the defaults (at start-up). A saved key on the wrong device,
// or held by another control, is dropped with a warning; a row left with no key keeps its defaults.
void ApplySaved(PrefStore& store, Input& input);

struct RebindResult {
  bool ok = false;
  std::string_view conflict;  // the control that already holds the key, when refused for that
};
// Makes `key` the control's only key on `device` and saves it. Refused (nothing changes) for a key
// of the other device, the cancel key, or a key another rebindable control holds.
RebindResult Rebind(PrefStore& store, Input& input, std::string_view control, Device device, std::string_view key);
// Every rebindable control back to its default keys, saved.
void ResetToDefaults(PrefStore& store, Input& input);

}  // namespace zr::bindings

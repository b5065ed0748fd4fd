/*
 * Carries key bindings between the live Input table, the comma-separated text in the preference
 * store and the labels shown to the player. The unit throughout is a row, meaning one control on
 * one device, and a key's device is told from its name alone. ApplySaved lays stored rows over the
 * table without writing to the store, while Rebind and ResetToDefaults change both. ApplySaved and
 * Rebind ask Holder before taking a new key, because SetRow itself does not look for conflicts.
 */
#include "menus/settings/bindings.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr::bindings {
namespace {

// The phone's back key is the system's, not a keyboard's: it stays on Back whatever the row holds.
constexpr std::string_view kSystemBack = "ac back";

// The system back key has no "pad_" prefix, so DeviceOf alone would count it as a keyboard key.
// Ruling it out here keeps it out of KeysOn, and so out of what SetRow unbinds and Describe shows.
bool OnDevice(std::string_view key, Device device) { return key != kSystemBack && DeviceOf(key) == device; }

// Returns copies, so SetRow can unbind keys while walking the list.
std::vector<std::string> KeysOn(const Input& input, std::string_view control, Device device) {
  std::vector<std::string> out;
  for (const std::string& k : input.KeysFor(control))
    if (OnDevice(k, device)) out.push_back(k);
  return out;
}

// Blank parts are dropped and only outer spaces trimmed: "Up, ,Keypad Enter" gives "up" and
// "keypad enter".
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) {
      std::string k(part);
      // The cast to unsigned char matters because tolower is undefined for negative char values.
      for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      out.push_back(std::move(k));
    }
    // Without this break the last part would loop forever: npos + 1 wraps to 0 and removes
    // nothing.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

// Writes the form Split reads back, with no space after the comma.
std::string Join(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "" : ",") + k;
  return out;
}

// Another rebindable control holding `key`, or "".
std::string_view Holder(const Input& input, std::string_view control, std::string_view key) {
  // Only controls in kControls are searched, so a key bound solely to some other control counts as
  // free.
  for (std::string_view other : kControls) {
    if (other == control) continue;
    const auto keys = input.KeysFor(other);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return other;
  }
  return {};
}

// Replaces one row and leaves the control's keys on the other device alone; an empty list just
// clears the row.
void SetRow(Input& input, std::string_view control, Device device, const std::vector<std::string>& keys) {
  for (const std::string& k : KeysOn(input, control, device)) input.Unbind(control, k);
  for (const std::string& k : keys) input.Bind(control, k);
}

}  // namespace

// Prefixes are matched in lower case, so upper-casing comes last: "keypad enter" becomes "kp
// enter", then "KP ENTER".
std::string KeyName(std::string_view key) {
  std::string k(key.starts_with("pad_") ? key.substr(4) : key);
  if (k.starts_with("keypad ")) k = "kp " + k.substr(7);
  for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

// These words are also part of the saved setting's key, so changing them would cut off rows
// already stored.
std::string_view DeviceName(Device device) { return device == Device::Keyboard ? "Keyboard" : "Gamepad"; }

Device DeviceOf(std::string_view key) { return key.starts_with("pad_") ? Device::Gamepad : Device::Keyboard; }

bool IsRemappable(std::string_view control) {
  return std::find(kControls.begin(), kControls.end(), control) != kControls.end();
}

std::string Describe(const Input& input, std::string_view control, Device device) {
  std::string out;
  for (const std::string& k : KeysOn(input, control, device)) out += (out.empty() ? "" : ", ") + KeyName(k);
  return out.empty() ? "-" : out;
}

std::string DefaultText(std::string_view control, Device device) {
  std::vector<std::string> keys;
  for (const DefaultBinding& b : DefaultBindings())
    if (b.control == control && OnDevice(b.key, device)) keys.emplace_back(b.key);
  return Join(keys);
}

void ApplySaved(PrefStore& store, Input& input) {
  struct Saved {
    std::string_view control;
    Device device;
    std::vector<std::string> keys;
  };
  std::vector<Saved> rows;
  for (std::string_view control : kControls)
    for (Device device : kDevices) {
      const std::string key = keys::BindSetting(control, DeviceName(device));
      // A row never saved keeps its current keys and takes no part in the clearing below.
      if (!store.HasKey(key)) continue;
      rows.push_back({control, device, Split(saved::ReadString(store, key, ""))});
    }
  // Every saved row lets go of its old keys first: a key moved from one control to another is
  // free by the time the second row takes it.
  std::vector<std::vector<std::string>> old;
  for (const Saved& r : rows) {
    // Kept at the same index as `rows`, so the last step can restore a row that ends up empty.
    old.push_back(KeysOn(input, r.control, r.device));
    SetRow(input, r.control, r.device, {});
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const Saved& r = rows[i];
    std::vector<std::string> keep;
    for (const std::string& k : r.keys) {
      // Holder sees both unsaved rows and the rows already applied, so when two saved rows claim
      // one key, the control earlier in kControls gets it.
      if (!OnDevice(k, r.device) || !Holder(input, r.control, k).empty()) {
        Log::Warn("settings: saved binding '", k, "' for ", r.control, " (", DeviceName(r.device), ") ignored");
        continue;
      }
      keep.push_back(k);
      input.Bind(r.control, k);
    }
    // Also covers a row saved as empty text, which never enters the inner loop.
    if (keep.empty()) SetRow(input, r.control, r.device, old[i]);
  }
}

RebindResult Rebind(PrefStore& store, Input& input, std::string_view control, Device device, std::string_view key) {
  // These refusals leave `conflict` empty, which tells them apart from a key held elsewhere.
  if (!IsRemappable(control) || key.empty() || key == kCancelKey || !OnDevice(key, device)) return {};
  if (std::string_view other = Holder(input, control, key); !other.empty()) return {.ok = false, .conflict = other};
  SetRow(input, control, device, {std::string(key)});
  store.SetString(keys::BindSetting(control, DeviceName(device)), std::string(key));
  return {.ok = true, .conflict = {}};
}

// Works in two passes so that every row is empty before any default is bound; a default key the
// player had moved to another control is off it by then. The defaults are stored as explicit rows,
// so ApplySaved will find them like any other saved binding.
void ResetToDefaults(PrefStore& store, Input& input) {
  for (std::string_view control : kControls)
    for (Device device : kDevices) {
      const std::string text = DefaultText(control, device);
      SetRow(input, control, device, {});
      store.SetString(keys::BindSetting(control, DeviceName(device)), text);
    }
  for (std::string_view control : kControls)
    for (Device device : kDevices) SetRow(input, control, device, Split(DefaultText(control, device)));
}

}  // namespace zr::bindings

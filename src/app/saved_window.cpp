/*
 * Copies the saved fullscreen flag and window size into the device options, then hooks a callback
 * that writes later changes back to the same store.
 */
#include "app/saved_window.h"

#include "app/options.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/store/pref_store.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

// The sizes --window accepts.
bool Usable(int w, int h) { return w >= 160 && h >= 120 && w <= 16384 && h <= 16384; }

}  // namespace

void ApplySavedWindow(PrefStore& store, const Options& options, DeviceOptions& device) {
  if (!options.windowGiven) {
    device.fullscreen = saved::ReadInt(store, keys::FullscreenSetting, 0) == 1;
    const int w = saved::ReadInt(store, keys::WindowWidthSetting, device.width);
    const int h = saved::ReadInt(store, keys::WindowHeightSetting, device.height);
    // Width and height are taken as a pair: a saved 100x720 fails on its width, so the device
    // keeps both of its own values.
    if (Usable(w, h)) {
      device.width = w;
      device.height = h;
    } else {
      Log::Warn("settings: saved window size ", w, "x", h, " out of range; using ", device.width, "x", device.height);
    }
  }
  // Set even when --window skipped the saved values. It holds the store by reference, so the store
  // must outlive every call.
  device.onWindowChanged = [&store](bool fullscreen, int w, int h) {
    store.SetInt(keys::FullscreenSetting, fullscreen ? 1 : 0);
    if (!Usable(w, h)) return;
    store.SetInt(keys::WindowWidthSetting, w);
    store.SetInt(keys::WindowHeightSetting, h);
  };
}

}  // namespace zr

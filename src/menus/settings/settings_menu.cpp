/*
 * Shows the player's settings and changes them. Toggles write to the preference store, or go
 * through the menu manager for music and effects, and then call Refresh, which fills the value
 * labels again from the current state. Rebinding is a small state machine: Capture sets capture_,
 * Update polls for a key while it is set, and Finish clears it, notes the frame and redraws. That
 * frame number and the last captured key outlive the capture, so the press that ended it is not
 * taken again as a back or a click.
 */
#include "menus/settings/settings_menu.h"

#include <algorithm>

#include "menus/menu_manager.h"
#include "platform/core/time.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/device/device_requests.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_label.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"
#include "profile/units.h"

namespace zr {
namespace {

void Set(UILabel* label, std::string_view text) {
  if (label) label->SetText(text);
}

// Replaces only the first occurrence of the field and returns the text unchanged when the field is
// absent, so a translated message may leave a placeholder out.
std::string Fill(std::string text, std::string_view field, std::string_view value) {
  if (const size_t at = text.find(field); at != std::string::npos) text.replace(at, field.size(), value);
  return text;
}

}  // namespace

void SettingsMenu::Awake() {
  On("ShowSettings", [this] { Open(); });
  On("SettingsBack", [this] { BackControl(); });
}

void SettingsMenu::Open() {
  if (menumanager) {
    Show(menumanager->MainMenu, false);
    menumanager->currentmenuindex = MenuIndex::atSettings;
  }
  gameObject().SetActive(true);
  // A capture left from an earlier visit is dropped before Refresh, or its row would still show
  // the prompt and Update would bind the next key.
  capture_.reset();
  Set(Message, "");
  Refresh();
}

void SettingsMenu::Close() {
  capture_.reset();
  gameObject().SetActive(false);
  if (!menumanager) return;
  Show(menumanager->MainMenu, true);
  menumanager->currentmenuindex = MenuIndex::atMainMenu;
}

void SettingsMenu::BackControl() {
  // The same key press may already have ended the capture in this frame's Update.
  if (capture_ || captureEndedFrame_ == engine().time().frameCount) {
    Finish("");
    return;
  }
  Close();
}

// Each fallback here must equal the one its toggle uses. With the ghost key unset, both this and
// ToggleGhost assume 1, so the row reads "on" and the first click stores 0; with unequal fallbacks
// that click could seem to do nothing.
void SettingsMenu::Refresh() {
  PrefStore& store = engine().prefs();
  // The menu manager's live flags win over the stored ones; the store is read only when there is
  // no manager.
  const bool music = menumanager ? menumanager->isMusic : saved::ReadInt(store, keys::isMusic, 1) == 1;
  const bool fx = menumanager ? menumanager->isFX : saved::ReadInt(store, keys::isFX, 1) == 1;
  auto onOff = [this](bool on) -> const std::string& { return on ? words.on : words.off; };
  Set(MusicValue, onOff(music));
  Set(FxValue, onOff(fx));
  // An unset key follows the locale. Any stored text other than UnitsMetric shows as imperial.
  const bool metric = saved::ReadString(store, keys::Units, LocaleUnits()) == keys::UnitsMetric;
  Set(UnitsValue, metric ? words.metric : words.imperial);
  Set(GhostValue, onOff(saved::ReadInt(store, keys::GhostSetting, 1) == 1));
  Set(ZoneCuesValue, onOff(saved::ReadInt(store, keys::ZoneCuesSetting, 0) == 1));
  Set(LeftHandedValue, onOff(saved::ReadInt(store, keys::LeftHandedSetting, 0) == 1));
  Set(WindowValue, saved::ReadInt(store, keys::FullscreenSetting, 0) == 1 ? words.fullscreen : words.windowed);
  Input* input = engine().TryGet<Input>();
  for (size_t c = 0; c < bindings::kControls.size(); ++c)
    for (size_t d = 0; d < bindings::kDevices.size(); ++d) {
      const bindings::Device device = bindings::kDevices[d];
      // The waiting row shows its prompt even without an Input. The other rows need one to
      // describe their binding and otherwise keep their old text.
      if (capture_ && capture_->control == c && capture_->device == device)
        Set(BindValue[c][d], device == bindings::Device::Keyboard ? words.pressKey : words.pressButton);
      else if (input)
        Set(BindValue[c][d], bindings::Describe(*input, bindings::kControls[c], device));
    }
}

void SettingsMenu::ToggleMusic() {
  if (menumanager) menumanager->MusicTweak();
  Refresh();
}

void SettingsMenu::ToggleFx() {
  if (menumanager) menumanager->FxTweak();
  Refresh();
}

void SettingsMenu::ToggleUnits() {
  PrefStore& store = engine().prefs();
  const bool metric = saved::ReadString(store, keys::Units, LocaleUnits()) == keys::UnitsMetric;
  store.SetString(keys::Units, metric ? keys::UnitsImperial : keys::UnitsMetric);
  Refresh();
}

// Only 1 counts as on, so any other stored number, such as 5, flips to 1 and a stored 1 flips to
// 0. The fallback decides which way the first click goes when the key was never saved.
void SettingsMenu::FlipInt(const char* key, int fallback) {
  PrefStore& store = engine().prefs();
  store.SetInt(key, saved::ReadInt(store, key, fallback) == 1 ? 0 : 1);
  Refresh();
}

void SettingsMenu::ToggleGhost() { FlipInt(keys::GhostSetting, 1); }
void SettingsMenu::ToggleZoneCues() { FlipInt(keys::ZoneCuesSetting, 0); }
void SettingsMenu::ToggleLeftHanded() { FlipInt(keys::LeftHandedSetting, 0); }

// Written out rather than sent through FlipInt because the new value is also needed for the device
// request, which applies it at once.
void SettingsMenu::ToggleWindow() {
  PrefStore& store = engine().prefs();
  const bool full = saved::ReadInt(store, keys::FullscreenSetting, 0) != 1;
  store.SetInt(keys::FullscreenSetting, full ? 1 : 0);
  engine().Get<DeviceRequests>().SetFullscreen(full);
  Refresh();
}

void SettingsMenu::Capture(size_t control, bindings::Device device) {
  if (control >= bindings::kControls.size()) return;
  // A key just captured that also presses the focused button (Space, Enter, pad A) clicks it as it
  // comes up: that release is no new request.
  if (Input* input = engine().TryGet<Input>(); input && !lastCaptured_.empty() && input->GetKeyUp(lastCaptured_)) {
    const auto submit = input->KeysFor(controls::kSubmit);
    if (std::find(submit.begin(), submit.end(), lastCaptured_) != submit.end()) return;
  }
  // Choosing another row during a capture simply moves the wait there. Nothing was written for the
  // first row, so there is nothing to undo.
  capture_ = Target{control, device};
  Set(Message, words.capturing);
  Refresh();
}

void SettingsMenu::ResetBindings() {
  if (Input* input = engine().TryGet<Input>()) bindings::ResetToDefaults(engine().prefs(), *input);
  // Ends a waiting capture as well, so a reset is not followed by a stray rebind, and redraws the
  // rows.
  Finish("");
}

void SettingsMenu::Finish(std::string_view message) {
  capture_.reset();
  captureEndedFrame_ = engine().time().frameCount;
  Set(Message, message);
  Refresh();
}

void SettingsMenu::Update() {
  if (!capture_) return;
  Input* input = engine().TryGet<Input>();
  if (!input) return;
  const std::string_view key = input->FirstKeyDown();
  if (key.empty()) return;
  // Tested before the device check, so the cancel key also ends a capture that waits for a pad
  // button.
  if (key == bindings::kCancelKey) {
    Finish("");
    return;
  }
  // A key of the other device leaves the capture waiting.
  if (bindings::DeviceOf(key) != capture_->device) return;
  // Stored before the outcome is known: a refused key is released over the same button too, and
  // Capture must recognise it in either case.
  lastCaptured_ = std::string(key);
  const std::string_view control = bindings::kControls[capture_->control];
  const bindings::RebindResult r = bindings::Rebind(engine().prefs(), *input, control, capture_->device, key);
  if (r.ok) {
    Finish("");
    return;
  }
  // Starts as the raw name from the conflict and is replaced by the player's word when it is one
  // of the listed controls; a holder outside that list keeps its raw name.
  std::string_view holder = r.conflict;
  for (size_t c = 0; c < bindings::kControls.size(); ++c)
    if (bindings::kControls[c] == r.conflict) holder = words.controlNames[c];
  Finish(Fill(Fill(words.conflict, "{key}", bindings::KeyName(key)), "{control}", holder));
}

}  // namespace zr

// The settings screen: sound, units, race aids and layout, the window, and the race controls'
// bindings. Every value is saved at once under its own key; the race and the audio manager read
// the same keys. A binding button captures the next key (or pad button) for its row; Esc cancels.
#pragma once
#include <array>
#include <string>
#include <optional>
#include <string_view>

#include "menus/settings/bindings.h"
#include "platform/core/component.h"

namespace zr {

class GameObject;
class MenuManager;
class UILabel;

class SettingsMenu : public Component {
 public:
  // Player-facing words, from the texts file.
  struct Words {
    std::string on, off, imperial, metric, windowed, fullscreen;
    std::string pressKey, pressButton, capturing, conflict;  // conflict: "{key}" and "{control}" filled in
    std::array<std::string, bindings::kControls.size()> controlNames;
  };

  MenuManager* menumanager = nullptr;
  Words words;
  UILabel* MusicValue = nullptr;
  UILabel* FxValue = nullptr;
  UILabel* UnitsValue = nullptr;
  UILabel* GhostValue = nullptr;
  UILabel* ZoneCuesValue = nullptr;
  UILabel* LeftHandedValue = nullptr;
  UILabel* WindowValue = nullptr;
  UILabel* Message = nullptr;
  std::array<std::array<UILabel*, bindings::kDevices.size()>, bindings::kControls.size()> BindValue{};

  void Open();
  // The back control: cancels a capture first, else closes. The screen's back button closes.
  void BackControl();
  void Close();
  void ToggleMusic();
  void ToggleFx();
  void ToggleUnits();
  void ToggleGhost();
  void ToggleZoneCues();
  void ToggleLeftHanded();
  void ToggleWindow();
  void Capture(size_t control, bindings::Device device);
  void ResetBindings();

  bool capturing() const { return capture_.has_value(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Target {
    size_t control;
    bindings::Device device;
  };
  void Refresh();
  void Finish(std::string_view message);
  void FlipInt(const char* key, int fallback);

  std::optional<Target> capture_;
  int64_t captureEndedFrame_ = -1;
  std::string lastCaptured_;  // its key-up must not click the button it was captured over
};

}  // namespace zr

/*
 * Builds the settings screen as a hidden tree under the rig's menu root and wires it to one
 * SettingsMenu component. That component receives its translated words and pointers to the labels
 * showing the values, while the buttons call back into it through a captured pointer. One panel
 * holds the toggles, the other a grid of bindings with a row per control and a column per device.
 * The rig's main menu has to be set beforehand if the screen is to get its entry button.
 */
#include "scenes/menu/settings.h"

#include <string>

#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/back_buttons.h"
#include "menus/menu_manager.h"
#include "menus/settings/settings_menu.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
namespace ms = menusprites;

// Rects are placed by their own corner on the anchor's side: a row's y is its top edge.
constexpr float kRow = 62.0f;
// Buttons are 58 high, so 6 units stay free between rows. A fourth row ends at -330 and the
// message line starts at -340 in the 470-high panel; a fifth row would run into it.
constexpr float kBindRow = 64.0f;

// A caption on the left and, on the right, the button that changes the value it shows.
UILabel& ToggleRow(Scene& s, GameObject& panel, const char* op, std::string_view caption, int row,
                   std::function<void()> click) {
  // Row 0 starts at -30 and row 6 at -402; its 52-high button ends at -454, just inside the
  // 470-high panel.
  const float y = -30.0f - kRow * static_cast<float>(row);
  build::Text(s, panel, std::string(op) + "Caption", {{0.0f, 1.0f}, {36, y}, {300, 52}}, caption, 24.0f,
              colors::kWhite, TextAlign::MiddleLeft);
  UIButton& b = build::Button(s, panel, op, {{1.0f, 1.0f}, {-30, y}, {190, 52}}, " ", colors::kViolet);
  b.onClick += std::move(click);
  // The caller keeps this label's address to show the current value. The result is dereferenced,
  // so the button must have been built with a label.
  return *b.gameObject().GetComponentInChildren<UILabel>(true);
}

}  // namespace

void BuildSettingsScreen(MenuRig& rig) {
  Scene& s = *rig.scene;
  const Texts& t = rig.content->texts;
  GameObject& root = build::Fill(s, *rig.menues, "SettingsMenu");
  rig.SettingsMenu = &root;
  auto& menu = root.AddComponent<SettingsMenu>();
  menu.menumanager = rig.menu;
  SettingsMenu::Words& w = menu.words;
  w.on = t.Get("settings.on");
  w.off = t.Get("settings.off");
  w.imperial = t.Get("settings.imperial");
  w.metric = t.Get("settings.metric");
  w.windowed = t.Get("settings.windowed");
  w.fullscreen = t.Get("settings.fullscreen");
  w.pressKey = t.Get("settings.press_key");
  w.pressButton = t.Get("settings.press_button");
  w.capturing = t.Get("settings.capturing");
  w.conflict = t.Get("settings.conflict");
  const char* controlKeys[] = {"settings.gas", "settings.shift", "settings.nitrous", "settings.back"};
  // Keys and controls pair up by index: controlKeys needs an entry for each element of kControls,
  // in the same order.
  for (size_t c = 0; c < bindings::kControls.size(); ++c) w.controlNames[c] = t.Get(controlKeys[c]);

  auto& title = build::Text(s, root, "Title", {{0.5f, 1.0f}, {0, -112}, {900, 70}}, t.Get("settings.title"), 56.0f,
                            colors::kPink);
  title.GetComponent<UILabel>()->italic = true;

  GameObject& left = build::Widget(s, root, "General", {{0.5f, 0.5f}, {-330, -80}, {560, 470}});
  build::Sprite(left, ms::kPopupFrame);
  // The click handlers copy this pointer and run after the function has returned, so the component
  // has to live as long as the buttons, including the one on the main menu.
  SettingsMenu* m = &menu;
  menu.MusicValue = &ToggleRow(s, left, "MusicSetting", t.Get("settings.music"), 0, [m] { m->ToggleMusic(); });
  menu.FxValue = &ToggleRow(s, left, "FxSetting", t.Get("settings.effects"), 1, [m] { m->ToggleFx(); });
  menu.UnitsValue = &ToggleRow(s, left, "UnitsSetting", t.Get("settings.units"), 2, [m] { m->ToggleUnits(); });
  menu.GhostValue = &ToggleRow(s, left, "GhostSetting", t.Get("settings.ghost"), 3, [m] { m->ToggleGhost(); });
  menu.ZoneCuesValue =
      &ToggleRow(s, left, "ZoneCuesSetting", t.Get("settings.zone_cues"), 4, [m] { m->ToggleZoneCues(); });
  menu.LeftHandedValue =
      &ToggleRow(s, left, "LeftHandedSetting", t.Get("settings.left_handed"), 5, [m] { m->ToggleLeftHanded(); });
  menu.WindowValue = &ToggleRow(s, left, "WindowSetting", t.Get("settings.window"), 6, [m] { m->ToggleWindow(); });

  GameObject& right = build::Widget(s, root, "Controls", {{0.5f, 0.5f}, {310, -80}, {620, 470}});
  build::Sprite(right, ms::kPopupFrame);
  build::Text(s, right, "Heading", {{0.0f, 1.0f}, {30, -24}, {170, 44}}, t.Get("settings.controls"), 26.0f,
              colors::kCyan, TextAlign::MiddleLeft);
  build::Text(s, right, "KeyboardHeading", {{0.0f, 1.0f}, {210, -24}, {230, 44}}, t.Get("settings.keyboard"), 22.0f,
              colors::kDim);
  build::Text(s, right, "GamepadHeading", {{0.0f, 1.0f}, {450, -24}, {150, 44}}, t.Get("settings.gamepad"), 22.0f,
              colors::kDim);
  for (size_t c = 0; c < bindings::kControls.size(); ++c) {
    const float y = -80.0f - kBindRow * static_cast<float>(c);
    const std::string control(bindings::kControls[c]);
    build::Text(s, right, control + "Caption", {{0.0f, 1.0f}, {30, y}, {175, 58}}, w.controlNames[c], 24.0f,
                colors::kWhite, TextAlign::MiddleLeft);
    for (size_t d = 0; d < bindings::kDevices.size(); ++d) {
      const bindings::Device device = bindings::kDevices[d];
      const bool keyboard = device == bindings::Device::Keyboard;
      const std::string name = "Bind." + control + "." + std::string(bindings::DeviceName(device));
      // The columns line up with the headings above: keyboard from 210 to 440, gamepad from 450 to
      // 600.
      UIButton& b = build::Button(s, right, name, {{0.0f, 1.0f}, {keyboard ? 210.0f : 450.0f, y}, {keyboard ? 230.0f : 150.0f, 58}},
                                  " ", colors::kNavy);
      UILabel& value = *b.gameObject().GetComponentInChildren<UILabel>(true);
      value.fontSize = 18.0f;
      // The label is filed under the device's index, while the handler below passes the device
      // itself; both come from kDevices, which keeps them paired.
      menu.BindValue[c][d] = &value;
      b.onClick += [m, c, device] { m->Capture(c, device); };
    }
  }
  auto& message = build::Text(s, right, "BindMessage", {{0.5f, 0.0f}, {0, 90}, {590, 40}}, "", 22.0f, colors::kGold);
  menu.Message = message.GetComponent<UILabel>();
  UIButton& reset = build::Button(s, right, "ResetBindings", {{0.5f, 0.0f}, {0, 24}, {360, 60}},
                                  t.Get("settings.reset"), colors::kPink);
  reset.onClick += [m] { m->ResetBindings(); };

  UIButton& back = build::Button(s, root, "BackButton.Settings", {{0.0f, 1.0f}, {40, -118}, {160, 80}},
                                 t.Get("menu.back"), colors::kViolet);
  auto& b = back.gameObject().AddComponent<BackButtonBehaviour>();
  b.menumanager = rig.menu;
  b.indexState = IndexState::atSettings;

  // The entry button below sits outside this tree, so hiding the root leaves it usable.
  root.SetActive(false);

  // On the main menu, in the top left corner where the other screens keep their back buttons.
  if (rig.MainMenu) {
    UIButton& open = build::Button(s, *rig.MainMenu, "ShowSettings", {{0.0f, 1.0f}, {40, -140}, {230, 84}},
                                   t.Get("settings.open"), colors::kViolet);
    open.onClick += [m] { m->Open(); };
  }
}

}  // namespace zr

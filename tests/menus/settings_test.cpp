// The settings screen through the real menu scene: its values saved and read back from a real
// file, the bindings captured from the next key, refused on a conflict, reset, applied at start-up
// and driving the race, and its back navigation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "menus/race_launch.h"
#include "menus/settings/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/store/pref_store.h"
#include "platform/store/sqlite_pref_store.h"
#include "platform/store/store_test_support.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"
#include "support/harness.h"

namespace zr::test {
namespace {

using bindings::Device;

// Returns the control's keys sorted, so the expected lists below are written in alphabetical order
// whatever order the input holds them in. Keyboard and gamepad keys come back together, as in
// {"pad_a", "space"}.
std::vector<std::string> Keys(Harness& h, std::string_view control) {
  const auto keys = h.engine().Get<Input>().KeysFor(control);
  std::vector<std::string> out(keys.begin(), keys.end());
  std::sort(out.begin(), out.end());
  return out;
}

// Writes the two flags and hands the same store back. It can therefore run inside a constructor's
// initializer list, before the harness takes ownership, and the menu scene then loads as it does
// for a returning player.
std::unique_ptr<PrefStore> PastFirstRun(std::unique_ptr<PrefStore> store) {
  store->SetInt(keys::isFirstRun, 0);
  store->SetInt(keys::isAssistantAppeared, 1);
  return store;
}

// The menu scene open on the settings screen.
struct Settings {
  // The harness is built with the store already inside it, so whatever the store holds is there at
  // start-up, which is what the second game in the file test depends on.
  Harness h;
  explicit Settings(std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>())
      : h(3, true, PastFirstRun(std::move(store))) {
    h.Load(SceneNames::Garage);
    h.RunFor(0.2);
    // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
    // cannot be used in a constructor. A failed click is reported, and the test goes on.
    EXPECT_TRUE(h.Click("ShowSettings"));
    h.RunFrames(2);
  }
  // Looks the manager up on each call and dereferences it unchecked, so it needs the menu scene to
  // be loaded.
  MenuManager& menu() { return *h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>(); }
  bool Open() { return h.Object("SettingsMenu").activeInHierarchy(); }
  // Key down and key up get a frame each, so code that watches for the press and code that watches
  // for the release both see their own edge.
  void Tap(std::string_view key) {
    h.engine().Get<Input>().PushKeyDown(key);
    h.RunFrames(1);
    h.engine().Get<Input>().PushKeyUp(key);
    h.RunFrames(1);
  }
  // Clicks the row's binding button, then presses `key`.
  void Bind(std::string_view control, Device device, std::string_view key) {
    // The button's name is put together from the control and the device, as in
    // "Bind.GasPedal.Keyboard". Bind reports a missing button but does not check that the key was
    // accepted, since the refusal test uses it too.
    EXPECT_TRUE(h.Click("Bind." + std::string(control) + "." + std::string(bindings::DeviceName(device))));
    // The click gets its own frame, so the capture is already waiting when the key arrives.
    h.RunFrames(1);
    Tap(key);
  }
};

// Each name serves both to click the button and to read its text. The file test matches texts by
// position in this list, so both games have to walk it in the same order.
constexpr const char* kToggles[] = {"MusicSetting",    "FxSetting",         "UnitsSetting",
                                    "GhostSetting",    "ZoneCuesSetting",   "LeftHandedSetting"};

TEST(SettingsScreen, ValuesSetThroughItsButtonsComeBackFromTheFileInANewGame) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  std::vector<std::string> before;
  {
    // The inner block ends the first game: its harness and store are destroyed before the same
    // path is opened again below.
    Settings s(std::make_unique<SqlitePrefStore>(path));
    ASSERT_TRUE(s.Open());
    const bool music = s.menu().isMusic;
    for (const char* op : kToggles) {
      // Kept for the second game too: before[i] is the text of kToggles[i] ahead of its one click.
      before.push_back(s.h.Text(op));
      EXPECT_TRUE(s.h.Click(op)) << op;
      s.h.RunFrames(1);
      EXPECT_NE(s.h.Text(op), before.back()) << op << " shows its new value";
    }
    EXPECT_NE(s.menu().isMusic, music) << "the audio manager's own toggle ran";
    s.Bind(controls::kGasPedal, Device::Keyboard, "w");
    s.Bind(controls::kNitrous, Device::Gamepad, "pad_y");
    s.h.RunFrames(2);
  }
  // Clears what the first game left in the process, so the values checked from here on have to
  // come from the file.
  Harness::ResetProcessState();
  Settings s(std::make_unique<SqlitePrefStore>(path));
  // After one click in the first game, a text that still differs from its starting value shows
  // that the change was saved and loaded.
  for (size_t i = 0; i < std::size(kToggles); ++i) EXPECT_NE(s.h.Text(kToggles[i]), before[i]) << kToggles[i];
  // One click stored 0 for the ghost and 1 for the other two, so the ghost starts switched on
  // while zone cues and left-handed start off.
  EXPECT_EQ(s.h.prefs().GetInt(keys::GhostSetting), 0);
  EXPECT_EQ(s.h.prefs().GetInt(keys::ZoneCuesSetting), 1);
  EXPECT_EQ(s.h.prefs().GetInt(keys::LeftHandedSetting), 1);
  // A new key replaces the keys of its own device row and leaves the other device alone: "w" took
  // the place of "space" while "pad_a" stayed, and "pad_y" replaced the pad button while "n"
  // stayed.
  EXPECT_EQ(Keys(s.h, controls::kGasPedal), (std::vector<std::string>{"pad_a", "w"}));
  EXPECT_EQ(Keys(s.h, controls::kNitrous), (std::vector<std::string>{"n", "pad_y"}));
  // The labels show a display form of the key: "w" reads W, and "pad_y" loses its prefix and reads
  // Y.
  EXPECT_EQ(s.h.Text("Bind.GasPedal.Keyboard"), "W");
  EXPECT_EQ(s.h.Text("Bind.Nitrous.Gamepad"), "Y");
}

TEST(SettingsScreen, ARemappedKeyDrivesThePedalAndTheOldOneNoLongerDoes) {
  Settings s;
  s.Bind(controls::kGasPedal, Device::Keyboard, "w");
  RaceLaunch launch = LaunchRace(s.h.engine(), GameContent::Shared(), "street", true);
  ASSERT_TRUE(launch.ok) << launch.error;
  s.h.Load(launch.scene);
  // The pedal panel is not up as soon as the race scene loads, so the test waits for it, for at
  // most 10 seconds.
  ASSERT_TRUE(s.h.RunUntil([&] { return s.h.Object("GasPedalPanel").activeInHierarchy(); }, 10, "the pedal"));
  s.h.RunFor(0.5);
  const UIButton& pedal = *s.h.Object("GasPedalPanel").GetComponent<UIButton>();
  Input& input = s.h.engine().Get<Input>();
  // The old key goes first and must do nothing, then the new one must work. Both the on-screen
  // pedal and the input's control are checked, as either could follow a stale binding.
  for (const auto& [key, drives] : {std::pair{"space", false}, std::pair{"w", true}}) {
    SCOPED_TRACE(key);
    input.PushKeyDown(key);
    s.h.RunFrames(2);
    EXPECT_EQ(pedal.isPressed(), drives);
    EXPECT_EQ(input.GetControl(controls::kGasPedal), drives);
    // Released before the next pass, so a held key cannot be what presses the pedal there.
    input.PushKeyUp(key);
    s.h.RunFrames(2);
  }
}

TEST(SettingsScreen, AKeyHeldByAnotherControlIsRefusedWithAMessage) {
  struct Case {
    const char* control;
    Device device;
    const char* key;
    const char* message;
  };
  // Each key is another control's default: "n" belongs to Nitrous, "up" to Shift and "pad_a" to
  // the gas pedal. The last case covers the gamepad row.
  const Case cases[] = {
      {"GasPedal", Device::Keyboard, "n", "N is already bound to Nitrous"},
      {"Back", Device::Keyboard, "up", "UP is already bound to Shift"},
      {"Shift", Device::Gamepad, "pad_a", "A is already bound to Gas pedal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new screen for each case, so a message or binding from one refusal cannot satisfy the
    // next.
    Settings s;
    const std::vector<std::string> before = Keys(s.h, c.control);
    s.Bind(c.control, c.device, c.key);
    EXPECT_EQ(s.h.Text("BindMessage"), c.message);
    EXPECT_EQ(Keys(s.h, c.control), before);
    // The key must be absent altogether: a refused binding writes nothing, not even the old value
    // again.
    EXPECT_FALSE(s.h.prefs().HasKey(keys::BindSetting(c.control, bindings::DeviceName(c.device))));
  }
}

TEST(SettingsScreen, ACaptureWaitsForItsOwnDeviceAndEscCancelsItBeforeLeaving) {
  Settings s;
  ASSERT_TRUE(s.h.Click("Bind.GasPedal.Keyboard"));
  s.h.RunFrames(1);
  s.Tap("pad_b");  // a gamepad button does not answer a keyboard row
  EXPECT_EQ(s.h.Text("Bind.GasPedal.Keyboard"), "PRESS A KEY");
  s.Tap("escape");
  EXPECT_TRUE(s.Open()) << "Esc ended the capture only";
  EXPECT_EQ(s.h.Text("Bind.GasPedal.Keyboard"), "SPACE");
  EXPECT_EQ(Keys(s.h, controls::kGasPedal), (std::vector<std::string>{"pad_a", "space"}));
  // The menu index is checked as well as the screen, because Esc is also the back key and could
  // have moved the manager while the capture was being cancelled.
  EXPECT_EQ(s.menu().currentmenuindex, MenuIndex::atSettings);
  // With no capture waiting, the same key now acts as back and leaves for the main menu.
  s.Tap("escape");
  EXPECT_FALSE(s.Open());
  EXPECT_TRUE(s.menu().MainMenu->activeInHierarchy());
  EXPECT_EQ(s.menu().currentmenuindex, MenuIndex::atMainMenu);

  // The screen's own back button, in the middle of a capture too.
  ASSERT_TRUE(s.h.Click("ShowSettings"));
  s.h.RunFrames(1);
  ASSERT_TRUE(s.h.Click("Bind.Shift.Keyboard"));
  s.h.RunFrames(1);
  ASSERT_TRUE(s.h.Click("BackButton.Settings"));
  s.h.RunFrames(1);
  EXPECT_FALSE(s.Open());
  EXPECT_TRUE(s.menu().MainMenu->activeInHierarchy());
  EXPECT_EQ(s.menu().currentmenuindex, MenuIndex::atMainMenu);
}

// Keyboard only: Tab reaches a binding button, Enter starts its capture, and a captured Enter
// coming up over that same button does not start another.
TEST(SettingsScreen, KeyboardFocusReachesABindingAndACapturedEnterEndsTheCapture) {
  Settings s;
  UiSystem& ui = s.h.engine().Get<UiSystem>();
  // Tabs until the wanted button has focus. The limit of 40 stops the loop if it is never reached,
  // and the asserts below then report it. The focus may be null before the first Tab.
  for (int i = 0; i < 40; ++i) {
    const UIButton* f = ui.focused();
    if (f && f->gameObject().name() == "Bind.Shift.Keyboard") break;
    s.Tap("tab");
  }
  ASSERT_NE(ui.focused(), nullptr);
  ASSERT_EQ(ui.focused()->gameObject().name(), "Bind.Shift.Keyboard");
  // The first Enter activates the focused button and so starts the capture; the second is taken as
  // the new key.
  s.Tap("return");
  EXPECT_EQ(s.h.Text("Bind.Shift.Keyboard"), "PRESS A KEY");
  s.Tap("return");
  EXPECT_EQ(s.h.Text("Bind.Shift.Keyboard"), "RETURN");
  // Enter was already one of Shift's own defaults, so there is no conflict. The keyboard row
  // shrinks from three keys to that one, and the pad button stays.
  EXPECT_EQ(Keys(s.h, controls::kShift), (std::vector<std::string>{"pad_rb", "return"}));
}

TEST(SettingsScreen, ResetRestoresEveryDefaultAndSavesThem) {
  Settings s;
  std::vector<std::vector<std::string>> defaults;
  // Read before anything is bound, in the order of kControls, so that the loop after the reset can
  // compare by index.
  for (std::string_view c : bindings::kControls) defaults.push_back(Keys(s.h, c));
  s.Bind(controls::kGasPedal, Device::Keyboard, "w");
  s.Bind(controls::kShift, Device::Gamepad, "pad_y");
  s.Bind(controls::kBack, Device::Keyboard, "backspace");
  // "ac back" survives although the keyboard row changed from "escape" to "backspace": it belongs
  // to the control but to neither row, which is why the saved row below is just "escape".
  ASSERT_EQ(Keys(s.h, controls::kBack), (std::vector<std::string>{"ac back", "backspace", "pad_back", "pad_start"}));
  ASSERT_TRUE(s.h.Click("ResetBindings"));
  s.h.RunFrames(1);
  for (size_t c = 0; c < bindings::kControls.size(); ++c) {
    EXPECT_EQ(Keys(s.h, bindings::kControls[c]), defaults[c]) << bindings::kControls[c];
  }
  // Reset writes the defaults out as text instead of removing the saved rows. The list is joined
  // with commas in its own order, not the sorted order that Keys gives.
  EXPECT_EQ(s.h.prefs().GetString(keys::BindSetting("Shift", "Keyboard")), "up,return,keypad enter");
  EXPECT_EQ(s.h.prefs().GetString(keys::BindSetting("Back", "Keyboard")), "escape");
  EXPECT_EQ(s.h.Text("Bind.Shift.Keyboard"), "UP, RETURN, KP ENTER");
  // Focus navigation was never touched.
  EXPECT_EQ(Keys(s.h, controls::kFocusUp), (std::vector<std::string>{"pad_up", "up"}));
}

TEST(SavedBindings, ApplyAtStartUpOverTheDefaultsAndDropWhatCannotBeUsed) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> saved;  // key text, value
    const char* control;
    std::vector<std::string> want;
    bool warns;
  };
  // In the swap, each control takes a key that the other holds by default, so the saved rows have
  // to be judged together and not one by one against the defaults. In the third case "n" goes
  // because Nitrous keeps it, and "W" is trimmed and lowered to "w".
  const Case cases[] = {
      {"two controls swap keys",
       {{keys::BindSetting("GasPedal", "Keyboard"), "up"}, {keys::BindSetting("Shift", "Keyboard"), "space"}},
       "GasPedal", {"pad_a", "up"}, false},
      {"a pad button on the keyboard row keeps the defaults",
       {{keys::BindSetting("Nitrous", "Keyboard"), "pad_y"}}, "Nitrous", {"n", "pad_x"}, true},
      {"a key another control keeps is dropped, the rest stays",
       {{keys::BindSetting("GasPedal", "Keyboard"), "n, W"}}, "GasPedal", {"pad_a", "w"}, true},
      {"an empty row keeps the defaults", {{keys::BindSetting("Back", "Gamepad"), ""}}, "Back",
       {"ac back", "escape", "pad_back", "pad_start"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = std::make_unique<MemoryPrefStore>();
    for (const auto& [k, v] : c.saved) store->SetString(k, v);
    // No scene is loaded: the saved bindings are in force as soon as the harness is built.
    Harness h(1, true, std::move(store));
    EXPECT_EQ(Keys(h, c.control), c.want);
    // The log is checked both ways: a dropped key must leave a message, and a valid or empty row
    // must not.
    EXPECT_EQ(h.Logged("saved binding"), c.warns);
  }
}

}  // namespace
}  // namespace zr::test

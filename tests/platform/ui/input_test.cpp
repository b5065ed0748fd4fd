/*
 * Pushes key and pointer events into a world whose buttons are bound to controls, steps the
 * engine, and compares button states and logged events with what is expected. A key maps to a
 * control, and the control presses the button carrying its name during the next step. Take()
 * empties the log as it reads it, so a check covers only what happened since the one before.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "ui_world.h"

namespace zr::test {
namespace {

using test::Events;
using test::UiWorld;

// The race HUD: one button per default control.
struct Hud : UiWorld {
  // The last argument is the control name that ties a button to its keys; the null parent puts it
  // on the world's own canvas.
  Hud()
      : gas(Button("Gas", {-400, 0}, {200, 100}, nullptr, "GasPedal")),
        shift(Button("Shift", {-100, 0}, {200, 100}, nullptr, "Shift")),
        nitrous(Button("Nitrous", {200, 0}, {200, 100}, nullptr, "Nitrous")),
        pause(Button("Pause", {500, 0}, {100, 100}, nullptr, "Back")) {}
  UIButton& gas;
  UIButton& shift;
  UIButton& nitrous;
  UIButton& pause;
};

TEST(InputBindings, DefaultKeysDriveTheirButtonLikeAPointer) {
  const struct {
    const char* key;
    const char* button;
  } cases[] = {
      {"space", "Gas"},   {"pad_a", "Gas"},      {"up", "Shift"},     {"Return", "Shift"},
      {"pad_rb", "Shift"}, {"n", "Nitrous"},      {"pad_x", "Nitrous"}, {"escape", "Pause"},
      {"pad_back", "Pause"}, {"pad_start", "Pause"},
  };
  for (const auto& c : cases) {
    Hud h;
    h.input().PushKeyDown(c.key);
    h.engine.Step();
    // All four buttons are checked, so a key that also pressed a second button would fail here.
    for (UIButton* b : {&h.gas, &h.shift, &h.nitrous, &h.pause})
      EXPECT_EQ(b->isPressed(), b->gameObject().name() == c.button) << c.key << " / " << b->gameObject().name();
    h.input().PushKeyUp(c.key);
    h.engine.Step();
    const std::string name = c.button;
    EXPECT_EQ(h.Take(), (Events{name + ":press", name + ":release", name + ":click"})) << c.key;
  }
}

TEST(InputBindings, KeyStateLastsItsFrameAndAControlIsHeldWhileAnyOfItsKeysIs) {
  Hud h;
  Input& in = h.input();
  in.PushKeyDown("space");
  h.engine.Step();
  EXPECT_TRUE(in.GetKey("space"));
  EXPECT_TRUE(in.GetKeyDown("SPACE"));
  EXPECT_TRUE(in.GetControlDown("GasPedal"));

  in.PushKeyDown("space");  // a key repeat
  in.PushKeyDown("pad_a");
  h.engine.Step();
  EXPECT_FALSE(in.GetKeyDown("space"));
  EXPECT_TRUE(in.GetKeyDown("pad_a"));
  // Space already holds the control, so adding pad_a is a new key press but not a new control
  // press.
  EXPECT_FALSE(in.GetControlDown("GasPedal"));

  in.PushKeyUp("space");
  h.engine.Step();
  EXPECT_FALSE(in.GetKey("space"));
  EXPECT_TRUE(in.GetKeyUp("space"));
  EXPECT_TRUE(in.GetControl("GasPedal"));
  EXPECT_TRUE(h.gas.isPressed());

  in.PushKeyUp("pad_a");
  h.engine.Step();
  EXPECT_FALSE(in.GetControl("GasPedal"));
  EXPECT_TRUE(in.GetControlUp("GasPedal"));
  h.engine.Step();
  EXPECT_FALSE(in.GetKeyUp("pad_a"));
  EXPECT_FALSE(in.GetControlUp("GasPedal"));
  // Two overlapping keys make one press and one click, since the button follows the control rather
  // than its single keys.
  EXPECT_EQ(h.Take(), (Events{"Gas:press", "Gas:release", "Gas:click"}));
}

TEST(InputBindings, AControlPressesTheTopmostLiveButtonBoundToIt) {
  UiWorld w;
  w.Button("Pause", {500, 0}, {100, 100}, nullptr, "Back");
  // Four buttons share one control. Higher (20) and Highest (30) lie above Popup (10), but their
  // buttons are inactive or not interactable, so Close gets the press.
  UIButton& close = w.Button("Close", {0, 0}, {100, 100}, &w.Canvas("Popup", 10), "Back");
  UIButton& hidden = w.Button("Hidden", {0, 0}, {100, 100}, &w.Canvas("Higher", 20), "Back");
  hidden.gameObject().SetActive(false);
  UIButton& locked = w.Button("Locked", {0, 0}, {100, 100}, &w.Canvas("Highest", 30), "Back");
  locked.interactable = false;

  auto tap = [&] {
    w.input().PushKeyDown("escape");
    w.input().PushKeyUp("escape");
    w.engine.Step();
  };
  tap();
  EXPECT_EQ(w.Take(), (Events{"Close:press", "Close:release", "Close:click"}));
  // The parent is the Popup canvas; with it off, Pause on the canvas of order 0 is the next live
  // button.
  close.gameObject().parent()->SetActive(false);
  tap();
  EXPECT_EQ(w.Take(), (Events{"Pause:press", "Pause:release", "Pause:click"}));
}

TEST(InputBindings, RebindingChangesWhichKeysPress) {
  Hud h;
  Input& in = h.input();
  in.Bind("Shift", "W");
  in.Unbind("Shift", "up");
  // The new key goes to the end of the list in lower case, and the others keep their order.
  EXPECT_EQ(std::vector<std::string>(in.KeysFor("Shift").begin(), in.KeysFor("Shift").end()),
            (std::vector<std::string>{"return", "keypad enter", "pad_rb", "w"}));
  in.PushKeyDown("up");
  h.engine.Step();
  EXPECT_FALSE(h.shift.isPressed());
  in.PushKeyDown("w");
  h.engine.Step();
  EXPECT_TRUE(h.shift.isPressed());

  // Both keys go up first, so neither is still held when the default bindings return.
  in.PushKeyUp("w");
  in.PushKeyUp("up");
  h.engine.Step();
  in.ResetBindings();
  EXPECT_EQ(std::vector<std::string>(in.KeysFor("Shift").begin(), in.KeysFor("Shift").end()),
            (std::vector<std::string>{"up", "return", "keypad enter", "pad_rb"}));
  in.PushKeyDown("w");
  h.engine.Step();
  EXPECT_FALSE(h.shift.isPressed());
}

TEST(InputBindings, ReleaseAllLetsGoOfEverythingWithoutClicks) {
  Hud h;
  h.input().PushKeyDown("up");
  h.Down(7, h.Centre(h.gas));
  h.engine.Step();
  h.input().ReleaseAll();
  h.engine.Step();
  EXPECT_FALSE(h.shift.isPressed());
  EXPECT_FALSE(h.gas.isPressed());
  EXPECT_FALSE(h.input().GetKey("up"));
  EXPECT_TRUE(h.input().GetKeyUp("up"));
  EXPECT_FALSE(h.input().PointerPosition(7).has_value());
  // The pointer's button lets go before the key's, although Shift was pressed first, and neither
  // gives a click.
  EXPECT_EQ(h.Take(), (Events{"Shift:press", "Gas:press", "Gas:release", "Shift:release"}));
}

}  // namespace
}  // namespace zr::test

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ui_sprite.h"
#include "ui_world.h"

namespace zr::test {
namespace {

using test::Events;
using test::UiWorld;

// A cross of buttons around C, 200×100 each, plus NE on the upper row to the right, on a canvas
// that asks for focus navigation.
//        N   NE
//   W    C    E
//        S
struct FocusWorld : UiWorld {
  explicit FocusWorld(bool navigation = true)
      : c(Button("C")),
        n(Button("N", {0, 200})),
        ne(Button("NE", {300, 200})),
        s(Button("S", {0, -200})),
        e(Button("E", {300, 0})),
        w(Button("W", {-300, 0})) {
    canvas->GetComponent<UICanvas>()->focusNavigation = navigation;
  }
  // A key down and up, handled at once.
  void Key(const std::string& key) {
    input().ApplyNow(InputEvent::Key(InputEvent::Type::KeyDown, key));
    input().ApplyNow(InputEvent::Key(InputEvent::Type::KeyUp, key));
  }
  std::string Focused() {
    const UIButton* f = ui().focused();
    return f ? f->gameObject().name() : "";
  }
  // Focus on C: the first direction lands on the top row's first button, N, and C is below it.
  void FocusCentre() {
    Key("down");
    Key("down");
    ASSERT_EQ(Focused(), "C");
  }
  UIButton& c;
  UIButton& n;
  UIButton& ne;
  UIButton& s;
  UIButton& e;
  UIButton& w;
};

TEST(Focus, StartsNowhereThenMovesToTheNearestButtonInTheDirection) {
  FocusWorld world;
  EXPECT_EQ(world.Focused(), "");
  world.Key("return");  // nothing focused yet: nothing to press
  EXPECT_EQ(world.Take(), Events{});

  const struct {
    const char* key;
    std::string to;
  } cases[] = {
      {"up", "N"},     {"down", "S"},         {"left", "W"},         {"right", "E"},  // NE is as far, but off the axis
      {"pad_up", "N"}, {"pad_down", "S"},     {"pad_left", "W"},     {"pad_right", "E"},
  };
  for (const auto& tc : cases) {
    FocusWorld f;
    f.FocusCentre();
    f.Key(tc.key);
    EXPECT_EQ(f.Focused(), tc.to) << tc.key;
    EXPECT_EQ(f.Take(), Events{}) << "moving the focus presses nothing";
  }

  // No button further that way: the focus stays.
  FocusWorld edge;
  edge.FocusCentre();
  edge.Key("left");
  edge.Key("left");
  EXPECT_EQ(edge.Focused(), "W");
}

TEST(Focus, TheNextInTheRowBeatsANearerOneInTheRowBelow) {
  // A menu's row of big buttons above a row of small ones: right from A is B, not D.
  UiWorld world;
  world.canvas->GetComponent<UICanvas>()->focusNavigation = true;
  world.Button("A", {-400, 100});
  world.Button("B", {0, 100});
  world.Button("D", {-160, -100});
  for (const char* key : {"tab", "right"}) world.input().ApplyNow(InputEvent::Key(InputEvent::Type::KeyDown, key));
  ASSERT_NE(world.ui().focused(), nullptr);
  EXPECT_EQ(world.ui().focused()->gameObject().name(), "B");
}

TEST(Focus, TabCyclesInReadingOrderAndWraps) {
  FocusWorld world;
  std::string seen;
  for (int i = 0; i < 7; ++i) {
    world.Key("tab");
    seen += world.Focused() + " ";
  }
  EXPECT_EQ(seen, "N NE W C E S N ");
  world.Key("pad_lb");
  EXPECT_EQ(world.Focused(), "S");
  world.Key("shift+tab");
  EXPECT_EQ(world.Focused(), "E");
}

TEST(Focus, SubmitKeysClickTheFocusedButtonLikeAPointer) {
  for (const char* key : {"return", "keypad enter", "space", "pad_a"}) {
    FocusWorld world;
    world.FocusCentre();
    world.input().ApplyNow(InputEvent::Key(InputEvent::Type::KeyDown, key));
    EXPECT_EQ(world.Take(), (Events{"C:press"})) << key;
    EXPECT_TRUE(world.c.isPressed()) << key;
    world.input().ApplyNow(InputEvent::Key(InputEvent::Type::KeyUp, key));
    EXPECT_EQ(world.Take(), (Events{"C:release", "C:click"})) << key;
  }

  // Switched off while held: released without a click, as a pointer's press would be.
  FocusWorld world;
  world.FocusCentre();
  world.input().ApplyNow(InputEvent::Key(InputEvent::Type::KeyDown, "return"));
  world.c.interactable = false;
  world.input().ApplyNow(InputEvent::Key(InputEvent::Type::KeyUp, "return"));
  EXPECT_EQ(world.Take(), (Events{"C:press", "C:release"}));
}

TEST(Focus, SkipsButtonsAPlayerCouldNotPress) {
  const struct {
    const char* name;
    std::function<void(FocusWorld&)> setup;
  } cases[] = {
      {"disabled", [](FocusWorld& f) { f.e.SetEnabled(false); }},
      {"hidden", [](FocusWorld& f) { f.e.gameObject().SetActive(false); }},
      {"not interactable", [](FocusWorld& f) { f.e.interactable = false; }},
      {"touch area off", [](FocusWorld& f) { f.e.touchEnabled = false; }},
      {"covered by a panel",
       [](FocusWorld& f) {
         f.Spawn("Panel", f.canvas, [](GameObject& o) {
           o.AddComponent<UIRect>().Place({0.5f, 0.5f}, {300, 0}, {260, 140});
           o.AddComponent<UISprite>("panel").raycastTarget = true;
         });
       }},
  };
  for (const auto& tc : cases) {
    FocusWorld f;
    tc.setup(f);
    f.FocusCentre();
    f.Key("right");
    EXPECT_EQ(f.Focused(), "NE") << tc.name;
  }
}

TEST(Focus, StaysOnTheTopmostCanvas) {
  FocusWorld world;
  GameObject& popUp = world.Canvas("PopUpCanvas", 5);
  world.Button("Yes", {-150, 0}, {200, 100}, &popUp);
  world.Button("No", {150, 0}, {200, 100}, &popUp);
  world.Key("down");
  EXPECT_EQ(world.Focused(), "Yes");
  world.Key("right");
  world.Key("right");
  EXPECT_EQ(world.Focused(), "No");
  world.Key("space");
  EXPECT_EQ(world.Take(), (Events{"No:press", "No:release", "No:click"}));
  // Closing the pop-up gives the canvas beneath back.
  popUp.SetActive(false);
  EXPECT_EQ(world.Focused(), "");
  world.Key("tab");
  EXPECT_EQ(world.Focused(), "N");
}

TEST(Focus, DropsWhenTheFocusedButtonGoes) {
  FocusWorld world;
  world.FocusCentre();
  world.c.gameObject().SetActive(false);
  EXPECT_EQ(world.Focused(), "");
  world.c.gameObject().SetActive(true);
  EXPECT_EQ(world.Focused(), "") << "a button that comes back is not refocused";

  // Covered for a frame: dropped, and not back once the cover goes.
  world.FocusCentre();
  GameObject& cover = world.Spawn("Cover", world.canvas, [](GameObject& o) {
    o.AddComponent<UIRect>().Stretch();
    o.AddComponent<UISprite>("panel").raycastTarget = true;
  });
  world.engine.Step();
  cover.SetActive(false);
  EXPECT_EQ(world.Focused(), "");
  world.Key("return");
  EXPECT_EQ(world.Take(), Events{});
}

TEST(Focus, OffWhereTheCanvasDoesNotAskForIt) {
  FocusWorld world(/*navigation=*/false);
  // As in a race: space and up only reach the buttons bound to them.
  world.Button("Pedal", {0, -300}, {100, 100}, nullptr, "GasPedal");
  world.Button("ShiftButton", {400, -300}, {100, 100}, nullptr, "Shift");
  for (const char* key : {"down", "tab", "right", "pad_down"}) world.Key(key);
  EXPECT_EQ(world.Focused(), "");
  EXPECT_FALSE(world.ui().FocusActive());
  world.Key("space");
  world.Key("up");
  world.Key("return");
  EXPECT_EQ(world.Take(), (Events{"Pedal:press", "Pedal:release", "Pedal:click", "ShiftButton:press",
                                  "ShiftButton:release", "ShiftButton:click", "ShiftButton:press",
                                  "ShiftButton:release", "ShiftButton:click"}));
}

}  // namespace
}  // namespace zr::test

/*
 * Finds out which button a screen point belongs to, then follows pointers through down, move and
 * up. The hit tests ask ButtonAt directly, while the others queue pointer events by id and step
 * the engine to deliver them. A press belongs to the button it began on: lifting there adds a
 * click after the release event, while lifting elsewhere or switching the button off ends it with
 * a release alone.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ui_sprite.h"
#include "ui_world.h"

namespace zr::test {
namespace {

using test::Events;
using test::UiWorld;

// On the canvas: A with a smaller child A1, then B overlapping both, 50 units to the right.
// The centre of the screen is inside all three.
struct HitScene : UiWorld {
  // At scale 1 on the 1280 by 720 screen, A spans x 540 to 740, A1 590 to 690 and B 590 to 790,
  // and a later sibling lies above an earlier one.
  HitScene() : a(Button("A")), a1(Button("A1", {0, 0}, {100, 50}, &a.gameObject())), b(Button("B", {50, 0})) {}
  // Gives the button a canvas of its own, which becomes its parent object, so a case can reach
  // that canvas through parent().
  UIButton& Cover(const char* name, int sortingOrder) {
    return Button(name, {0, 0}, {200, 100}, &Canvas(std::string(name) + "Canvas", sortingOrder));
  }
  UIButton& a;
  UIButton& a1;
  UIButton& b;
};

TEST(PointerRouting, HitsTheTopmostEnabledButton) {
  const glm::vec2 centre{640, 360};
  // This point is 5 units past B's right edge; a touch padding of 10 moves that edge to 800, which
  // takes it in.
  const glm::vec2 rightOfB{795, 360};  // B spans x 590..790
  const struct {
    const char* name;
    std::function<void(HitScene&)> setup;
    glm::vec2 at;
    std::string hit;  // "" for none
  } cases[] = {
      {"later sibling over an earlier one's child", [](HitScene&) {}, centre, "B"},
      {"child over its parent", [](HitScene& s) { s.b.gameObject().SetActive(false); }, centre, "A1"},
      {"disabled components are skipped",
       [](HitScene& s) {
         // A1 has to be disabled as well, or it would take the hit before its parent A.
         s.b.SetEnabled(false);
         s.a1.SetEnabled(false);
       },
       centre, "A"},
      {"not interactable is skipped", [](HitScene& s) { s.b.interactable = false; }, centre, "A1"},
      {"touch disabled is skipped", [](HitScene& s) { s.b.touchEnabled = false; }, centre, "A1"},
      {"inactive parent hides its child",
       [](HitScene& s) {
         s.b.gameObject().SetActive(false);
         s.a.gameObject().SetActive(false);
       },
       centre, ""},
      {"higher sortingOrder canvas wins", [](HitScene& s) { s.Cover("Top", 1); }, centre, "Top"},
      {"a later canvas with a lower sortingOrder loses", [](HitScene& s) { s.Cover("Under", -1); }, centre, "B"},
      {"a disabled canvas takes no touches",
       [](HitScene& s) { s.Cover("Top", 1).gameObject().parent()->GetComponent<UICanvas>()->SetEnabled(false); },
       centre, "B"},
      {"a raycast-target panel above blocks",
       [](HitScene& s) {
         // The panel belongs to no button, so it takes the point and the answer is none, not B
         // beneath it.
         s.Spawn("Modal", &s.Canvas("ModalCanvas", 5), [](GameObject& o) {
           o.AddComponent<UIRect>().Stretch();
           o.AddComponent<UISprite>("panel").raycastTarget = true;
         });
       },
       centre, ""},
      {"a raycast-target graphic inside a button presses the button",
       [](HitScene& s) {
         // Here the icon sits under a button's object, so the hit passes up to that button.
         s.Spawn("Icon", &s.Cover("Top", 1).gameObject(), [](GameObject& o) {
           o.AddComponent<UIRect>().Stretch();
           o.AddComponent<UISprite>("icon").raycastTarget = true;
         });
       },
       centre, "Top"},
      {"outside every rect", [](HitScene&) {}, rightOfB, ""},
      {"touch padding widens the area", [](HitScene& s) { s.b.touchPadding = {10, 0}; }, rightOfB, "B"},
  };
  for (const auto& c : cases) {
    HitScene s;
    c.setup(s);
    UIButton* hit = s.ui().ButtonAt(c.at);
    EXPECT_EQ(hit ? hit->gameObject().name() : "", c.hit) << c.name;
  }
}

TEST(PointerRouting, HoldThenReleaseInsideClicks) {
  UiWorld w;
  UIButton& gas = w.Button("Gas");
  w.Down(1, w.Centre(gas));
  w.engine.Step();
  EXPECT_EQ(w.Take(), Events{"Gas:press"});
  w.engine.RunFor(0.5);
  EXPECT_TRUE(gas.isPressed());
  EXPECT_TRUE(w.Take().empty());

  w.Up(1, w.Centre(gas));
  w.engine.Step();
  EXPECT_EQ(w.Take(), (Events{"Gas:release", "Gas:click"}));
  EXPECT_FALSE(gas.isPressed());
}

TEST(PointerRouting, DownAndUpBeforeOneFrameStillPressesReleasesAndClicks) {
  UiWorld w;
  UIButton& shift = w.Button("Shift");
  w.Down(1, w.Centre(shift));
  w.Up(1, w.Centre(shift));
  // Both events wait in the queue for this one step, which handles them in order instead of
  // looking at the final state alone.
  w.engine.Step();
  EXPECT_EQ(w.Take(), (Events{"Shift:press", "Shift:release", "Shift:click"}));
}

TEST(PointerRouting, ReleasedAwayFromTheButtonDoesNotClick) {
  const struct {
    const char* name;
    // Other is centred at 640 + 360 = 1000, so the second point lies in its middle.
    glm::vec2 up;
  } cases[] = {{"over nothing", {100, 100}}, {"over another button", {1000, 360}}};
  for (const auto& c : cases) {
    UiWorld w;
    UIButton& gas = w.Button("Gas");
    w.Button("Other", {360, 0});
    w.Down(1, w.Centre(gas));
    w.engine.Step();
    w.Move(1, c.up);
    w.engine.Step();
    EXPECT_TRUE(gas.isPressed()) << c.name << ": the press stays with the button it started on";
    w.Up(1, c.up);
    w.engine.Step();
    EXPECT_EQ(w.Take(), (Events{"Gas:press", "Gas:release"})) << c.name;
  }
}

TEST(PointerRouting, OneFingerHoldsThePedalWhileAnotherTapsShift) {
  UiWorld w;
  UIButton& gas = w.Button("Gas", {-300, 0});
  UIButton& shift = w.Button("Shift", {300, 0});
  w.Down(1, w.Centre(gas));
  w.engine.Step();
  // A different id makes this a separate pointer, so its up event ends Shift's press and leaves
  // pointer 1 on Gas.
  w.Down(2, w.Centre(shift));
  w.engine.Step();
  EXPECT_TRUE(gas.isPressed());
  EXPECT_TRUE(shift.isPressed());
  w.Up(2, w.Centre(shift));
  w.engine.Step();
  EXPECT_TRUE(gas.isPressed());
  EXPECT_FALSE(shift.isPressed());
  w.Up(1, w.Centre(gas));
  w.engine.Step();
  EXPECT_EQ(w.Take(), (Events{"Gas:press", "Shift:press", "Shift:release", "Shift:click", "Gas:release",
                              "Gas:click"}));
}

TEST(PointerRouting, SwitchedOffWhilePressedReleasesWithoutClick) {
  const struct {
    const char* name;
    std::function<void(UiWorld&, UIButton&)> switchOff;
    std::function<void(UiWorld&, UIButton&)> switchOn;
  } cases[] = {
      {"object deactivated", [](UiWorld&, UIButton& b) { b.gameObject().SetActive(false); },
       [](UiWorld&, UIButton& b) { b.gameObject().SetActive(true); }},
      {"component disabled", [](UiWorld&, UIButton& b) { b.SetEnabled(false); },
       [](UiWorld&, UIButton& b) { b.SetEnabled(true); }},
      {"canvas deactivated", [](UiWorld& w, UIButton&) { w.canvas->SetActive(false); },
       [](UiWorld& w, UIButton&) { w.canvas->SetActive(true); }},
  };
  for (const auto& c : cases) {
    UiWorld w;
    UIButton& gas = w.Button("Gas");
    w.Down(1, w.Centre(gas));
    w.engine.Step();
    // The press ends inside this call, with no step in between, which is why isPressed is already
    // false on the next line.
    c.switchOff(w, gas);
    EXPECT_FALSE(gas.isPressed()) << c.name;
    // Switching back on while the finger is still down does not bring the press back, so the up
    // event below gives no click.
    c.switchOn(w, gas);
    w.Up(1, w.Centre(gas));
    w.engine.Step();
    EXPECT_EQ(w.Take(), (Events{"Gas:press", "Gas:release"})) << c.name;
    EXPECT_FALSE(gas.isPressed()) << c.name;
  }
}

TEST(PointerRouting, HandlersMayDisconnectThemselvesWhileFiring) {
  UiWorld w;
  UIButton& b = w.Button("Once");
  int clicks = 0;
  int id = 0;
  // id is captured by reference because Connect returns it only after the handler has been made; a
  // copy would still hold 0.
  id = b.onClick.Connect([&] {
    ++clicks;
    b.onClick.Disconnect(id);
  });
  for (int i = 0; i < 2; ++i) {
    w.Down(1, w.Centre(b));
    w.Up(1, w.Centre(b));
    w.engine.Step();
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b.onClick.size(), 1u);  // the logging handler is still there
}

}  // namespace
}  // namespace zr::test

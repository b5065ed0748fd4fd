// The harness's finger: only the button a real touch would reach gets it, and a refusal says why.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"
#include "support/harness.h"
#include "support/recorder.h"

namespace zr::test {
namespace {

// "Canvas/Menu/Play" in the middle of the screen, logging its events; `tweak` changes the scene
// before it wakes.
struct ButtonWorld {
  // Seed 1, and false skips RegisterGame: the one scene these tests need is registered below.
  test::Harness h{1, false};
  test::Recorder play;
  // Kept apart from `play`, so the exact checks on Play's events are not upset by another
  // button's.
  test::Recorder others;

  using Tweak = std::function<void(ButtonWorld&, Scene&, GameObject& canvas, UIButton& play)>;

  // The builder holds references to the constructor's arguments, which works because Load runs it
  // before the constructor returns. An empty tweak leaves the plain scene.
  explicit ButtonWorld(const Tweak& tweak = {}) {
    h.engine().RegisterScene("S", [&](Scene& s) {
      GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<UICanvas>();
      UIButton& b = Button(s, "Play", &s.CreateObject("Menu", &canvas), play);
      if (tweak) tweak(*this, s, canvas, b);
    });
    h.Load("S");
  }
  UIButton& Button(Scene& s, const std::string& name, GameObject* parent, test::Recorder& log) {
    GameObject& o = s.CreateObject(name, parent);
    // Every button made here has the same spot and size, so a second one lies right over Play and
    // only the drawing order decides which gets the touch.
    o.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    UIButton& b = o.AddComponent<UIButton>();
    // The button's name is part of each event, which lets several buttons share a log.
    b.onPress += log.Note(name + ":press");
    b.onRelease += log.Note(name + ":release");
    b.onClick += log.Note(name + ":click");
    return b;
  }
};

// Each case changes one thing in a fresh world and then clicks the same path. A refused click must
// give the right reason and also leave Play without a single event, so a press that slipped
// through would fail the case even if no click followed.
TEST(HarnessFinger, OnlyAButtonATouchWouldReachTakesTheClick) {
  struct Case {
    const char* what;
    ButtonWorld::Tweak tweak;
    const char* why;    // in the failure; null: the click goes through
    bool closeClicked;  // the pop-up's button took the touch instead
  };
  const std::vector<Case> cases = {
      {"in the open", {}, nullptr, false},
      {"under a pop-up's button",
       [](ButtonWorld& w, Scene& s, GameObject&, UIButton&) {
         GameObject& popups = s.CreateObject("Popups");
         // The higher sorting order puts this canvas above the one holding Play.
         popups.AddComponent<UICanvas>().sortingOrder = 1;
         w.Button(s, "Close", &popups, w.others);
       },
       "'Popups/Close' is over it", true},
      {"under a panel that blocks touches",
       [](ButtonWorld&, Scene& s, GameObject& canvas, UIButton&) {
         GameObject& panel = s.CreateObject("Panel", &canvas);
         // Stretched over its parent, so it covers the middle of Play's touch area. It has no
         // button, which makes the harness name the blocking widget rather than another button.
         panel.AddComponent<UIRect>().Stretch();
         panel.AddComponent<UISprite>("panel").raycastTarget = true;
       },
       "'Canvas/Panel' blocks touches over it", false},
      {"hidden with its screen",
       [](ButtonWorld&, Scene&, GameObject&, UIButton& b) { b.gameObject().parent()->SetActive(false); },
       "hidden with 'Canvas/Menu'", false},
      {"not interactable", [](ButtonWorld&, Scene&, GameObject&, UIButton& b) { b.interactable = false; },
       "not interactable", false},
      {"touch area off", [](ButtonWorld&, Scene&, GameObject&, UIButton& b) { b.touchEnabled = false; },
       "touch area is off", false},
      {"switched off", [](ButtonWorld&, Scene&, GameObject&, UIButton& b) { b.SetEnabled(false); },
       "switched off", false},
      {"slid off the screen",
       [](ButtonWorld&, Scene&, GameObject&, UIButton& b) {
         // The button stays active and enabled, so its position is the only reason left to refuse
         // it.
         b.GetComponent<UIRect>()->anchoredPosition = {1000.0f, 0.0f};
       },
       "off the screen", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonWorld w(c.tweak);
    const ::testing::AssertionResult clicked = w.h.Click("Canvas/Menu/Play");
    if (!c.why) {
      EXPECT_TRUE(clicked);
      // Also fixes the order in which the button reports a lift: release first, then click.
      EXPECT_TRUE(w.play.Exactly({"Play:press", "Play:release", "Play:click"}));
      continue;
    }
    EXPECT_FALSE(clicked);
    // Only a fragment is looked for, since the full message also carries the control's name and,
    // in some cases, coordinates.
    EXPECT_NE(std::string(clicked.message()).find(c.why), std::string::npos) << clicked.message();
    EXPECT_TRUE(w.play.empty());
    // A click on Close shows that the finger really went down and up there, rather than being
    // dropped once it missed Play.
    EXPECT_EQ(w.others.Count("Close:click"), c.closeClicked ? 1 : 0);
  }
}

TEST(HarnessFinger, HoldPressesThenReleasesAfterItsTimeAndClicksIfStillOver) {
  ButtonWorld w;
  std::vector<double> at;
  UIButton& play = w.h.Get<UIButton>("Play");
  // Both times are taken inside the button's own signals, so they measure when it reacted rather
  // than when Hold was called.
  play.onPress += [&] { at.push_back(w.h.time().unscaledTime); };
  play.onRelease += [&] { at.push_back(w.h.time().unscaledTime); };
  ASSERT_TRUE(w.h.Hold("Play", 0.5));
  EXPECT_TRUE(w.play.Exactly({"Play:press", "Play:release", "Play:click"}));
  // Has to stop the test on failure, because the next line indexes both entries.
  ASSERT_EQ(at.size(), 2u);
  // Time moves in frames, so the gap may miss 0.5 s by up to a sixtieth of a second.
  EXPECT_NEAR(at[1] - at[0], 0.5, 1.0 / 60.0);

  // A press held while the button goes away lets go unclicked; releasing it then says so.
  w.play.Clear();
  ASSERT_TRUE(w.h.Press("Play"));
  EXPECT_TRUE(play.isPressed());
  // Hiding the button makes it release by itself, so it is no longer pressed when the finger lifts
  // and Release reports a failure.
  play.gameObject().SetActive(false);
  EXPECT_FALSE(w.h.Release("Play"));
  // One release in the log shows that the later lift did not add a second one, nor a click.
  EXPECT_TRUE(w.play.Exactly({"Play:press", "Play:release"}));
  // The failed Release above still removed its finger from the harness's list, so there is nothing
  // left to lift.
  EXPECT_FALSE(w.h.Release("Play")) << "that finger is already up";
}

TEST(Recorder, InOrderAllowsOthersBetweenButNotASwap) {
  test::Recorder log;
  for (const char* e : {"Awake", "OnEnable", "Start", "Update"}) log.Record(e);
  EXPECT_TRUE(log.InOrder({"Awake", "Start"}));
  // Start matches at index 2, and the search for Awake goes on from index 3 and runs out.
  EXPECT_FALSE(log.InOrder({"Start", "Awake"}));
  // Three names against four events: a correct beginning is not enough.
  EXPECT_FALSE(log.Exactly({"Awake", "OnEnable", "Start"}));
  EXPECT_TRUE(log.Exactly({"Awake", "OnEnable", "Start", "Update"}));
}

}  // namespace
}  // namespace zr::test

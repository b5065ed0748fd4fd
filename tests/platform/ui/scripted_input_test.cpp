/*
 * Drives controls and taps from a timed script and checks which events come out, in what order and
 * in which frame. Queued actions can carry a delay in game time and run as the engine steps,
 * whereas PressNow, ReleaseNow, ClickNow and ClickObject act inside the call. Control actions find
 * their button by control name; taps go by screen position, so they hit whatever lies on top.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "ui_world.h"

namespace zr::test {
namespace {

using test::Events;
using test::UiWorld;

struct Race : UiWorld {
  Race()
      : gas(Button("Gas", {-300, 0}, {200, 100}, nullptr, "GasPedal")),
        shift(Button("Shift", {300, 0}, {200, 100}, nullptr, "Shift")) {}
  UIButton& gas;
  UIButton& shift;
};

// Reads the controls in Update, as game code does.
class ControlProbe : public Component {
 public:
  std::vector<std::string> seen;

 protected:
  // The down and up flags last one frame, so the frame number in an entry tells when game code
  // could see the change.
  void Update() override {
    Input& in = engine().Get<Input>();
    if (in.GetControlDown("GasPedal")) seen.push_back("down@" + std::to_string(time().frameCount));
    if (in.GetControlUp("GasPedal")) seen.push_back("up@" + std::to_string(time().frameCount));
  }
};

TEST(ScriptedInput, HoldLetsGoAfterItsSecondsOfGameTime) {
  for (float timeScale : {1.0f, 0.5f, 2.0f}) {
    Race r;
    r.engine.time().timeScale = timeScale;
    double pressedAt = -1.0;
    double releasedAt = -1.0;
    double pressedUnscaled = 0.0;
    double releasedUnscaled = 0.0;
    r.gas.onPress += [&] {
      pressedAt = r.engine.time().time;
      pressedUnscaled = r.engine.time().unscaledTime;
    };
    r.gas.onRelease += [&] {
      releasedAt = r.engine.time().time;
      releasedUnscaled = r.engine.time().unscaledTime;
    };
    // Pressed at 0.5 and let go at 1.5 game seconds; at time scale 0.5 the hold therefore takes 2
    // unscaled seconds, and at 2.0 half a second.
    r.script().Hold("GasPedal", 1.0, 0.5);
    const bool released = r.engine.RunUntil([&] { return releasedAt >= 0.0; }, 10.0);
    ASSERT_TRUE(released) << timeScale;
    EXPECT_NEAR(pressedAt, 0.5, 1e-9) << timeScale;
    EXPECT_NEAR(releasedAt - pressedAt, 1.0, 1e-9) << timeScale;
    EXPECT_NEAR(releasedUnscaled - pressedUnscaled, 1.0 / timeScale, 1e-9) << timeScale;
    EXPECT_EQ(r.Take(), (Events{"Gas:press", "Gas:release", "Gas:click"}));
    EXPECT_EQ(r.script().pending(), 0u);
  }
}

TEST(ScriptedInput, ClickPressesThisFrameAndLetsGoTheNext) {
  Race r;
  std::vector<int64_t> frames;
  for (UISignal* s : {&r.shift.onPress, &r.shift.onRelease, &r.shift.onClick})
    *s += [&] { frames.push_back(r.engine.time().frameCount); };
  r.engine.time().timeScale = 0.0f;  // a frozen game still lets go the next frame
  r.script().Click("Shift");
  r.engine.RunFrames(3);
  // The press comes in frame 1, the release and the click together in frame 2.
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 2}));
}

TEST(ScriptedInput, ActionsRunInTimeOrderThenInTheOrderGiven) {
  Race r;
  r.script().Click("Shift", 1.0).Press("GasPedal", 0.5).Release("GasPedal", 1.0);
  r.engine.RunFor(0.75);
  EXPECT_EQ(r.Take(), Events{"Gas:press"});
  r.engine.RunFor(0.5);
  // At 1.0 the Shift press comes before the Gas release because Click was given first, and Shift's
  // own release waits for the next frame.
  EXPECT_EQ(r.Take(), (Events{"Shift:press", "Gas:release", "Gas:click", "Shift:release", "Shift:click"}));
}

TEST(ScriptedInput, TapsGoThroughPointerRouting) {
  Race r;
  std::vector<std::string> warnings;
  // The sink holds a reference to the local warnings, so it must be taken out again before the
  // test ends.
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  r.script().TapObject("Shift").Tap(r.Centre(r.gas), 0.1).TapObject("Missing", 0.2);
  r.engine.RunFor(0.5);
  Log::SetSink({});
  EXPECT_EQ(r.Take(), (Events{"Shift:press", "Shift:release", "Shift:click", "Gas:press", "Gas:release", "Gas:click"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Missing"), std::string::npos);
}

TEST(ScriptedInput, ImmediateHelpersFireAtOnceAndCountForTheNextFrame) {
  Race r;
  ControlProbe& probe =
      *r.Spawn("Probe", nullptr, [](GameObject& o) { o.AddComponent<ControlProbe>(); }).GetComponent<ControlProbe>();
  r.script().PressNow("GasPedal");
  EXPECT_EQ(r.Take(), Events{"Gas:press"});
  EXPECT_TRUE(r.input().GetControlDown("GasPedal"));
  // Frame 1 still sees the press as new, though it was made before the step; frame 2 adds nothing
  // to the probe.
  r.engine.Step();
  r.engine.Step();
  r.script().ReleaseNow("GasPedal");
  EXPECT_EQ(r.Take(), (Events{"Gas:release", "Gas:click"}));
  r.engine.Step();
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"down@1", "up@3"}));

  r.script().ClickNow("Shift");
  EXPECT_EQ(r.Take(), (Events{"Shift:press", "Shift:release", "Shift:click"}));
  EXPECT_FALSE(r.input().GetControl("Shift"));
}

TEST(ScriptedInput, ClickObjectClicksWhatIsOnTopThere) {
  Race r;
  EXPECT_TRUE(r.script().ClickObject(r.gas.gameObject()));
  EXPECT_EQ(r.Take(), (Events{"Gas:press", "Gas:release", "Gas:click"}));

  Log::SetSink([](LogLevel, std::string_view) {});
  // Centred on Gas, larger and on a higher canvas, so it takes the click aimed at Gas and the call
  // returns false.
  r.Button("Popup", {-300, 0}, {400, 300}, &r.Canvas("Popups", 1));
  EXPECT_FALSE(r.script().ClickObject(r.gas.gameObject()));
  Log::SetSink({});
  EXPECT_EQ(r.Take(), (Events{"Popup:press", "Popup:release", "Popup:click"}));
}

// The same script on two fresh engines gives the same events in the same frames.
TEST(ScriptedInput, RunsAreExactlyRepeatable) {
  auto run = [] {
    Race r;
    std::vector<std::string> log;
    for (UIButton* b : {&r.gas, &r.shift}) {
      const std::string name = b->gameObject().name();
      // name is copied because it dies with this pass of the loop, while r and log live until the
      // run is over.
      b->onPress += [&, name] { log.push_back(name + " press " + std::to_string(r.engine.time().frameCount)); };
      b->onClick += [&, name] { log.push_back(name + " click " + std::to_string(r.engine.time().frameCount)); };
    }
    r.engine.time().timeScale = 0.7f;
    // One Gas hold and three Shift clicks or taps give four presses and four clicks, eight
    // entries. The hold ends at 1.5 game seconds, and 3 unscaled seconds at scale 0.7 reach 2.1.
    r.script().Hold("GasPedal", 1.3, 0.2).Click("Shift", 0.9).TapObject("Shift", 1.1).Click("Shift", 1.45);
    r.engine.RunFor(3.0);
    return log;
  };
  const std::vector<std::string> first = run();
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace zr::test

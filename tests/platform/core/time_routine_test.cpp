// Time, fixed steps, the time scale and routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace zr::test {
namespace {

class Counter : public Component {
 public:
  int fixedSteps = 0;
  int updates = 0;
  float lastFixedDelta = 0;

 protected:
  // Notes deltaTime as seen from inside a fixed step, where it should be the step length and not
  // the frame length.
  void FixedUpdate() override {
    ++fixedSteps;
    lastFixedDelta = time().deltaTime;
  }
  void Update() override { ++updates; }
};

struct TimeCase {
  const char* name;
  float timeScale;
  // Real seconds to run. The game time expected is this multiplied by timeScale, and the fixed
  // steps are that divided by 0.02: for "half", 2.0 * 0.5 = 1.0 s and 50 steps.
  double seconds;
  int fixedSteps;
  double gameTime;
};

class TimeScaleTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeScaleTest, FixedStepsAndGameTimeFollowTheScale) {
  const TimeCase& c = GetParam();
  Engine engine;
  Counter* counter = nullptr;
  engine.RegisterScene("S", [&](Scene& s) { counter = &s.CreateObject("C").AddComponent<Counter>(); });
  engine.LoadSceneNow("S");
  engine.time().timeScale = c.timeScale;
  engine.RunFor(c.seconds);
  EXPECT_EQ(counter->fixedSteps, c.fixedSteps);
  EXPECT_NEAR(engine.time().time, c.gameTime, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime, c.seconds, 1e-9);
  // Updates follow real time at 60 frames a second whatever the scale, so "frozen" still gets 60.
  // Adding 0.5 rounds to the nearest count before the cast cuts off the fraction.
  EXPECT_EQ(counter->updates, static_cast<int>(c.seconds * 60 + 0.5));
  // With no fixed step run, the recorded delta is still its initial 0, so there is nothing to
  // compare.
  if (c.fixedSteps > 0) {
    EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(TimeCase{"normal", 1.0f, 1.0, 50, 1.0},
                                           TimeCase{"half", 0.5f, 2.0, 50, 1.0},
                                           TimeCase{"frozen", 0.0f, 1.0, 0, 0.0},
                                           TimeCase{"double", 2.0f, 0.5, 50, 1.0}),
                         [](const auto& info) { return info.param.name; });

using Events = std::vector<std::string>;

// Routines to be started by the tests. Each writes to a log owned by the fixture, so the order of
// entries shows when each part ran.
class Waiter : public Component {
 public:
  explicit Waiter(Events& log) : log(log) {}
  Events& log;

  Routine Seconds(double s, std::string tag) {
    log.push_back(tag + ".begin");
    co_await WaitForSeconds(s);
    log.push_back(tag + ".end");
  }
  Routine Realtime(double s) {
    co_await WaitForSecondsRealtime(s);
    log.push_back("real.end");
  }
  Routine Fixed() {
    co_await NextFixedStep();
    log.push_back("fixed.end");
  }
  Routine Child() {
    log.push_back("child.begin");
    co_await WaitForSeconds(0.5);
    log.push_back("child.end");
  }
  Routine Parent() {
    log.push_back("parent.begin");
    co_await Child();
    log.push_back("parent.after-child");
    co_await Child();
    log.push_back("parent.end");
  }
  // Never returns, so it ends just when something outside stops it. `count` must outlive the
  // routine.
  Routine Ticks(int* count) {
    for (;;) {
      co_await WaitForSeconds(1);
      ++*count;
    }
  }
  Routine HideSelfThenContinue() {
    co_await NextFrame();
    gameObject().SetActive(false);
    log.push_back("after-hide");  // runs to the next wait, then never again
    co_await NextFrame();
    log.push_back("resumed-after-hide");
  }
};

struct RoutineTest : ::testing::Test {
  // Declared before the engine and therefore destroyed after it, because the component inside the
  // engine keeps a reference to this log.
  Events log;
  Engine engine;
  Waiter* w = nullptr;
  void SetUp() override {
    engine.RegisterScene("S", [&](Scene& s) { w = &s.CreateObject("W").AddComponent<Waiter>(log); });
    engine.LoadSceneNow("S");
  }
  // Game time at which `tag` was logged, or -1.
  double RunUntilLogged(const std::string& tag, double max) {
    // Looks at the newest entry alone. A tag followed by another entry within the same frame would
    // be missed and the wait would run out.
    bool ok = engine.RunUntil([&] { return !log.empty() && log.back() == tag; }, max);
    return ok ? engine.time().time : -1.0;
  }
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndScaledWaitEndsOnTime) {
  w->StartRoutine(w->Seconds(1.0, "s"));
  // No step has been taken yet, so the first part must have run inside StartRoutine itself.
  EXPECT_EQ(log, (Events{"s.begin"}));
  EXPECT_NEAR(RunUntilLogged("s.end", 3), 1.0, 1e-6);
}

TEST_F(RoutineTest, ZeroTimeScaleFreezesScaledWaitsButNotRealtimeOnes) {
  engine.time().timeScale = 0;
  w->StartRoutine(w->Seconds(0.5, "s"));
  w->StartRoutine(w->Realtime(0.5));
  engine.RunFor(1.0);
  // After a whole real second the scaled wait has made no progress, while the realtime one has
  // ended.
  EXPECT_EQ(log, (Events{"s.begin", "real.end"}));
  engine.time().timeScale = 1;
  // 0.6 s of game time covers the full 0.5 s wait, which only starts to count once the scale is
  // back at 1.
  engine.RunFor(0.6);
  EXPECT_EQ(log.back(), "s.end");
}

TEST_F(RoutineTest, NextFixedStepWaitsForAFixedStep) {
  w->StartRoutine(w->Fixed());
  // Half of a 0.02 s fixed step. The second call completes it.
  engine.Step(0.01);  // no fixed step yet
  EXPECT_TRUE(log.empty());
  engine.Step(0.01);
  EXPECT_EQ(log, (Events{"fixed.end"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  w->StartRoutine(w->Parent());
  EXPECT_EQ(log, (Events{"parent.begin", "child.begin"}));
  // Two children of 0.5 s each, one after the other, make 1.0 s. Run side by side they would end
  // at 0.5.
  EXPECT_NEAR(RunUntilLogged("parent.end", 3), 1.0, 1e-6);
  EXPECT_EQ(log, (Events{"parent.begin", "child.begin", "child.end", "parent.after-child", "child.begin",
                         "child.end", "parent.end"}));
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
  int ticks = 0;
  w->StartRoutine(w->Ticks(&ticks));
  // The extra 0.01 s takes the run past the second tick, due at 2 s, and well short of the third.
  engine.RunFor(2.01);
  EXPECT_EQ(ticks, 2);
  w->gameObject().SetActive(false);
  // Switching the object back on must not revive the routine, so the count stays at 2 for the next
  // three seconds.
  w->gameObject().SetActive(true);
  engine.RunFor(3);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(RoutineTest, RoutineThatHidesItsObjectRunsToItsNextWaitOnly) {
  w->StartRoutine(w->HideSelfThenContinue());
  engine.RunFor(1);
  // The entry after the second wait must be missing: hiding the object lets the current stretch
  // finish but nothing beyond it.
  EXPECT_EQ(log, (Events{"after-hide"}));
}

TEST_F(RoutineTest, StopAllRoutinesAndDestroyEndThem) {
  int ticks = 0;
  w->StartRoutine(w->Ticks(&ticks));
  w->StartRoutine(w->Seconds(0.5, "s"));
  w->StopAllRoutines();
  engine.RunFor(2);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(log, (Events{"s.begin"}));

  w->StartRoutine(w->Ticks(&ticks));
  engine.Destroy(w->gameObject());
  // From here on `w` may point at a destroyed component, so the checks use the counter and a
  // lookup by name.
  engine.RunFor(2);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(engine.Find("W"), nullptr);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  w->gameObject().SetActive(false);
  // A refused start returns 0. The empty log shows that calling Seconds only creates the routine
  // and runs none of its body, otherwise "s.begin" would be there.
  EXPECT_EQ(w->StartRoutine(w->Seconds(1, "s")), 0u);
  EXPECT_TRUE(log.empty());
}

// The countdown pattern: a one-second tick restarted from FixedUpdate while a flag is set.
class ChainCountdown : public Component {
 public:
  bool counting = true;
  int remaining = 3;
  int ticks = 0;

 protected:
  void FixedUpdate() override {
    // Tick sets waiting_ before its first wait, and StartRoutine runs up to that wait at once. The
    // next fixed step therefore already sees the flag and starts no second countdown.
    if (counting && !waiting_) StartRoutine(Tick());
  }

 private:
  Routine Tick() {
    waiting_ = true;
    co_await WaitForSeconds(1);
    ++ticks;
    if (--remaining == 0) counting = false;
    // Cleared last, after `counting` is settled, which lets the next fixed step either start
    // another second or leave the chain ended.
    waiting_ = false;
  }
  bool waiting_ = false;
};

TEST(RoutineChain, OneSecondChainFromFixedUpdateCountsWholeSeconds) {
  Engine engine;
  ChainCountdown* c = nullptr;
  engine.RegisterScene("S", [&](Scene& s) { c = &s.CreateObject("C").AddComponent<ChainCountdown>(); });
  engine.LoadSceneNow("S");
  engine.RunFor(2.5);
  EXPECT_EQ(c->ticks, 2);
  engine.RunFor(5);
  // The third tick ends the chain, so the remaining seconds add none.
  EXPECT_EQ(c->ticks, 3);
  EXPECT_FALSE(c->counting);
}

}  // namespace
}  // namespace zr::test

// Component lifecycle and frame order, through real scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/recorder.h"

namespace zr::test {
namespace {

using test::Recorder;

// Records each lifecycle callback as "<id>.<callback>".
class LifecycleProbe : public Component {
 public:
  LifecycleProbe(Recorder& log, std::string id) : log_(log), id_(std::move(id)) {}
  // Off by default, so that tests can step whole frames and still list the lifecycle callbacks
  // exactly.
  bool recordFrames = false;

 protected:
  void Awake() override { log_.Record(id_ + ".Awake"); }
  void OnEnable() override { log_.Record(id_ + ".OnEnable"); }
  void Start() override { log_.Record(id_ + ".Start"); }
  void Update() override {
    if (recordFrames) log_.Record(id_ + ".Update");
  }
  void FixedUpdate() override {
    if (recordFrames) log_.Record(id_ + ".FixedUpdate");
  }
  void LateUpdate() override {
    if (recordFrames) log_.Record(id_ + ".LateUpdate");
  }
  void OnDisable() override { log_.Record(id_ + ".OnDisable"); }
  void OnDestroy() override { log_.Record(id_ + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { log_.Record(id_ + (p ? ".Pause" : ".Resume")); }

 private:
  Recorder& log_;
  std::string id_;
};

struct LifecycleTest : ::testing::Test {
  Recorder log;  // before the engine: components write to it while the engine shuts down
  Engine engine;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* hidden = nullptr;

  // a, b and hidden get their values only when the "Main" builder runs, so a test must load that
  // scene before using them.
  void SetUp() override {
    engine.RegisterScene("Main", [this](Scene& s) {
      a = &s.CreateObject("A");
      a->AddComponent<LifecycleProbe>(log, "a1");
      a->AddComponent<LifecycleProbe>(log, "a2");
      b = &s.CreateObject("B");
      b->AddComponent<LifecycleProbe>(log, "b");
      hidden = &s.CreateObject("Hidden");
      hidden->AddComponent<LifecycleProbe>(log, "h");
      // Switched off only after its probe is added, yet the load logs no "h.Awake": waking waits
      // until the builder is done.
      hidden->SetActive(false);
    });
    engine.RegisterScene("Other", [](Scene& s) { s.CreateObject("Empty"); });
  }
};

TEST_F(LifecycleTest, LoadWakesActiveObjectsInCreationOrderThenStartsBeforeFirstFrame) {
  engine.LoadSceneNow("Main");
  // Each component gets Awake and OnEnable as a pair before the next one wakes; Start is still
  // pending here.
  EXPECT_TRUE(log.Exactly({"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable"}));
  log.Clear();
  engine.Step();
  EXPECT_TRUE(log.Exactly({"a1.Start", "a2.Start", "b.Start"}));
}

TEST_F(LifecycleTest, ActivationCallbacksAcrossDeactivateReactivateAndUnload) {
  engine.LoadSceneNow("Main");
  engine.Step();
  log.Clear();

  hidden->SetActive(true);   // first activation: Awake once
  hidden->SetActive(false);
  hidden->SetActive(true);   // again: OnEnable only
  engine.Step();
  // Two activations before the frame still give a single Start, and it comes with the step, not
  // with SetActive.
  EXPECT_TRUE(log.Exactly({"h.Awake", "h.OnEnable", "h.OnDisable", "h.OnEnable", "h.Start"}));

  log.Clear();
  engine.LoadScene("Other");
  EXPECT_TRUE(log.empty()) << "a load waits for the end of the frame";
  engine.Step();
  // Unloading makes two passes: every OnDisable comes before the first OnDestroy. "h" takes part
  // because it was woken above.
  EXPECT_TRUE(log.Exactly({"a1.OnDisable", "a2.OnDisable", "b.OnDisable", "h.OnDisable", "a1.OnDestroy",
                           "a2.OnDestroy", "b.OnDestroy", "h.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverActivatedObjectGetsNoCallbacksAtUnload) {
  engine.LoadSceneNow("Main");
  engine.Step();
  log.Clear();
  engine.LoadSceneNow("Other");
  // rfind with position 0 can match only at the beginning, so npos means that the name does not
  // start with "h.".
  for (const std::string& e : log.names()) EXPECT_EQ(e.rfind("h.", 0), std::string::npos) << e;
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorUpdates) {
  engine.RegisterScene("Disabled", [this](Scene& s) {
    auto& r = s.CreateObject("D").AddComponent<LifecycleProbe>(log, "d");
    r.recordFrames = true;
    // Disabled while the scene is still being built, so neither OnEnable nor OnDisable is logged,
    // only Awake, which depends on the object being active.
    r.SetEnabled(false);
  });
  engine.LoadSceneNow("Disabled");
  engine.RunFrames(3);
  EXPECT_TRUE(log.Exactly({"d.Awake"}));
  log.Clear();
  engine.Find("D")->GetComponent<LifecycleProbe>()->SetEnabled(true);
  engine.Step();
  const std::vector<std::string> names = log.names();
  // Guards the two indexed reads below. With recordFrames on, the frame's own callbacks may
  // follow, so only the first two names are compared.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "d.OnEnable");
  EXPECT_EQ(names[1], "d.Start");
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
  engine.RegisterScene("Tree", [this](Scene& s) {
    auto& parent = s.CreateObject("Parent");
    s.CreateObject("Child", &parent).AddComponent<LifecycleProbe>(log, "c");
    parent.SetActive(false);
  });
  engine.LoadSceneNow("Tree");
  EXPECT_TRUE(log.empty());
  GameObject* child = engine.Find("Child");
  // The child's own flag stays true under an inactive parent; only the combined state is false.
  // That is why switching the parent on wakes the child at once, without a step.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  engine.Find("Parent")->SetActive(true);
  EXPECT_TRUE(log.Exactly({"c.Awake", "c.OnEnable"}));
  engine.Find("Parent")->SetActive(false);
  EXPECT_EQ(log.names().back(), "c.OnDisable");
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponentsAndFlushesTheStore) {
  engine.LoadSceneNow("Main");
  // Leaves an unsaved change in the store, without which the final HasPendingChanges() check would
  // prove nothing.
  engine.prefs().SetInt("k", 1);
  log.Clear();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(true);  // repeated: no second call
  engine.SetApplicationPaused(false);
  // "h" is missing because its object is inactive, and the repeated pause adds no second round.
  EXPECT_TRUE(log.Exactly({"a1.Pause", "a2.Pause", "b.Pause", "a1.Resume", "a2.Resume", "b.Resume"}));
  EXPECT_FALSE(engine.prefs().HasPendingChanges());
}

// One frame's order: fixed steps, Update, routines, animation hook, LateUpdate.
class FrameProbe : public Component {
 public:
  explicit FrameProbe(Recorder& log) : log_(log) {}

 protected:
  void Start() override {
    log_.Record("Start");
    StartRoutine(Loop());
  }
  void FixedUpdate() override { log_.Record("FixedUpdate"); }
  void Update() override { log_.Record("Update"); }
  void LateUpdate() override { log_.Record("LateUpdate"); }

 private:
  // Waits before it records, so the frame whose Start launches the routine logs no "Routine". From
  // the next frame on, each resumption logs one entry and waits again.
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      log_.Record("Routine");
    }
  }
  Recorder& log_;
};

TEST(FrameOrder, PhasesRunInTheEngineOrder) {
  // Locals are destroyed in reverse order, so the log outlives the engine, whose component and
  // hooks write to it.
  Recorder log;
  Engine engine;
  engine.AddHook(FramePhase::Input, log.Note("Input"));
  engine.AddHook(FramePhase::FixedStep, log.Note("FixedHook"));
  engine.AddHook(FramePhase::Animate, log.Note("Animate"));
  engine.AddHook(FramePhase::Render, log.Note("Render"));
  engine.RegisterScene("S", [&](Scene& s) { s.CreateObject("P").AddComponent<FrameProbe>(log); });
  engine.LoadSceneNow("S");
  engine.Step(0.02);  // exactly one fixed step
  engine.Step(0.02);
  // Two frames are needed: the first shows Start falling between Input and the fixed step, the
  // second shows the routine resuming between Update and Animate. In both, the FixedStep hook
  // follows the components' FixedUpdate.
  EXPECT_TRUE(log.Exactly({"Input", "Start", "FixedUpdate", "FixedHook", "Update", "Animate", "LateUpdate", "Render",
                           "Input", "FixedUpdate", "FixedHook", "Update", "Routine", "Animate", "LateUpdate",
                           "Render"}));
}

}  // namespace
}  // namespace zr::test

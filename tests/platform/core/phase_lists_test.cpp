// Which components each frame phase visits, and when components woken or destroyed mid-frame
// get their callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "support/recorder.h"

namespace zr::test {
namespace {

// Overrides the per-frame callbacks with every access a game component uses.
class Idle final : public Component {
 protected:
  void Start() override {}
};

class PublicUpdate : public Component {
 public:
  explicit PublicUpdate(Recorder& log, std::string id = "pub") : log_(log), id_(std::move(id)) {}
  void Update() override { log_.Record(id_ + ".Update"); }

 private:
  Recorder& log_;
  std::string id_;
};

// Inherits its Update from a class between it and Component.
class InheritedUpdate : public PublicUpdate {
 public:
  explicit InheritedUpdate(Recorder& log) : PublicUpdate(log, "inh") {}
};

class ProtectedFixed : public Component {
 public:
  explicit ProtectedFixed(Recorder& log) : log_(log) {}

 protected:
  void FixedUpdate() override { log_.Record("fix.FixedUpdate"); }

 private:
  Recorder& log_;
};

class PrivateLateAndPause final : public Component {
 public:
  explicit PrivateLateAndPause(Recorder& log) : log_(log) {}

 private:
  void LateUpdate() override { log_.Record("late.LateUpdate"); }
  void OnApplicationPause(bool paused) override { log_.Record(paused ? "late.Pause" : "late.Resume"); }
  Recorder& log_;
};

TEST(PhaseLists, OnlyComponentsThatOverrideACallbackAreVisitedForIt) {
  Recorder log;
  Engine engine;
  engine.RegisterScene("S", [&](Scene& s) {
    auto& o = s.CreateObject("O");
    o.AddComponent<Idle>();
    o.AddComponent<PublicUpdate>(log);
    o.AddComponent<ProtectedFixed>(log);
    s.CreateObject("P").AddComponent<PrivateLateAndPause>(log);
    s.CreateObject("Q").AddComponent<InheritedUpdate>(log);
    s.CreateObject("R").AddComponent<Idle>();
  });
  engine.LoadSceneNow("S");
  engine.Step(0.02);  // one fixed step
  engine.SetApplicationPaused(true);

  const Engine::PhaseVisits visits = engine.phaseVisits();
  EXPECT_EQ(visits.update, 2u);
  EXPECT_EQ(visits.fixedUpdate, 1u);
  EXPECT_EQ(visits.lateUpdate, 1u);
  EXPECT_TRUE(log.Exactly({"fix.FixedUpdate", "pub.Update", "inh.Update", "late.LateUpdate", "late.Pause"}));
}

// Records its lifecycle as "<id>.<callback>" and runs an optional action in Start and the first Update.
class Probe : public Component {
 public:
  Probe(Recorder& log, std::string id) : log_(log), id_(std::move(id)) {}
  std::function<void()> onStart, onFirstUpdate;

 protected:
  void Awake() override { log_.Record(id_ + ".Awake"); }
  void OnEnable() override { log_.Record(id_ + ".OnEnable"); }
  void Start() override {
    log_.Record(id_ + ".Start");
    if (onStart) onStart();
  }
  void Update() override {
    log_.Record(id_ + ".Update");
    if (onFirstUpdate) std::exchange(onFirstUpdate, {})();
  }
  void LateUpdate() override { log_.Record(id_ + ".LateUpdate"); }
  void OnDisable() override { log_.Record(id_ + ".OnDisable"); }
  void OnDestroy() override { log_.Record(id_ + ".OnDestroy"); }

 private:
  Recorder& log_;
  std::string id_;
};

TEST(PhaseLists, ComponentsWokenOrDestroyedMidFrameKeepTheirTiming) {
  Recorder log;  // before the engine: components write to it while it shuts down
  Engine engine;
  engine.RegisterScene("S", [&](Scene& s) {
    auto& a = s.CreateObject("A").AddComponent<Probe>(log, "a");
    s.CreateObject("V").AddComponent<Probe>(log, "v");
    auto& c = s.CreateObject("C").AddComponent<Probe>(log, "c");
    // Woken during Update: starts next frame. Destroyed before its turn: skipped from then on.
    a.onFirstUpdate = [&] {
      s.CreateObject("N").AddComponent<Probe>(log, "n");
      engine.Destroy(*engine.Find("V"));
    };
    // Woken during the start pass: starts in that pass and updates this frame.
    c.onStart = [&] { s.CreateObject("W").AddComponent<Probe>(log, "w"); };
  });
  engine.LoadSceneNow("S");
  log.Clear();

  engine.Step();
  EXPECT_TRUE(log.Exactly({"a.Start", "v.Start", "c.Start", "w.Awake", "w.OnEnable", "w.Start", "a.Update",
                           "n.Awake", "n.OnEnable", "v.OnDisable", "c.Update", "w.Update", "a.LateUpdate",
                           "c.LateUpdate", "w.LateUpdate", "v.OnDestroy"}));
  EXPECT_EQ(engine.Find("V"), nullptr);
  EXPECT_EQ(engine.activeScene()->objects().size(), 4u);

  log.Clear();
  engine.Step();
  EXPECT_TRUE(log.Exactly({"n.Start", "a.Update", "c.Update", "w.Update", "n.Update", "a.LateUpdate", "c.LateUpdate",
                           "w.LateUpdate", "n.LateUpdate"}));
}

}  // namespace
}  // namespace zr::test

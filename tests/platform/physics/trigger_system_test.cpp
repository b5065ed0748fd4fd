/*
 * Moves box colliders into and out of trigger boxes in small scenes and checks which entries are
 * reported, when and in what order. Load builds and loads a scene, the engine then runs one fixed
 * step per frame, and ReportLog components append each contact they hear of to the fixture's
 * shared log. Loading a scene does not empty that log, so tests that loop over cases clear it
 * first.
 */
#include "platform/physics/trigger_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_contact.h"

namespace zr::test {
namespace {

// A copy of what a contact said at the moment of the call. The pointers refer to scene objects, so
// they are good for use only while that scene and those objects live.
struct Report {
  std::string trigger;  // the trigger object's name
  std::string tag;
  GameObject* root;
  BoxCollider* collider;
  BoxCollider* triggerCollider;
  double fixedTime;
};

class ReportLog : public Component {
 public:
  // Must be set before the first report, because the handler writes through it directly; the tests
  // set it as soon as they add the component.
  std::vector<Report>* log = nullptr;
  // Optional; runs after the entry is logged and while the report is still being delivered, so a
  // test can change the scene at that point.
  std::function<void(const TriggerContact&)> then;

 protected:
  void OnTriggerEnter(const TriggerContact& c) override {
    log->push_back({gameObject().name(), c.tag, c.root, c.collider, c.trigger, time().fixedTime});
    if (then) then(c);
  }
};

class Drive : public Component {
 public:
  float speed = 0.0f;

 protected:
  // At 10 m/s and a 0.02 s step this moves the car 0.2 m each time.
  void FixedUpdate() override { transform().Translate({0.0f, 0.0f, speed * time().deltaTime}); }
};

// The finish trigger sits at z = 100, 1 m deep; a car body is 4 m long, so a car overlaps it
// while its root is within 2.5 m of z = 100.
class TriggerTest : public ::testing::Test {
 public:
  // Exactly one fixed step per frame.
  void SetUp() override { engine.SetFrameSeconds(engine.time().fixedDeltaTime); }

  // Registers under the same name on each call, so a looping test gets a fresh scene, with no
  // pairs left over, for every case.
  void Load(std::function<void(Scene&)> build) {
    engine.RegisterScene("Strip", std::move(build));
    engine.LoadSceneNow("Strip");
  }

  // The body collider is on a child, as the car prefabs have it.
  GameObject& AddCar(Scene& s, const std::string& name, float z, float speed = 0.0f) {
    GameObject& car = s.CreateObject(name);
    car.transform().localPosition = {0.0f, 0.0f, z};
    car.AddComponent<Drive>().speed = speed;
    GameObject& body = s.CreateObject("Body", &car);
    // The tag goes on the body, not the root, so a report has to take its tag from the collider's
    // object and its root from the top of the tree.
    body.SetTag("Player");
    auto& box = body.AddComponent<BoxCollider>();
    // Raises the 1.5 m high box so that its underside is at the root's y = 0.
    box.center = {0.0f, 0.75f, 0.0f};
    box.size = {2.0f, 1.5f, 4.0f};
    return car;
  }

  GameObject& AddFinish(Scene& s, const std::string& name = "Finish", float z = 100.0f) {
    GameObject& finish = s.CreateObject(name);
    finish.transform().localPosition = {0.0f, 0.0f, z};
    auto& box = finish.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {20.0f, 5.0f, 1.0f};
    finish.AddComponent<ReportLog>().log = &log;
    return finish;
  }

  // Looks the object up afresh on each call, since scenes are reloaded and cars replaced. It must
  // exist, and be found even while inactive, because the switching test uses this to turn it back
  // on.
  GameObject& Car(const char* name = "Car") { return *engine.Find(name); }
  BoxCollider& Body(const char* car = "Car") { return *Car(car).FindChild("Body")->GetComponent<BoxCollider>(); }
  void PlaceCar(float z, const char* name = "Car") { Car(name).transform().localPosition.z = z; }

  Engine engine;
  std::vector<Report> log;
};

TEST_F(TriggerTest, CarDrivingThroughEntersOnceWithItsTagAndRoot) {
  Load([&](Scene& s) {
    AddCar(s, "Car", 90.0f, 10.0f);
    // A solid part of the finish gantry overlaps the trigger: same tree, so ignored.
    GameObject& finish = AddFinish(s);
    GameObject& gantry = s.CreateObject("Gantry", &finish);
    gantry.AddComponent<BoxCollider>().size = {22.0f, 1.0f, 1.0f};
    // Only enabled components hear of entries.
    auto& off = finish.AddComponent<ReportLog>();
    off.log = &log;
    off.SetEnabled(false);
  });
  // 150 steps of 0.2 m take the car from 90 to 120. Step 37 leaves it at 97.4, just short of the
  // 97.5 where the overlap starts.
  engine.RunFor(3.0);

  ASSERT_GT(Car().transform().position().z, 102.5f);  // through and out the other side
  ASSERT_EQ(log.size(), 1u);
  const Report& r = log[0];
  EXPECT_EQ(r.trigger, "Finish");
  EXPECT_EQ(r.tag, "Player");
  EXPECT_EQ(r.root, &Car());
  EXPECT_EQ(r.collider, &Body());
  EXPECT_EQ(r.triggerCollider, engine.Find("Finish")->GetComponent<BoxCollider>());
  // After step 38 the car is at 97.6: the first step its front is in.
  EXPECT_NEAR(r.fixedTime, 38 * 0.02, 1e-6);
}

TEST_F(TriggerTest, EachNewOverlapIsOneEntry) {
  struct Case {
    const char* name;
    std::vector<float> carZ;  // one per fixed step
    size_t entries;
  } cases[] = {
      {"staying inside", {99.0f, 100.0f, 101.0f, 100.0f, 100.0f}, 1},
      {"leaving and coming back", {100.0f, 110.0f, 110.0f, 100.0f, 101.0f}, 2},
      {"never close enough", {80.0f, 95.0f, 97.0f}, 0},
  };
  // In the second case 100 enters, 110 leaves, 100 enters again and 101 stays inside, which makes
  // two. In the last, a root at 97 has its front at 99, short of the trigger's face at 99.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Load([&](Scene& s) {
      AddCar(s, "Car", 0.0f);
      AddFinish(s);
    });
    for (float z : c.carZ) {
      // The car has no speed, so these placements are its only movement; each one is seen by
      // exactly one step.
      PlaceCar(z);
      engine.Step();
    }
    EXPECT_EQ(log.size(), c.entries);
  }
}

TEST_F(TriggerTest, ReportsComeInCrossingThenCreationOrder) {
  struct CarSpec {
    const char* name;
    float z;
    float speed;
  };
  struct TriggerSpec {
    const char* name;
    float z;
  };
  struct Case {
    const char* name;
    std::vector<CarSpec> cars;  // in creation order, before the triggers
    std::vector<TriggerSpec> triggers;
    std::vector<std::string> expected;  // "trigger/car"
  } cases[] = {
      // A reaches the line at step 38, B at step 44.
      {"first across is first reported",
       {{"B", 80.0f, 20.0f}, {"A", 90.0f, 10.0f}},
       {{"Finish", 100.0f}},
       {"Finish/A", "Finish/B"}},
      {"a dead heat goes by creation",
       {{"B", 90.0f, 10.0f}, {"A", 90.0f, 10.0f}},
       {{"Finish", 100.0f}},
       {"Finish/B", "Finish/A"}},
      // Both cars start across both lines (which don't touch each other).
      {"triggers first, then colliders",
       {{"B", 101.0f, 0.0f}, {"A", 101.0f, 0.0f}},
       {{"Finish", 100.0f}, {"Beam", 102.5f}},
       {"Finish/B", "Finish/A", "Beam/B", "Beam/A"}},
  };
  // B is created first in every case, so the first case shows that crossing time outranks creation
  // order. In the third, bodies spanning 99 to 103 touch Finish (99.5 to 100.5) and Beam (102 to
  // 103) in the same step. The cars also overlap each other there, but two solid boxes make no
  // report.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Load([&](Scene& s) {
      for (const CarSpec& car : c.cars) AddCar(s, car.name, car.z, car.speed);
      for (const TriggerSpec& t : c.triggers) AddFinish(s, t.name, t.z);
    });
    engine.RunFor(3.0);
    std::vector<std::string> got;
    for (const Report& r : log) got.push_back(r.trigger + "/" + r.root->name());
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(TriggerTest, BoxesAreOrientedScaledAndOffsetWithTheirObject) {
  struct Case {
    const char* name;
    glm::vec3 triggerEuler;
    glm::vec3 triggerScale;
    glm::vec3 triggerCenter;
    glm::vec3 probeAt;
    glm::vec3 probeEuler;
    glm::vec3 probeSize;
    bool entered;
  };
  const glm::vec3 none(0.0f), one(1.0f), dot(0.1f), turnY(0.0f, 45.0f, 0.0f), quarterY(0.0f, 90.0f, 0.0f);
  const glm::vec3 rollZ(0.0f, 0.0f, 45.0f), cube(2.0f), offset(0.0f, 0.0f, 3.0f);
  // A 2 m cube turned 45° about y reaches x = ±1.41 only at z = 0.
  const float ridge = 2.0f * std::sqrt(2.0f);  // where two such ridges meet, crossed
  // The zone is a 2 m cube. Turned 45°, it holds points where |x| + |z| is at most 1.41, so (1.2,
  // 1.2) is outside. A quarter turn carries the centre offset from (0, 0, 3) to (3, 0, 0). The 6 m
  // probe at x = 3.5 spans 0.5 to 6.5 once turned and reaches the cube's side at 1; unturned it
  // would stop at 3.
  const Case cases[] = {
      {"inside the turned box", turnY, one, none, {1.2f, 0.0f, 0.0f}, none, dot, true},
      {"in its bounding box but outside it", turnY, one, none, {1.2f, 0.0f, 1.2f}, none, dot, false},
      {"object scale stretches it", none, {4.0f, 1.0f, 1.0f}, none, {1.8f, 0.0f, 0.0f}, none, dot, true},
      {"its centre turns with the object", quarterY, one, offset, {3.0f, 0.0f, 0.0f}, none, dot, true},
      {"and is not where it was", quarterY, one, offset, offset, none, dot, false},
      {"the entering box turns too", none, one, none, {3.5f, 0.0f, 0.0f}, quarterY, {1.0f, 1.0f, 6.0f}, true},
      // Vertical ridge against horizontal ridge: only the cross of the two edges separates them.
      {"crossed ridges apart", turnY, one, none, {ridge + 0.05f, 0.0f, 0.0f}, rollZ, cube, false},
      {"crossed ridges touching", turnY, one, none, {ridge - 0.05f, 0.0f, 0.0f}, rollZ, cube, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Load([&](Scene& s) {
      GameObject& zone = s.CreateObject("Zone");
      zone.transform().SetLocalEulerAngles(c.triggerEuler);
      zone.transform().localScale = c.triggerScale;
      auto& box = zone.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.center = c.triggerCenter;
      box.size = {2.0f, 2.0f, 2.0f};
      zone.AddComponent<ReportLog>().log = &log;
      GameObject& probe = s.CreateObject("Probe");
      probe.transform().localPosition = c.probeAt;
      probe.transform().SetLocalEulerAngles(c.probeEuler);
      probe.AddComponent<BoxCollider>().size = c.probeSize;
    });
    // Nothing moves here: boxes that already overlap at the first step count as an entry.
    engine.Step();
    EXPECT_EQ(log.size(), c.entered ? 1u : 0u);
  }
}

TEST_F(TriggerTest, SwitchedOffPartsDoNotReportAndForgetTheirPair) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument and finds its target on each call, because the table is
    // built before any case's scene is loaded.
    std::function<void(TriggerTest&, bool)> setOn;
    bool forgetsPair;  // switched back on inside, it enters again
  } cases[] = {
      {"car body inactive", [](TriggerTest& t, bool on) { t.Car().FindChild("Body")->SetActive(on); }, true},
      {"car root inactive", [](TriggerTest& t, bool on) { t.Car().SetActive(on); }, true},
      {"body collider disabled", [](TriggerTest& t, bool on) { t.Body().SetEnabled(on); }, true},
      {"finish inactive", [](TriggerTest& t, bool on) { t.engine.Find("Finish")->SetActive(on); }, true},
      {"finish collider disabled",
       [](TriggerTest& t, bool on) { t.engine.Find("Finish")->GetComponent<BoxCollider>()->SetEnabled(on); }, true},
      // The pair stays: nothing new enters, and the missed report is not replayed.
      {"only the listener disabled",
       [](TriggerTest& t, bool on) { t.engine.Find("Finish")->GetComponent<ReportLog>()->SetEnabled(on); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Load([&](Scene& s) {
      AddCar(s, "Car", 100.0f);
      AddFinish(s);
    });
    engine.Step();
    ASSERT_EQ(log.size(), 1u);
    c.setOn(*this, false);
    // 101 is still within 2.5 m of the finish, so the move itself ends no overlap, and whatever is
    // forgotten is due to the switch.
    PlaceCar(101.0f);
    engine.RunFrames(3);
    EXPECT_EQ(log.size(), 1u);
    c.setOn(*this, true);
    engine.RunFrames(3);
    // Switching back on gives a second entry only where the pair was forgotten. With just the
    // listener off, the overlap went on being tracked and is not new.
    EXPECT_EQ(log.size(), c.forgetsPair ? 2u : 1u);
    // Off and on again between two steps still forgets.
    c.setOn(*this, false);
    // No step runs while the part is off, so a check made once per step would miss it; the pair
    // still has to be dropped, giving the third entry.
    c.setOn(*this, true);
    engine.Step();
    EXPECT_EQ(log.size(), c.forgetsPair ? 3u : 1u);
  }
}

TEST_F(TriggerTest, AReportSwitchingOffALaterEntrantDropsItsEntry) {
  Load([&](Scene& s) {
    AddCar(s, "B", 100.0f);
    AddCar(s, "A", 100.0f);
    // Both cars enter in the same step and B, created first, is reported first. Its report
    // switches A off while A's own entry is still waiting.
    AddFinish(s).GetComponent<ReportLog>()->then = [&](const TriggerContact&) { Car("A").SetActive(false); };
  });
  engine.Step();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].root, &Car("B"));
  // Cleared so that A's own report does not switch it off again.
  engine.Find("Finish")->GetComponent<ReportLog>()->then = nullptr;
  Car("A").SetActive(true);
  engine.Step();
  // Only A is new in this step; B has stayed inside and is not reported twice.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].root, &Car("A"));
}

TEST_F(TriggerTest, DestroyedCarIsForgottenAndANewOneInItsPlaceEnters) {
  Load([&](Scene& s) {
    AddCar(s, "Car", 100.0f);
    AddFinish(s);
  });
  engine.Step();
  engine.Destroy(Car());
  // The destroyed car lasts until this frame ends, so the replacement is added only after the
  // step.
  engine.Step();  // freed at the end of this frame
  AddCar(*engine.activeScene(), "Car", 100.0f);
  engine.Step();
  // The new car could be given the freed one's address, so a pair kept by address would wrongly
  // look old and leave the log at one.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].root, &Car());
}

TEST_F(TriggerTest, FrozenTimeRunsNoFixedStepsSoNothingEnters) {
  Load([&](Scene& s) {
    AddCar(s, "Car", 100.0f);
    AddFinish(s);
  });
  engine.time().timeScale = 0.0f;
  // The car starts inside the finish, so the log stays empty only because no fixed step runs in
  // these 30 frames.
  engine.RunFrames(30);
  EXPECT_TRUE(log.empty());
  engine.time().timeScale = 1.0f;
  engine.Step();
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace zr::test

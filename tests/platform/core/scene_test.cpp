// Scenes, lookups, weak handles, messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zr::test {
namespace {

// Counts its own wake-ups, which tells an object kept across a load (still 1) from one woken a
// second time.
class Marker : public Component {
 public:
  int awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};

class Receiver : public Component {
 public:
  std::vector<std::string> got;

 protected:
  // The handlers are registered on waking, so a receiver hears nothing before its Awake has run.
  void Awake() override {
    On("Plain", [this] { got.push_back("plain"); });
    On("SetNosLabel", [this](const MessageArg& a) {
      // An argument that holds no int is logged as int:-1, where a bare std::get would throw.
      got.push_back("int:" + std::to_string(std::get_if<int>(&a) ? std::get<int>(a) : -1));
    });
  }
};

struct SceneTest : ::testing::Test {
  Engine engine;
  std::vector<std::string> errors;

  void SetUp() override {
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Warning) errors.emplace_back(line);
    });
    // Creation order matters to the tests: DataManager is object 0, Hidden 1, Second 2,
    // RewardSystem 3 and Child 4. Hidden and Second share a tag, and the inactive one comes first.
    engine.RegisterScene("Garage", [](Scene& s) {
      auto& manager = s.CreateObject("DataManager");
      manager.AddComponent<Marker>();
      auto& hidden = s.CreateObject("Hidden");
      hidden.SetTag("Player");
      hidden.SetActive(false);
      s.CreateObject("Second").SetTag("Player");
      auto& keep = s.CreateObject("RewardSystem");
      keep.AddComponent<Marker>();
      s.CreateObject("Child", &keep);
    });
    engine.RegisterScene("Race", [](Scene& s) { s.CreateObject("Track"); });
  }
  // The sink captures the fixture's address, so it has to be replaced before the fixture goes, or
  // a later log line would write to a dead vector.
  void TearDown() override { Log::SetSink({}); }
};

TEST_F(SceneTest, LookupsFindInactiveObjectsInCreationOrder) {
  engine.LoadSceneNow("Garage");
  EXPECT_EQ(engine.Find("Hidden"), engine.activeScene()->objects()[1].get());
  EXPECT_EQ(engine.FindWithTag("Player")->name(), "Second") << "an active object comes first";
  engine.Find("Second")->SetActive(false);
  EXPECT_EQ(engine.FindWithTag("Player")->name(), "Hidden") << "then inactive ones, in creation order";
  auto tagged = engine.FindGameObjectsWithTag("Player");
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[1]->name(), "Second");
  EXPECT_EQ(engine.Find("Nobody"), nullptr);
  EXPECT_EQ(engine.Find("RewardSystem")->FindChild("Child")->name(), "Child");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
  engine.LoadSceneNow("Garage");
  engine.LoadScene("Nowhere");
  // The step gives a queued load its chance to happen, so the checks after it show that the scene
  // survived the frame and not just the call.
  engine.Step();
  EXPECT_EQ(engine.activeScene()->name(), "Garage");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsTheTreeAndHandlesSeeTheRestGo) {
  engine.LoadSceneNow("Garage");
  GameObject* keep = engine.Find("RewardSystem");
  engine.DontDestroyOnLoad(*keep);
  // Handles are taken before the load because the objects behind them may go. A raw pointer could
  // not tell afterwards whether its object still exists.
  Handle<GameObject> gone = engine.Find("DataManager")->handle();
  Handle<Marker> kept = keep->GetComponent<Marker>()->handle<Marker>();

  engine.LoadScene("Race");
  engine.Step();
  EXPECT_EQ(engine.activeScene()->name(), "Race");
  EXPECT_FALSE(gone);
  ASSERT_TRUE(kept);
  // Still one wake-up: the kept object moved across as it was and was not woken again for the new
  // scene.
  EXPECT_EQ(kept->awakes, 1);
  EXPECT_EQ(engine.Find("RewardSystem"), keep);
  // Child was never marked itself. It survives because its parent was.
  EXPECT_NE(engine.Find("Child"), nullptr);
  EXPECT_EQ(engine.Find("DataManager"), nullptr);
}

TEST_F(SceneTest, ReloadingTheCurrentSceneBuildsItAfresh) {
  engine.LoadSceneNow("Garage");
  Handle<GameObject> first = engine.Find("DataManager")->handle();
  engine.LoadScene("Garage");
  engine.Step();
  EXPECT_FALSE(first);
  ASSERT_NE(engine.Find("DataManager"), nullptr);
  EXPECT_EQ(engine.Find("DataManager")->GetComponent<Marker>()->awakes, 1);
  // Both ways of loading count: LoadSceneNow once and the queued LoadScene once.
  EXPECT_EQ(engine.sceneLoadCount(), 2);
}

TEST_F(SceneTest, AsyncLoadReportsRisingProgressThenCompletes) {
  engine.LoadSceneNow("Garage");
  auto load = engine.LoadSceneAsync("Race");
  // Starts below zero so that a first progress of 0 passes the check for not falling.
  float last = -1;
  int frames = 0;
  // The cap of 100 frames turns a load that never completes into a failed check instead of a hang.
  while (!load->isDone && frames < 100) {
    engine.Step();
    ++frames;
    EXPECT_GE(load->progress, last);
    last = load->progress;
    if (!load->isDone) {
      // The old scene has to stay active for as long as the load is unfinished.
      EXPECT_EQ(engine.activeScene()->name(), "Garage");
    }
  }
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_GT(frames, 1);
  EXPECT_EQ(engine.activeScene()->name(), "Race");
}

TEST_F(SceneTest, SpawnedObjectWakesAfterItIsBuilt) {
  engine.LoadSceneNow("Garage");
  int seen = -1;
  class Reads : public Component {
   public:
    int value = 0;
    int* out = nullptr;

   protected:
    void Awake() override { *out = value; }
  };
  // The callback sets `out` and `value` after AddComponent returns. Were Awake to run inside
  // AddComponent, `out` would still be null, so waking has to wait until the callback is done.
  engine.activeScene()->Spawn("New", [&](GameObject& o) {
    auto& r = o.AddComponent<Reads>();
    r.out = &seen;
    r.value = 7;
  });
  EXPECT_EQ(seen, 7);
}

TEST_F(SceneTest, MessagesReachEveryReceiverOfAnActiveObject) {
  engine.RegisterScene("M", [](Scene& s) {
    auto& o = s.CreateObject("Nos");
    o.AddComponent<Receiver>();
    o.AddComponent<Marker>();
    o.AddComponent<Receiver>();
  });
  engine.LoadSceneNow("M");
  GameObject& o = *engine.Find("Nos");
  o.SendMessage("Plain");
  o.SendMessage("SetNosLabel", 3);
  // A message that no component handles is silent. The check on `errors` at the end would catch a
  // warning.
  o.SendMessage("NobodyHasThis");
  auto receivers = o.GetComponents<Receiver>();
  for (Receiver* r : receivers) EXPECT_EQ(r->got, (std::vector<std::string>{"plain", "int:3"}));
  o.SetActive(false);
  o.SendMessage("Plain");
  // The count stays at the two entries from before, since an inactive object drops the message.
  EXPECT_EQ(receivers[0]->got.size(), 2u);
  EXPECT_TRUE(errors.empty());
}

// Records the name of its object when it wakes.
class WakeLog : public Component {
 public:
  explicit WakeLog(std::vector<std::string>& log) : log_(log) {}

 protected:
  void Awake() override { log_.push_back(gameObject().name()); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(SceneTest, ChildrenBuiltAtFirstActivationTakeTheirPlaceInCreationOrder) {
  std::vector<std::string> woke;
  int carBuilds = 0, spareBuilds = 0;
  engine.RegisterScene("Lot", [&](Scene& s) {
    s.CreateObject("Before");
    auto& car = s.CreateObject("Car");
    car.AddComponent<WakeLog>(woke);
    car.SetActive(false);
    // Keeps two places right after Car for children that don't exist yet. Body and Wheel later
    // take them, ahead of Spare and After, though both of those are created sooner.
    s.BuildWhenFirstActive(car, 2, [&](GameObject& root) {
      ++carBuilds;
      auto& body = s.CreateObject("Body", &root);
      body.AddComponent<WakeLog>(woke);
      s.CreateObject("Wheel", &body).AddComponent<WakeLog>(woke);
    });
    auto& spare = s.CreateObject("Spare");
    spare.SetActive(false);
    s.BuildWhenFirstActive(spare, 1, [&](GameObject& root) {
      ++spareBuilds;
      s.CreateObject("SpareBody", &root);
    });
    s.CreateObject("After");
  });
  engine.LoadSceneNow("Lot");
  Scene& scene = *engine.activeScene();
  auto names = [&] {
    std::vector<std::string> out;
    uint64_t last = 0;
    for (const auto& o : scene.objects()) {
      // Strictly rising serials rule out duplicates as well as wrong order. Starting from 0 also
      // requires each serial to be at least 1.
      EXPECT_GT(o->serial(), last) << o->name() << " out of creation order";
      last = o->serial();
      out.push_back(o->name());
    }
    return out;
  };
  EXPECT_EQ(carBuilds, 0);
  EXPECT_TRUE(engine.Find("Car")->children().empty());

  engine.Find("Car")->SetActive(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"Before", "Car", "Body", "Wheel", "Spare", "After"}));
  // A parent wakes before the children built under it.
  EXPECT_EQ(woke, (std::vector<std::string>{"Car", "Body", "Wheel"}));
  engine.Find("Car")->SetActive(false);
  engine.Find("Car")->SetActive(true);
  // Switching Car off and on again must not run its build a second time.
  EXPECT_EQ(carBuilds, 1);
  EXPECT_TRUE(errors.empty());

  // On an object already awake the build runs at once; objects past the count go last.
  woke.clear();
  // One place is kept but two children are made: Kept fills the place, Extra goes to the end of
  // the list and causes the single warning checked below.
  scene.BuildWhenFirstActive(*engine.Find("Before"), 1, [&](GameObject& root) {
    scene.CreateObject("Kept", &root).AddComponent<WakeLog>(woke);
    scene.CreateObject("Extra", &root).AddComponent<WakeLog>(woke);
  });
  EXPECT_EQ(woke, (std::vector<std::string>{"Kept", "Extra"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"Before", "Car", "Body", "Wheel", "Spare", "After", "Kept", "Extra"}))
      << "the kept place lies after everything made before the call";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Before' builds more children than it kept places for"), std::string::npos) << errors[0];

  engine.LoadSceneNow("Race");
  // Leaving the scene must not trigger a build that was still waiting. Spare's places simply stay
  // empty.
  EXPECT_EQ(spareBuilds, 0) << "never active, never built";
}

}  // namespace
}  // namespace zr::test

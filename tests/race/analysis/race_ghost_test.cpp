// The ghost of the best run: which run it follows, that it drives that run's recorded motion in
// the player's lane, that it leaves the race exactly as it was, and when there is none.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "content/game_content.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "race/analysis/race_ghost.h"
#include "race/analysis/race_recorder.h"
#include "race/analysis/run_log.h"
#include "race/cars/drag_car_controller.h"
#include "support/harness.h"

namespace zr {
namespace {

using namespace analysis;

constexpr uint64_t kSeed = 7;

// What one street race left: its run as stored, its motion as the race's recorder saw it, and
// its report line without the run's id.
struct Raced {
  RunRecord run;
  RunTrace trace;
  std::string report;
  // Each frame of the race: the time since the signal (negative before it) and where the ghost
  // model stood, when there was one.
  struct Frame {
    double sinceSignal;
    glm::vec3 ghost;
    glm::vec3 player;
    float fade;
    bool drawn;
  };
  std::vector<Frame> frames;
  bool ghostShown = false;
  int64_t ghostRun = 0;
  glm::vec3 carStart{0.0f}, carForward{0.0f};
  std::vector<std::string> carMeshes, ghostMeshes;
  bool ghostActs = false;  // a collider or a sound anywhere on the ghost
  std::vector<int64_t> stored;  // the ids the runs given got
};

// A fresh profile past the tutorial.
std::unique_ptr<test::Harness> Profile() {
  auto h = std::make_unique<test::Harness>(kSeed);
  h->prefs().SetInt(keys::isTutorial, 1);
  return h;
}

// The meshes of a car's wheels, body and glass, in that order.
std::vector<std::string> MeshesUnder(const GameObject& root) {
  std::vector<std::string> out;
  for (const char* part : {"Wheel", "Body", "Glass"})
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
      if (r->gameObject().name().find(part) != std::string::npos) out.push_back(r->meshName);
  return out;
}

// A street race the rival is set to win, driven perfectly by the autoplay driver through to the
// menus: the player's car is still fast when the rival's crossing ends the recording, so a ghost
// of it brakes past the recording's end.
Raced Race(const std::vector<RunRecord>& runs, DriveStyle style = DriveStyle::Perfect) {
  Raced out;
  auto h = Profile();
  for (const RunRecord& r : runs) out.stored.push_back(h->prefs().AddRun(r));
  RaceLaunch launch = LaunchRace(h->engine(), GameContent::Shared(), "street", false);
  EXPECT_TRUE(launch.ok) << launch.error;
  RunLog* log = nullptr;
  h->engine().persistentScene().Spawn("RunLog", [&](GameObject& g) {
    log = &g.AddComponent<RunLog>();
    log->seed = kSeed;
  });
  Autoplay* driver = nullptr;
  h->engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) { 
    driver = &g.AddComponent<Autoplay>();
    driver->style = style;
  });
  h->Load(launch.scene);
  RaceRecorder* recorder = h->engine().FindObjectOfType<RaceRecorder>();
  RaceGhost* ghost = h->engine().FindObjectOfType<RaceGhost>();
  if (!recorder || !ghost) {
    ADD_FAILURE() << "the race scene has no recorder or no ghost";
    return out;
  }
  h->RunFrames(1);
  out.ghostShown = ghost->shown();
  out.ghostRun = ghost->runId();
  GameObject* car = h->engine().FindWithTag("Player");
  if (!car) {
    ADD_FAILURE() << "no player car";
    return out;
  }
  out.carStart = car->transform().position();
  out.carForward = car->transform().forward();
  out.carMeshes = MeshesUnder(*car);
  out.ghostMeshes = MeshesUnder(*ghost->Model);
  out.ghostActs = !ghost->gameObject().GetComponentsInChildren<BoxCollider>(true).empty() ||
                  !ghost->gameObject().GetComponentsInChildren<AudioSource>(true).empty();

  const ZR_DragCarController* player = car->GetComponent<ZR_DragCarController>();
  const Handle<RaceGhost> alive = ghost->handle<RaceGhost>();
  double signal = -1.0;
  // Frame by frame through the race and the summary, until the driver leaves for the menus.
  auto watch = [&] {
    if (!alive.get()) return;
    if (signal < 0.0 && player->move) signal = h->time().time;
    out.frames.push_back({signal < 0.0 ? -1.0 : h->time().time - signal, ghost->Model->transform().position(),
                          player->transform().position(), ghost->fade(), ghost->Body->ShouldDraw()});
    const RunTrace& t = recorder->trace();
    if (out.trace.player.empty() && !t.player.empty() && t.player.back().braking && t.rival.back().braking)
      out.trace = t;
  };
  watch();
  EXPECT_TRUE(h->RunUntil(
      [&] {
        watch();
        return driver->finished();
      },
      120, "the driver back at the menus"));
  EXPECT_EQ(driver->reports().size(), 1u);
  if (!driver->reports().empty()) {
    RaceReport report = driver->reports().front();
    report.runId = 0;
    out.report = report.ToJson();
  }
  if (const RunRecord* r = h->prefs().FindRun(log->lastRunId())) out.run = *r;
  return out;
}

// The race on a fresh profile, and the same race again with the first one's run stored.
const Raced& First() {
  static const Raced raced = Race({});
  return raced;
}
const Raced& Second() {
  static const Raced raced = Race({First().run});
  return raced;
}

// The recorded distance at `t`, on the straight line between the fixed steps either side.
float Between(const std::vector<CarSample>& steps, double t) {
  for (size_t i = 1; i < steps.size(); ++i)
    if (steps[i].t >= t) {
      const CarSample& a = steps[i - 1];
      const CarSample& b = steps[i];
      return a.distance + (b.distance - a.distance) * static_cast<float>((t - a.t) / (b.t - a.t));
    }
  return steps.back().distance;
}

RunRecord Stored(int64_t id, const std::string& car, int season, double finish) {
  RunRecord r;
  r.id = id;
  r.car = car;
  r.season = season;
  r.finish = finish;
  return r;
}

TEST(RaceGhost, FollowsTheFastestFinishedRunOfTheSameCarAndSeason) {
  std::map<int64_t, RunRecord> runs;
  for (const RunRecord& r : {Stored(1, "Vesper", 1, 12.5), Stored(2, "Vesper", 1, 11.9), Stored(3, "Vesper", 2, 10.0),
                             Stored(4, "Kestrel", 1, 9.0), Stored(5, "Vesper", 1, 0.0), Stored(6, "Vesper", 1, 11.9),
                             Stored(7, "Vesper", 3, -1.0), Stored(8, "vesper", 1, 8.0)})
    runs[r.id] = r;
  struct Case {
    const char* car;
    int season;
    int64_t best;  // 0: none
  } cases[] = {
      {"Vesper", 1, 2},   // fastest; an unfinished run and a later tie do not take it
      {"Vesper", 2, 3},   // its own season only
      {"Kestrel", 1, 4},  // its own car only
      {"Vesper", 3, 0},   // no finish, no ghost
      {"Vesper", 4, 0},
      {"Nobody", 1, 0},
  };
  for (const Case& c : cases) {
    const RunRecord* best = BestRun(runs, c.car, c.season);
    EXPECT_EQ(best ? best->id : 0, c.best) << c.car << ", season " << c.season;
  }
}

TEST(RaceGhost, DrivesTheRecordedRunInThePlayersLane) {
  const Raced& first = First();
  const Raced& second = Second();
  ASSERT_GT(first.run.id, 0);
  ASSERT_TRUE(second.ghostShown);
  ASSERT_EQ(second.stored.size(), 1u);
  EXPECT_EQ(second.ghostRun, second.stored[0]);
  EXPECT_EQ(second.ghostMeshes, second.carMeshes) << "the ghost wears the player's car";
  EXPECT_FALSE(second.ghostActs) << "a ghost neither collides nor sounds";

  const std::vector<CarSample>& recorded = first.trace.player;
  ASSERT_FALSE(recorded.empty());
  int before = 0, during = 0, after = 0;
  for (const Raced::Frame& f : second.frames) {
    const glm::vec3 offset = f.ghost - second.carStart;
    const float along = glm::dot(offset, second.carForward);
    ASSERT_NEAR(glm::length(offset - second.carForward * along), 0.0f, 1e-3f) << "off the lane at " << f.sinceSignal;
    if (f.sinceSignal < 0.0) {
      ++before;
      ASSERT_EQ(along, 0.0f) << "the ghost waits on the line for the signal";
    } else if (f.sinceSignal <= recorded.back().t) {
      ++during;
      ASSERT_NEAR(along, Between(recorded, f.sinceSignal), 2e-3f) << "at " << f.sinceSignal;
    } else {
      ++after;
    }
  }
  EXPECT_GT(before, 60);
  EXPECT_GT(during, 300);
  ASSERT_GT(after, 120);
  // Past the line it brakes to a stop, beyond where the recording left it, and stays there.
  const glm::vec3 stop = second.frames.back().ghost;
  const float stopAt = glm::dot(stop - second.carStart, second.carForward);
  EXPECT_GT(stopAt, recorded.back().distance);
  EXPECT_EQ(second.frames[second.frames.size() - 60].ghost, stop);
  float last = recorded.back().distance;
  for (size_t i = second.frames.size() - static_cast<size_t>(after); i < second.frames.size(); ++i) {
    const float d = glm::dot(second.frames[i].ghost - second.carStart, second.carForward);
    ASSERT_GE(d, last) << "the ghost never rolls back";
    last = d;
  }
}

TEST(RaceGhost, LeavesTheRaceAsItWas) {
  const Raced& first = First();
  const Raced& second = Second();
  ASSERT_TRUE(second.ghostShown);
  EXPECT_FALSE(first.ghostShown) << "no run yet, no ghost";
  ASSERT_FALSE(first.report.empty());
  EXPECT_EQ(second.report, first.report);
  ASSERT_EQ(second.trace.player.size(), first.trace.player.size());
  for (size_t i = 0; i < first.trace.player.size(); ++i) {
    ASSERT_EQ(second.trace.player[i].distance, first.trace.player[i].distance) << "player, step " << i;
    ASSERT_EQ(second.trace.rival[i].distance, first.trace.rival[i].distance) << "rival, step " << i;
  }
}

TEST(RaceGhost, FadesOutOnceThePlayerHasPulledAwayFromIt) {
  // A slow run to beat: shifted late all the way.
  const Raced late = Race({}, DriveStyle::Late);
  const Raced beaten = Race({late.run});
  ASSERT_TRUE(beaten.ghostShown);
  int level = 0, fading = 0, gone = 0;
  for (const Raced::Frame& f : beaten.frames) {
    const float behind = glm::dot(f.player - f.ghost, beaten.carForward);
    if (behind <= 0.0f) {
      ++level;
      ASSERT_EQ(f.fade, 1.0f) << "at " << f.sinceSignal;
      ASSERT_TRUE(f.drawn);
    } else if (behind >= 6.0f) {
      ++gone;
      ASSERT_EQ(f.fade, 0.0f) << "at " << f.sinceSignal;
      ASSERT_FALSE(f.drawn) << "a faded ghost is not drawn";
    } else {
      ++fading;
      ASSERT_NEAR(f.fade, 1.0f - behind / 6.0f, 1e-4f) << "at " << f.sinceSignal;
    }
  }
  EXPECT_GT(level, 60);
  EXPECT_GT(fading, 10);
  EXPECT_GT(gone, 60);
}

TEST(RaceGhost, NoneWhenSwitchedOffReplayingInTheTutorialOrWithoutARunOfThisCar) {
  const RunRecord recorded = First().run;
  ASSERT_GT(recorded.id, 0);
  struct Case {
    const char* what;
    std::function<void(RunRecord&)> run;   // the stored run, made this race's car and season first
    std::function<void(PrefStore&)> before;
    const char* race = "street";
    bool shown = false;
  } cases[] = {
      {"the best run stored", {}, {}, "street", true},
      {"the setting off", {}, [](PrefStore& p) { p.SetInt(keys::GhostSetting, 0); }},
      {"a replay", {}, [](PrefStore& p) { MissionManager::ReplayRunId = p.runs().begin()->first; }},
      {"the tutorial", {}, {}, "firstrun"},
      {"another car's run", [](RunRecord& r) { r.car += "X"; }, {}},
      {"another season's run", [](RunRecord& r) { r.season += 1; }, {}},
      {"an unfinished run", [](RunRecord& r) { r.finish = 0.0; }, {}},
      {"a run that cannot be read", [](RunRecord& r) { r.data = "{"; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = Profile();
    RaceLaunch launch = LaunchRace(h->engine(), GameContent::Shared(), c.race, true);
    ASSERT_TRUE(launch.ok) << launch.error;
    RunRecord run = recorded;
    run.car = MissionManager::PlayerCarName;
    run.season = MissionManager::SelectedSeason;
    if (c.run) c.run(run);
    h->prefs().AddRun(run);
    if (c.before) c.before(h->prefs());
    h->Load(launch.scene);
    h->RunFrames(3);
    const RaceGhost* ghost = h->engine().FindObjectOfType<RaceGhost>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->shown(), c.shown);
    EXPECT_EQ(ghost->Model->activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace zr

// Watching a recorded run again: a real headless race recorded by the run log, then replayed in
// the real race scene from the store, step for step and paying nothing.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "content/game_content.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"
#include "race/analysis/race_recorder.h"
#include "race/analysis/replay.h"
#include "race/analysis/run_log.h"
#include "support/harness.h"

namespace zr {
namespace {

using namespace analysis;

// One race to record and then watch. The name also keys the cache in WatchedRace, so two cases
// with one name would share a single race.
struct Case {
  DriveStyle style;
  int nitrous;
  bool win;
  const char* name;
};
std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.name; }

// Copies from both passes over one run. The harness that ran them is gone by the time a test reads
// this, so nothing here may point into it.
struct Watched {
  RaceReport race, replay;
  RunTrace raceTrace, replayTrace;
  RunRecord run;
  size_t runsBefore = 0, runsAfter = 0;
  // Keys a paying race writes, as they stood before the replay and after it.
  std::map<std::string, std::string> before, after;
};

// Reads the keys as text, so that ints, floats and strings compare in one map. A missing key reads
// "absent", which keeps it apart from a stored 0 and shows a key the replay creates.
std::map<std::string, std::string> Keys(PrefStore& prefs, const std::string& car) {
  std::map<std::string, std::string> out;
  auto take = [&](const std::string& k, auto read) { out[k] = prefs.HasKey(k) ? read(k) : "absent"; };
  auto asInt = [&](const std::string& k) { return std::to_string(prefs.GetInt(k)); };
  for (const char* k : {keys::Coins, keys::Gold, keys::isStreetRacePlayed}) take(k, asInt);
  take(keys::SeasonBestTime(1), asInt);
  take(keys::DistanceTravel, [&](const std::string& k) { return std::to_string(prefs.GetFloat(k)); });
  take(keys::car::LastRunTime(car), [&](const std::string& k) { return prefs.GetString(k); });
  return out;
}

// Runs the race scene loaded until both cars are past the line, keeping the recorder's trace,
// then until the driver has Continued to the menus.
bool RaceThrough(test::Harness& h, Autoplay& driver, RunTrace* trace) {
  // The recorder belongs to the scene just loaded. Its trace is copied while the race is still up,
  // and rec is not touched again once the run goes on to the menus.
  RaceRecorder* rec = h.engine().FindObjectOfType<RaceRecorder>();
  if (!rec) return false;
  // A car whose latest step is braking counts as past the line. Testing the player's lane for
  // steps before either back() relies on the recorder filling both lanes together.
  const bool crossed = h.RunUntil(
      [&] {
        const RunTrace& t = rec->trace();
        return !t.player.empty() && t.player.back().braking && t.rival.back().braking;
      },
      90, "both cars past the finish");
  *trace = rec->trace();
  // A race that never crossed skips the wait for the menus and returns false, though the trace so
  // far has been handed over for the failure to be looked into.
  return crossed && h.RunUntil([&] { return driver.finished(); }, 60, "the menus");
}

// Races and replays a case once per process, then hands out the cached result, so the expectations
// in here report under whichever test asks first. They are EXPECTs because ASSERT cannot be used
// in a function that returns a value.
const Watched& WatchedRace(const Case& c) {
  static std::map<std::string, std::unique_ptr<Watched>> cache;
  if (auto it = cache.find(c.name); it != cache.end()) return *it->second;
  auto w = std::make_unique<Watched>();
  // MissionManager is static and outlives a harness, so an earlier test's mission would otherwise
  // carry over into this race.
  test::Harness::ResetProcessState();
  test::Harness h(7);
  h.prefs().SetInt(keys::isTutorial, 1);
  RunLog* log = nullptr;
  // The log sits in the persistent scene, so it is still there when the race, the menus and the
  // replay are loaded. That gives the later run count its meaning: the log could have added a run
  // during the replay.
  h.engine().persistentScene().Spawn("RunLog", [&](GameObject& g) { log = &g.AddComponent<RunLog>(); });
  Autoplay* player = nullptr;
  h.engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) {
    player = &g.AddComponent<Autoplay>();
    player->style = c.style;
  });
  RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", c.win);
  EXPECT_TRUE(launch.ok) << launch.error;
  // Set between the launch and the load, so that the case's own stage is in the mission record
  // when the scene is built.
  MissionManager::NitroStage = c.nitrous;
  h.Load(launch.scene);
  EXPECT_TRUE(RaceThrough(h, *player, &w->raceTrace));
  w->race = player->report();
  // When no run is found, run keeps its empty data, and the PrepareReplay tests stop on that
  // before they edit it.
  if (const RunRecord* run = h.prefs().FindRun(w->race.runId)) w->run = *run;

  // What the race wrote is set back, so that anything the replay wrote would show.
  const std::string car = MissionManager::PlayerCarName;
  // Made-up values that differ from one key to the next. They go in before the snapshot, so before
  // holds these and not what the race paid.
  h.prefs().SetInt(keys::Coins, 123);
  h.prefs().SetInt(keys::Gold, 7);
  h.prefs().SetInt(keys::isStreetRacePlayed, 0);
  h.prefs().SetFloat(keys::DistanceTravel, 0.0f);
  h.prefs().SetString(keys::car::LastRunTime(car), "00:00:00");
  h.prefs().SetInt(keys::SeasonBestTime(1), 99999);
  w->before = Keys(h.prefs(), car);
  w->runsBefore = h.prefs().runs().size();
  // Nothing of the race's record is left for the replay to lean on.
  MissionManager::Reset();
  h.RunFor(3.0);  // some menu time: the replay starts at another frame and step phase

  ReplayLaunch replay = PrepareReplay(h.engine(), w->race.runId);
  EXPECT_TRUE(replay.ok) << replay.error;
  EXPECT_EQ(MissionManager::ReplayRunId, w->race.runId);
  // A fresh driver is needed: the first one has already finished, which would end the second wait
  // at once, and its report is the race's.
  Autoplay* watcher = nullptr;
  h.engine().persistentScene().Spawn("Watcher", [&](GameObject& g) {
    watcher = &g.AddComponent<Autoplay>();
    watcher->style = DriveStyle::Idle;
  });
  h.Load(replay.scene);
  EXPECT_TRUE(h.FindNamed("ReplayMark")) << "the race screen says it is a replay";
  EXPECT_TRUE(RaceThrough(h, *watcher, &w->replayTrace));
  w->replay = watcher->report();
  w->after = Keys(h.prefs(), car);
  w->runsAfter = h.prefs().runs().size();
  EXPECT_FALSE(h.Logged("replay")) << "the replay complained";
  // The map is never erased from and holds pointers, so the returned reference stays good while
  // other cases are added.
  return *(cache[c.name] = std::move(w));
}

struct Replays : ::testing::TestWithParam<Case> {};
// The two cases differ in style, nitrous and win draw. The name becomes part of the gtest name, so
// it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drivers, Replays,
                         ::testing::Values(Case{DriveStyle::Good, 2, true, "good_with_nitrous"},
                                           Case{DriveStyle::Late, 0, false, "late_set_to_lose"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Floats are compared for exact equality on purpose: a replay that drifts by one rounding would
// pass a tolerance here and grow apart later in the run.
TEST_P(Replays, EveryStepOfBothCarsIsTheRaces) {
  const Watched& w = WatchedRace(GetParam());
  ASSERT_GT(w.race.runId, 0);
  ASSERT_GT(w.raceTrace.player.size(), 100u);
  // Pointers to members let one body check both lanes. The sizes are asserted equal first, so
  // got[i] stays in range.
  for (auto lane : {&RunTrace::player, &RunTrace::rival}) {
    SCOPED_TRACE(lane == &RunTrace::player ? "player" : "rival");
    const auto& want = w.raceTrace.*lane;
    const auto& got = w.replayTrace.*lane;
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(got[i].t, want[i].t) << "step " << i;
      ASSERT_EQ(got[i].distance, want[i].distance) << "step " << i;
      ASSERT_EQ(got[i].rpm, want[i].rpm) << "step " << i;
      ASSERT_EQ(got[i].gear, want[i].gear) << "step " << i;
      ASSERT_EQ(got[i].nitrous, want[i].nitrous) << "step " << i;
      ASSERT_EQ(got[i].braking, want[i].braking) << "step " << i;
    }
  }
}

TEST_P(Replays, ReportsTheRacesLineAndPaysNothing) {
  const Watched& w = WatchedRace(GetParam());
  // The ordered parser keeps keys as written. The check for the last key needs that, and the
  // comparison of the dumps then covers key order as well as values.
  auto race = nlohmann::ordered_json::parse(w.race.ToJson());
  auto replay = nlohmann::ordered_json::parse(w.replay.ToJson());
  EXPECT_EQ(race["replay"], false);
  EXPECT_EQ(replay["replay"], true);
  EXPECT_EQ((--race.end()).key(), "replay") << "the flag comes last";
  EXPECT_EQ(replay["coinsAfter"], replay["coinsBefore"]);
  EXPECT_EQ(replay["goldAfter"], replay["goldBefore"]);
  // The race and the replay start from different balances, the replay's being 123 coins and 7
  // gold, so these keys and the flag are dropped before the rest is compared.
  for (const char* k : {"coinsBefore", "coinsAfter", "goldBefore", "goldAfter", "replay"}) {
    race.erase(k);
    replay.erase(k);
  }
  EXPECT_EQ(replay.dump(), race.dump());
  EXPECT_EQ(w.after, w.before) << "balances, progress and times as they were";
  EXPECT_EQ(w.runsAfter, w.runsBefore) << "a replay is not recorded again";
}

TEST(PrepareReplay, ARunThatCannotBeReplayedSaysWhyAndLaunchesNothing) {
  const Watched& good = WatchedRace({DriveStyle::Good, 2, true, "good_with_nitrous"});
  ASSERT_FALSE(good.run.data.empty());
  struct Bad {
    const char* what;
    std::string from, to;  // one replacement in the good recording; "" drops the run
    const char* says;
  };
  // Each edit puts a bad value in front and moves the old one to a spare key, so the text stays
  // valid JSON: "playerIndex":3 becomes "playerIndex":9999,"was":3. The "not JSON" case swaps just
  // the first brace, which leaves the brackets unmatched.
  const Bad cases[] = {
      {"no such run", "", "", "no run"},
      {"not JSON", "{", "[", "not JSON"},
      {"a car outside the catalogue", "\"playerIndex\":", "\"playerIndex\":9999,\"was\":", "not in the catalogue"},
      {"an opponent outside the catalogue", "\"enemyIndex\":", "\"enemyIndex\":-1,\"was\":", "not in the catalogue"},
      {"a scene that is no race", "\"scene\":\"", "\"scene\":\"Garage\",\"was\":\"", "no race scene"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness::ResetProcessState();
    test::Harness h(3);
    RunRecord run = good.run;
    if (!c.from.empty()) {
      const size_t at = run.data.find(c.from);
      ASSERT_NE(at, std::string::npos);
      run.data.replace(at, c.from.size(), c.to);
    }
    // With nothing to replace, no run is added and 42 is an id this store has not given out. The
    // other cases use the id that AddRun returns.
    const int64_t id = c.from.empty() ? 42 : h.prefs().AddRun(run);
    const ReplayLaunch launch = PrepareReplay(h.engine(), id);
    EXPECT_FALSE(launch.ok);
    EXPECT_NE(launch.error.find(c.says), std::string::npos) << launch.error;
    // A refused replay must leave the id at 0, or the next race launched could be taken for a
    // replay.
    EXPECT_EQ(MissionManager::ReplayRunId, 0);
  }
}

TEST(PrepareReplay, ARunRecordedBeforeMissionsWereKeptReplaysOnTheNightStripByItsCarNames) {
  const Watched& good = WatchedRace({DriveStyle::Good, 2, true, "good_with_nitrous"});
  ASSERT_FALSE(good.run.data.empty());
  test::Harness::ResetProcessState();
  test::Harness h(3);
  RunRecord run = good.run;
  auto data = nlohmann::json::parse(run.data);
  // Without these two keys the replay has to fall back on the car names kept in the run record,
  // which is what the index checks below compare against.
  data.erase("mission");
  data.erase("scene");
  run.data = data.dump();
  const ReplayLaunch launch = PrepareReplay(h.engine(), h.prefs().AddRun(run));
  ASSERT_TRUE(launch.ok) << launch.error;
  EXPECT_EQ(launch.scene, SceneNames::MiamiDrag);
  EXPECT_EQ(MissionManager::RaceType, RaceTypes::StreetRace);
  const auto& cars = GameContent::Shared().catalog.cars;
  // The lower bound comes first because an index of -1 cast to size_t would read far outside the
  // catalogue.
  ASSERT_GE(MissionManager::PlayerIndex, 0);
  ASSERT_GE(MissionManager::EnemyIndex, 0);
  EXPECT_EQ(cars[static_cast<size_t>(MissionManager::PlayerIndex)].myName, good.run.car);
  EXPECT_EQ(cars[static_cast<size_t>(MissionManager::EnemyIndex)].myName, good.run.opponent);
  EXPECT_TRUE(h.Logged("without its race's set-up"));
}

}  // namespace
}  // namespace zr

// Races kept in the saved state: a real race recorded into a real SQLite file, reloaded and run
// again; the pruning of old runs; the telemetry export of a recorded run.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "content/game_content.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/sqlite_pref_store.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "race/analysis/race_recorder.h"
#include "race/analysis/race_simulator.h"
#include "race/analysis/run_export.h"
#include "race/analysis/run_log.h"
#include "support/harness.h"

namespace zr {
namespace {

using namespace analysis;

// A fresh directory, deleted with its contents when the object goes. mkdtemp replaces the XXXXXX
// inside the pattern itself, so after the call the pattern holds the real name.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zr_runs_XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    // The error_code overload reports a failure here instead of throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// What the live race showed, next to what the file gave back, so the tests can compare the two.
struct Raced {
  RunRecord run;      // as reloaded from the file
  RunTrace trace;     // as the race's recorder saw it
  std::string car, opponent;
  bool won = false;
};

// One street race set to be won, on a store in a real file, read back from the file afterwards.
const Raced& RaceOnFile() {
  // Run once per process and shared, since a whole race is slow to play. The pointer is set before
  // the race starts, so a race that fails is handed out as it stands; that is why the tests check
  // run.id first.
  static std::unique_ptr<Raced> raced;
  if (raced) return *raced;
  raced = std::make_unique<Raced>();
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  int64_t id = 0;
  {
    // The harness owns the store, and both end with this block, before the file is opened a second
    // time.
    test::Harness h(7, true, std::make_unique<SqlitePrefStore>(path));
    h.prefs().SetInt(keys::isTutorial, 1);
    RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", true);
    EXPECT_TRUE(launch.ok) << launch.error;
    RunLog* log = nullptr;
    // Both helpers go into the persistent scene before the race loads, so they are already there
    // when it begins.
    h.engine().persistentScene().Spawn("RunLog", [&](GameObject& g) {
      log = &g.AddComponent<RunLog>();
      log->seed = 7;
    });
    h.engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) { g.AddComponent<Autoplay>(); });
    h.Load(launch.scene);
    RaceRecorder* rec = h.engine().FindObjectOfType<RaceRecorder>();
    EXPECT_NE(rec, nullptr) << "the race scene has no recorder";
    // ASSERT macros cannot be used in a function that returns a value, so the null case leaves by
    // hand.
    if (!rec) return *raced;
    EXPECT_TRUE(h.RunUntil(
        [&] {
          const RunTrace& t = rec->trace();
          // Braking in the newest step is the sign that a car has finished. The empty check comes
          // first because back() needs at least one step.
          return !t.player.empty() && t.player.back().braking && t.rival.back().braking;
        },
        90, "both cars past the finish"));
    h.RunFrames(2);
    id = log->lastRunId();
    EXPECT_GT(id, 0);
    // Nothing left pending means the run was written during the race, not by the store as it
    // closes.
    EXPECT_FALSE(h.prefs().HasPendingChanges());
    // Copied now, because the recorder goes away with the harness.
    raced->trace = rec->trace();
    raced->car = MissionManager::PlayerCarName;
    raced->opponent = MissionManager::EnemyCarName;
    raced->won = MissionManager::isRaceWon;
  }
  // A second store on the same file sees only what was really written to it.
  SqlitePrefStore reopened(path);
  EXPECT_EQ(reopened.runs().size(), 1u);
  if (const RunRecord* r = reopened.FindRun(id)) raced->run = *r;
  return *raced;
}

// Feeds the saved setup and decisions to the simulator and compares distances with exact equality.
// A tiny drift in one step would grow over the race, so no tolerance is given.
TEST(RunLog, ARaceReloadedFromItsFileRunsAgainStepForStep) {
  const Raced& raced = RaceOnFile();
  const RunRecord& run = raced.run;
  ASSERT_GT(run.id, 0);
  EXPECT_EQ(run.seed, 7u);
  EXPECT_EQ(run.car, raced.car);
  EXPECT_EQ(run.opponent, raced.opponent);
  EXPECT_EQ(run.raceType, RaceTypes::StreetRace);
  EXPECT_TRUE(run.won);
  EXPECT_TRUE(raced.won);
  EXPECT_GT(run.time, 0);
  EXPECT_LT(run.data.size(), 4096u);  // a few KB at most

  RaceSetup setup;
  DecisionScript script;
  std::string error;
  ASSERT_TRUE(LoadRunData(run.data, &setup, &script, &error)) << error;
  RaceSimulator sim;
  const RunTrace& again = sim.Run(setup, script);
  // The re-run may last longer than the recorded race; only the steps both have are compared.
  ASSERT_GE(again.player.size(), raced.trace.player.size());
  for (size_t i = 0; i < raced.trace.player.size(); ++i) {
    ASSERT_EQ(again.player[i].distance, raced.trace.player[i].distance) << "player, step " << i;
    ASSERT_EQ(again.rival[i].distance, raced.trace.rival[i].distance) << "rival, step " << i;
  }
  const std::optional<float> finish = PlayerFinish(again);
  ASSERT_TRUE(finish);
  // The record's finish is narrowed to float, the type the trace yields.
  EXPECT_EQ(*finish, static_cast<float>(run.finish));
  EXPECT_EQ(PlayerFinish(raced.trace), finish);
}

// Puts the first line into header and each later line into a row of numbers. A cell that does not
// start with a number makes stod throw, and a file that cannot be opened gives no rows.
std::vector<std::vector<double>> ReadCsv(const std::string& path, std::string* header) {
  std::ifstream in(path);
  std::getline(in, *header);
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<double>& row = rows.emplace_back();
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) row.push_back(std::stod(cell));
  }
  return rows;
}

TEST(RunExport, WritesEveryStepOfTheReRunUpToThePlayersFinish) {
  const Raced& raced = RaceOnFile();
  ASSERT_GT(raced.run.id, 0);
  TempDir dir;
  std::string error;
  ASSERT_TRUE(ExportRunCsv(raced.run, dir.File("run.csv"), &error)) << error;
  std::string header;
  const auto rows = ReadCsv(dir.File("run.csv"), &header);
  EXPECT_EQ(header,
            "time,player_distance,player_speed,player_rpm,player_gear,player_nitrous,rival_distance,rival_speed,"
            "rival_rpm,rival_gear,rival_nitrous,shift_pressed,nitrous_pressed");
  const auto& trace = raced.trace;
  // Index of the player's first braking step. That step is exported too, so a finish at step 900
  // means 901 rows.
  size_t finishStep = 0;
  while (finishStep < trace.player.size() && !trace.player[finishStep].braking) ++finishStep;
  ASSERT_EQ(rows.size(), finishStep + 1);
  int shifts = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 13u) << "row " << i;
    // Printed to a float's full precision, so the figures are the motion's own.
    EXPECT_EQ(static_cast<float>(rows[i][0]), trace.player[i].t) << "row " << i;
    // Columns follow the header from 0: 1 is the player's distance, 4 the player's gear, 6 the
    // rival's distance, 11 the shift press.
    EXPECT_EQ(static_cast<float>(rows[i][1]), trace.player[i].distance) << "row " << i;
    EXPECT_EQ(static_cast<float>(rows[i][6]), trace.rival[i].distance) << "row " << i;
    EXPECT_EQ(static_cast<int>(rows[i][4]), trace.player[i].gear) << "row " << i;
    // The press and the higher gear stand in the same row, so the row before still has the old
    // gear.
    if (rows[i][11] == 1.0) {
      ++shifts;
      EXPECT_EQ(trace.player[i].gear, trace.player[i - 1].gear + 1) << "row " << i;
    }
  }
  // Each press adds one gear, so equal totals rule out a gear change without a press.
  EXPECT_EQ(shifts, trace.player[finishStep].gear - trace.player.front().gear);
  EXPECT_EQ(static_cast<float>(rows.back()[0]), static_cast<float>(raced.run.finish));

  // The export does not create the missing directory; it fails and says so.
  EXPECT_FALSE(ExportRunCsv(raced.run, dir.File("missing/run.csv"), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  RunRecord broken = raced.run;
  // Valid JSON with the right version but none of the fields a re-run needs.
  broken.data = "{\"version\":1}";
  EXPECT_FALSE(ExportRunCsv(broken, dir.File("broken.csv"), &error));
  EXPECT_NE(error.find("cannot be re-run"), std::string::npos) << error;
}

TEST(RunData, ARecordingThatDoesNotReadIsRefused) {
  const Raced& raced = RaceOnFile();
  ASSERT_GT(raced.run.id, 0);
  struct Case {
    const char* what;
    std::string from, to;  // one replacement in the good recording
  };
  // The replacements keep the text valid JSON except in the first case. For nosLevel, the old
  // value moves to a new field "was" and "x" takes its place, so only the kind is wrong.
  const std::vector<Case> cases = {
      {"not JSON", "{", "["},
      {"another version", "\"version\":1", "\"version\":2"},
      {"a field of another kind", "\"nosLevel\":", "\"nosLevel\":\"x\",\"was\":"},
      {"a judgement out of range", "\"launch\":", "\"launch\":9,\"was\":"},
      {"a missing field", "\"steps\":", "\"stepz\":"},
  };
  for (const Case& c : cases) {
    std::string text = raced.run.data;
    const size_t at = text.find(c.from);
    // Without a match the text would stay good and the case would test nothing.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    RaceSetup setup;
    DecisionScript script;
    std::string error;
    EXPECT_FALSE(LoadRunData(text, &setup, &script, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// Runs by id from 1: the car and season each ran in and its finish (0: none).
struct PruneCase {
  const char* name;
  // How many of the latest runs stay whatever their finish.
  size_t keep;
  std::vector<std::tuple<std::string, int, double>> runs;
  std::vector<int64_t> dropped;
};

TEST(RunsToPrune, KeepsTheLastRunsAndEachCarsAndSeasonsBest) {
  // In "an old car best stays", keep 2 saves runs 3 and 4, and run 1 stays for its 12, so only 2
  // goes. In the season case run 4 is recent, run 2 is car a's best at 12 and run 1 is season 1's
  // best at 14, which leaves 3. Finishes of 0 and -1 must not count as the lowest times.
  const std::vector<PruneCase> cases = {
      {"no more than kept", 3, {{"a", 1, 15}, {"a", 1, 14}, {"a", 1, 13}}, {}},
      {"the oldest go", 2, {{"a", 1, 15}, {"a", 1, 16}, {"a", 1, 14}, {"a", 1, 13}}, {1, 2}},
      {"an old car best stays", 2, {{"a", 1, 12}, {"a", 1, 16}, {"a", 1, 14}, {"a", 1, 13}}, {2}},
      {"each car's best", 1, {{"a", 1, 12}, {"b", 2, 11}, {"b", 2, 13}, {"c", 3, 20}}, {3}},
      {"a season's best of a car beaten elsewhere", 1,
       {{"a", 1, 14}, {"a", 2, 12}, {"a", 1, 15}, {"b", 3, 30}}, {3}},
      {"a tie keeps the earlier", 1, {{"a", 1, 12}, {"a", 1, 12}, {"b", 2, 20}}, {2}},
      {"no finish is no best", 1, {{"a", 1, 0}, {"a", 1, -1}, {"a", 1, 13}}, {1, 2}},
  };
  for (const PruneCase& c : cases) {
    std::map<int64_t, RunRecord> runs;
    int64_t id = 0;
    for (const auto& [car, season, finish] : c.runs) {
      RunRecord& r = runs[++id];
      r.id = id;
      r.car = car;
      r.season = season;
      r.finish = finish;
    }
    // The vectors are compared in order, so the ids must come out ascending.
    EXPECT_EQ(RunsToPrune(runs, c.keep), c.dropped) << c.name;
  }
}

TEST(RunsToPrune, ManyRacesLeaveTwoHundredRecentRunsPlusTheBests) {
  // A store filled past the limit, pruned after each run as the log does.
  MemoryPrefStore store;
  RunRecord best;
  best.car = "old car";
  best.season = 9;
  best.finish = 10.0;
  const int64_t bestId = store.AddRun(best);
  for (int i = 0; i < 250; ++i) {
    RunRecord r;
    r.car = "new car";
    r.season = 1;
    // Finishes only get slower, so the new car's first run remains its best.
    r.finish = 20.0 + i;
    store.AddRun(r);
    for (int64_t id : RunsToPrune(store.runs())) store.DeleteRun(id);
  }
  // 251 runs were added. The last 200 stay, and so do the two bests that are older than those, so
  // 202 are left and 49 were pruned.
  EXPECT_EQ(store.runs().size(), kRecentRuns + 2);  // the old car's best and the new car's first
  EXPECT_NE(store.FindRun(bestId), nullptr);
  EXPECT_NE(store.FindRun(bestId + 1), nullptr);
  // Ids keep counting up by one although older runs were deleted on the way.
  EXPECT_EQ(store.runs().rbegin()->first, bestId + 250);
}

}  // namespace
}  // namespace zr

// The history screen through the real menu scene: runs recorded by real races listed newest
// first with the figures their summaries showed, in the player's units; paging; the empty store;
// watching a run; back; and the way back from a replay.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "content/game_content.h"
#include "menus/history/run_history.h"
#include "menus/menu_manager.h"
#include "menus/race_launch.h"
#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "race/analysis/run_log.h"
#include "race/analysis/time_slip.h"
#include "support/harness.h"

namespace zr::test {
namespace {

std::string Fixed(double v, const char* pattern = "%.3f") {
  char buf[32];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

// Two street races on one store, a perfect win and then a late loss, each recorded by the run
// log and measured by its summary. Raced once; every test lists copies of their runs.
struct Raced {
  std::vector<RunRecord> runs;     // oldest first
  std::vector<RaceReport> reports;  // in the same order
};

const Raced& TwoRaces() {
  static std::unique_ptr<Raced> raced;
  if (raced) return *raced;
  raced = std::make_unique<Raced>();
  Harness h(7);
  h.prefs().SetInt(keys::isTutorial, 1);
  h.engine().persistentScene().Spawn("RunLog", [](GameObject& g) { g.AddComponent<analysis::RunLog>(); });
  const struct {
    DriveStyle style;
    bool win;
  } races[] = {{DriveStyle::Perfect, true}, {DriveStyle::Late, false}};
  for (const auto& r : races) {
    // A driver drives one race someone else launched.
    Autoplay* driver = nullptr;
    h.engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) {
      driver = &g.AddComponent<Autoplay>();
      driver->style = r.style;
    });
    RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", r.win);
    EXPECT_TRUE(launch.ok) << launch.error;
    h.Load(launch.scene);
    EXPECT_TRUE(h.RunUntil([&] { return !driver->reports().empty(); }, 120, "the race and its summary"));
    if (!driver->reports().empty()) raced->reports.push_back(driver->reports().back());
  }
  for (const auto& [id, run] : h.prefs().runs()) raced->runs.push_back(run);
  return *raced;
}

struct History : ::testing::Test {
  // Raced before any test's harness, which the racing one would unhook from the log.
  static void SetUpTestSuite() { TwoRaces(); }

  Harness h{5};

  void SetUp() override {
    h.prefs().SetInt(keys::isFirstRun, 0);
    h.prefs().SetInt(keys::isAssistantAppeared, 1);
    h.prefs().SetString(keys::Units, keys::UnitsImperial);
  }
  // Keeps `run` as the store's next run; returns its id there.
  int64_t Keep(RunRecord run) { return h.prefs().AddRun(std::move(run)); }
  void OpenMenus() {
    h.Load("Garage");
    h.RunFor(0.1);
  }
  void OpenHistory() {
    OpenMenus();
    ASSERT_TRUE(h.Click("ShowHistory"));
    h.RunFrames(1);
  }
  MenuManager& Menu() { return *h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>(); }
  RunHistory& Screen() { return h.Get<RunHistory>("HistoryMenu"); }
  bool Shown(std::string_view name) { return h.Object(name).activeInHierarchy(); }
  std::string Cell(int row, const char* cell) { return h.Text("HistoryRow." + std::to_string(row) + "/" + cell); }
  void Key(const char* key) {
    h.engine().Get<Input>().PushKeyDown(key);
    h.RunFrames(1);
    h.engine().Get<Input>().PushKeyUp(key);
    h.RunFrames(1);
  }
  void PressBack() { Key("escape"); }
  // Tabs through the buttons until `name`'s has the focus; false when it never does.
  bool TabTo(std::string_view name) {
    for (int i = 0; i < 40; ++i) {
      Key("tab");
      const UIButton* f = h.engine().Get<UiSystem>().focused();
      if (f && f->gameObject().name() == name) return true;
    }
    return false;
  }
};

TEST_F(History, ListsRecordedRunsNewestFirstWithTheirSummariesFiguresInThePlayersUnits) {
  const Raced& raced = TwoRaces();
  ASSERT_EQ(raced.runs.size(), 2u);
  ASSERT_EQ(raced.reports.size(), 2u);
  for (const RunRecord& run : raced.runs) Keep(run);
  OpenHistory();
  EXPECT_TRUE(Shown("HistoryMenu"));
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atHistoryMenu);
  EXPECT_FALSE(Shown("HistoryEmpty"));
  EXPECT_FALSE(Shown("HistoryRow.2"));
  EXPECT_FALSE(Shown("HistoryOlder"));
  EXPECT_FALSE(Shown("HistoryNewer"));
  EXPECT_EQ(h.Text("HistoryMenu/Table/Heading.Quarter"), "1/4 MILE");

  struct Expected {
    int row;
    size_t race;  // in the order raced
    const char* result;
  };
  // The loss came last, so it heads the list.
  for (const Expected& e : {Expected{0, 1, "LOST"}, Expected{1, 0, "WON"}}) {
    SCOPED_TRACE(e.result);
    const RaceReport& report = raced.reports[e.race];
    const RunRecord& run = raced.runs[e.race];
    ASSERT_TRUE(report.slip);
    const analysis::TimeSlip& slip = *report.slip;
    ASSERT_TRUE(slip.player.t1320 && slip.player.mps1320 && slip.marginSeconds && slip.marginMetres);
    EXPECT_EQ(Cell(e.row, "Result"), e.result);
    EXPECT_EQ(Cell(e.row, "Car"), report.playerCar);
    EXPECT_EQ(Cell(e.row, "Opponent"), "vs " + report.enemyCar);
    EXPECT_EQ(Cell(e.row, "RaceType"), "STREET");
    EXPECT_EQ(Cell(e.row, "Season"), "SEASON " + std::to_string(run.season));
    EXPECT_EQ(Cell(e.row, "Finish"), Fixed(run.finish) + " s");
    EXPECT_EQ(Cell(e.row, "Sixty"), "60 ft " + Fixed(*slip.player.t60));
    EXPECT_EQ(Cell(e.row, "Quarter"), Fixed(*slip.player.t1320) + " s");
    EXPECT_EQ(Cell(e.row, "Trap"), Fixed(analysis::units::MpsToMph(*slip.player.mps1320), "%.1f") + " mph");
    EXPECT_EQ(Cell(e.row, "Margin"), Fixed(*slip.marginSeconds, "%+.3f") + " s");
    EXPECT_EQ(Cell(e.row, "MarginDistance"),
              Fixed(analysis::units::MetresToFeet(*slip.marginMetres), "%+.1f") + " ft");
    EXPECT_EQ(Cell(e.row, "Margin")[0], e.race == 0 ? '+' : '-');
  }

  // In metric the same runs read in km/h and metres.
  h.prefs().SetString(keys::Units, keys::UnitsMetric);
  ASSERT_TRUE(h.Click("BackButton.History"));
  ASSERT_TRUE(h.Click("ShowHistory"));
  const analysis::TimeSlip& won = *raced.reports[0].slip;
  EXPECT_EQ(h.Text("HistoryMenu/Table/Heading.Quarter"), "402 M");
  EXPECT_EQ(Cell(1, "Trap"), Fixed(analysis::units::MpsToKmh(*won.player.mps1320), "%.1f") + " km/h");
  EXPECT_EQ(Cell(1, "MarginDistance"), Fixed(*won.marginMetres, "%+.1f") + " m");
  EXPECT_EQ(Cell(1, "Quarter"), Fixed(*won.player.t1320) + " s");
}

TEST_F(History, PagesReachEveryRunAndShowWhenEachWasRunInLocalTime) {
  RunRecord run = TwoRaces().runs[0];
  // 23 runs a day apart, the last at 23:30 UTC on 23 December 2026.
  const int64_t last = (DateTime(2026, 12, 23, 23, 30, 0, DateTimeKind::Utc).Ticks() - DateTime::UnixEpochTicks) /
                       TimeSpan::TicksPerSecond;
  constexpr int kRuns = 23;
  for (int i = 0; i < kRuns; ++i) {
    run.car = "Car " + std::to_string(i);
    run.time = last - (kRuns - 1 - i) * 86400;
    Keep(run);
  }
  WallClock::Shared().SetUtcOffset(TimeSpan::FromHours(2));
  OpenMenus();
  // Each run is re-run for its figures once, when its page first shows: not all at the opening.
  int measured = 0;
  Screen().MeasureRun = [&, measure = Screen().MeasureRun](int64_t id) {
    ++measured;
    return measure(id);
  };
  ASSERT_TRUE(h.Click("ShowHistory"));
  EXPECT_EQ(measured, RunHistory::kRowsPerPage);
  EXPECT_EQ(Cell(0, "Car"), "Car 22");
  EXPECT_EQ(Cell(0, "Date"), "2026-12-24");
  EXPECT_EQ(Cell(0, "Clock"), "01:30");
  EXPECT_EQ(Cell(4, "Car"), "Car 18");
  EXPECT_EQ(h.Text("HistoryPage"), "1 / 5");
  EXPECT_FALSE(Shown("HistoryNewer"));

  for (int page = 2; page <= 5; ++page) ASSERT_TRUE(h.Click("HistoryOlder"));
  EXPECT_EQ(h.Text("HistoryPage"), "5 / 5");
  EXPECT_FALSE(Shown("HistoryOlder"));
  EXPECT_TRUE(Shown("HistoryRow.2"));
  EXPECT_FALSE(Shown("HistoryRow.3"));
  EXPECT_EQ(Cell(2, "Car"), "Car 0");
  EXPECT_EQ(Cell(2, "Date"), "2026-12-02");
  // Every row is measured from its own recording as its page shows it.
  EXPECT_EQ(Cell(2, "Quarter"), Fixed(*TwoRaces().reports[0].slip->player.t1320) + " s");
  EXPECT_EQ(measured, kRuns);

  ASSERT_TRUE(h.Click("HistoryNewer"));
  EXPECT_EQ(h.Text("HistoryPage"), "4 / 5");
  EXPECT_EQ(Cell(0, "Car"), "Car 7");
  // Opened again, the list starts at the newest.
  ASSERT_TRUE(h.Click("BackButton.History"));
  ASSERT_TRUE(h.Click("ShowHistory"));
  EXPECT_EQ(h.Text("HistoryPage"), "1 / 5");
  EXPECT_EQ(Cell(0, "Car"), "Car 22");
  EXPECT_EQ(measured, kRuns);
}

TEST_F(History, AnEmptyStoreShowsAFriendlyLineInsteadOfATable) {
  OpenHistory();
  EXPECT_TRUE(Shown("HistoryEmpty"));
  EXPECT_EQ(h.Text("HistoryEmpty/Title"), "NO RUNS YET");
  EXPECT_FALSE(Shown("HistoryMenu/Table"));
  EXPECT_FALSE(Shown("HistoryOlder"));
  EXPECT_EQ(h.Text("HistoryPage"), "");
  EXPECT_FALSE(h.Click("WatchRun.0"));
}

TEST_F(History, WatchHandsTheRowsRunToTheReplayAndShowsWhyWhenItCannot) {
  const Raced& raced = TwoRaces();
  const int64_t older = Keep(raced.runs[0]);
  const int64_t newer = Keep(raced.runs[1]);
  OpenHistory();
  std::vector<int64_t> asked;
  std::string answer = "the recording is of version 9";
  Screen().WatchRun = [&](int64_t id) {
    asked.push_back(id);
    return answer;
  };
  ASSERT_TRUE(h.Click("WatchRun.1"));
  ASSERT_TRUE(h.Click("WatchRun.0"));
  EXPECT_EQ(asked, (std::vector<int64_t>{older, newer}));
  ASSERT_TRUE(Shown("HistoryNotice"));
  EXPECT_EQ(h.Text("HistoryNotice/Text"), "THIS RUN CAN'T BE WATCHED\nthe recording is of version 9");
  EXPECT_TRUE(h.Logged("the recording is of version 9"));
  h.RunFor(RunHistory::kNoticeSeconds + 0.1);
  EXPECT_FALSE(Shown("HistoryNotice"));

  answer.clear();  // on its way: nothing to tell
  ASSERT_TRUE(h.Click("WatchRun.1"));
  EXPECT_EQ(asked.back(), older);
  EXPECT_FALSE(Shown("HistoryNotice"));
}

TEST_F(History, ARunWhoseRecordingCannotBeReadShowsNoFiguresAndIsNotWatched) {
  RunRecord broken = TwoRaces().runs[0];
  broken.data = "{not a recording";
  Keep(broken);
  OpenHistory();
  EXPECT_EQ(Cell(0, "Result"), "WON");
  EXPECT_EQ(Cell(0, "Quarter"), "--");
  EXPECT_EQ(Cell(0, "Trap"), "--");
  EXPECT_EQ(Cell(0, "Margin"), "--");
  EXPECT_EQ(Cell(0, "Finish"), Fixed(broken.finish) + " s");
  EXPECT_TRUE(h.Logged("shows no slip"));

  // Through the real replay hand-over: the menus stay and say why.
  ASSERT_TRUE(h.Click("WatchRun.0"));
  h.RunFrames(3);
  EXPECT_EQ(h.engine().activeScene()->name(), "Garage");
  EXPECT_TRUE(Shown("HistoryNotice"));
  EXPECT_EQ(MissionManager::ReplayRunId, 0);
}

TEST_F(History, BackAndEscReturnToTheMainMenu) {
  OpenHistory();
  PressBack();
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("HistoryMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atMainMenu);

  ASSERT_TRUE(h.Click("ShowHistory"));
  ASSERT_TRUE(h.Click("BackButton.History"));
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("HistoryMenu"));
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atMainMenu);
}

TEST_F(History, KeysAloneOpenTheHistoryAndWatchARun) {
  const int64_t id = Keep(TwoRaces().runs[0]);
  OpenMenus();
  ASSERT_TRUE(TabTo("ShowHistory"));
  Key("return");
  ASSERT_TRUE(Shown("HistoryMenu"));
  std::vector<int64_t> asked;
  Screen().WatchRun = [&](int64_t run) {
    asked.push_back(run);
    return std::string();
  };
  ASSERT_TRUE(TabTo("WatchRun.0"));
  Key("return");
  EXPECT_EQ(asked, std::vector<int64_t>{id});
  PressBack();
  EXPECT_TRUE(Shown("MainMenu"));
}

TEST_F(History, BackFromAReplayTheMenusOpenOnTheHistory) {
  Keep(TwoRaces().runs[0]);
  MissionManager::ReplayRunId = 1;
  MissionManager::isRacemenu = true;
  OpenMenus();
  EXPECT_TRUE(Shown("HistoryMenu"));
  EXPECT_TRUE(Shown("TopBar"));
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("RaceMenu"));
  EXPECT_EQ(Cell(0, "Result"), "WON");
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atHistoryMenu);
  EXPECT_EQ(MissionManager::ReplayRunId, 0);
  EXPECT_FALSE(MissionManager::isRacemenu);

  PressBack();
  EXPECT_TRUE(Shown("MainMenu"));
  // The next start is an ordinary one.
  OpenMenus();
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("HistoryMenu"));
}

}  // namespace
}  // namespace zr::test

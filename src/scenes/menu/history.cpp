/*
 * Builds the run history screen and connects it to stored race data. The builders lay out a table
 * of rows, paging buttons, an empty panel and a notice, and hand the pieces to one RunHistory
 * component on the root. That component then works through three callbacks set at the end: one
 * lists the stored runs, one re-runs a recording to measure its slip, and one prepares a replay
 * and changes scene. The callbacks hold the engine pointer, so they read the store afresh at each
 * call.
 */
#include "scenes/menu/history.h"

#include <memory>
#include <string>
#include <vector>

#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/back_buttons.h"
#include "menus/history/run_history.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "profile/mission_manager.h"
#include "profile/scene_flow.h"
#include "race/analysis/race_simulator.h"
#include "race/analysis/replay.h"
#include "race/analysis/run_log.h"
#include "race/analysis/time_slip.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
using build::Place;

constexpr float kTableWidth = 1220.0f;
constexpr float kHeadHeight = 34.0f;
constexpr float kRowHeight = 72.0f;
// Rows are 72 high and step by 78, which leaves a gap of 6 between them.
constexpr float kRowStep = 78.0f;
constexpr glm::vec4 kRowTint{0.06f, 0.06f, 0.2f, 0.92f};
constexpr glm::vec4 kRowTintAlt{0.12f, 0.06f, 0.26f, 0.92f};
constexpr glm::vec4 kNoticeShade{0.03f, 0.03f, 0.1f, 1.0f};

// A cell: its heading, its main line and the dimmer line beneath, from its left edge in the row.
struct Column {
  const char* heading;  // the texts' key after "history.head."
  const char* main;
  const char* sub;      // null: one line
  // Each column must end before the next begins. The last one ends at 966 + 118 = 1084, just short
  // of the Watch button, whose left edge is at 1220 - 12 - 118 = 1090.
  float left, width;
  float mainSize;
  glm::vec4 mainColor;
};
// The order matters: BuildTable fills the row view by column index, so moving or inserting an
// entry means changing those indices and kQuarterColumn too.
constexpr Column kColumns[] = {
    {"result", "Result", nullptr, 16, 90, 26, colors::kWhite},
    {"car", "Car", "Opponent", 116, 240, 23, colors::kWhite},
    {"race", "RaceType", "Season", 366, 150, 20, colors::kWhite},
    {"when", "Date", "Clock", 526, 150, 20, colors::kWhite},
    {"finish", "Finish", "Sixty", 686, 126, 23, colors::kWhite},
    {"quarter.imperial", "Quarter", "Trap", 826, 130, 23, colors::kCyan},
    {"margin", "Margin", "MarginDistance", 966, 118, 22, colors::kWhite},
};
constexpr int kQuarterColumn = 5;

// Holds references and lives only while the screen is built, so a button callback must not capture
// it.
struct Builder {
  Scene& s;
  const Texts& texts;
  // Adds the screen's prefix, so T("won") looks up "history.won".
  std::string T(const std::string& key) const { return texts.Get("history." + key); }
  UILabel* Label(GameObject& parent, std::string name, const Place& p, std::string_view text, float size,
                 glm::vec4 color = colors::kWhite, TextAlign align = TextAlign::MiddleLeft) {
    return build::Text(s, parent, std::move(name), p, text, size, color, align).GetComponent<UILabel>();
  }
};

// Looks the words up once, at build time, so that the component needs no access to the texts.
HistoryWords WordsOf(const Builder& b) {
  HistoryWords w;
  w.won = b.T("won");
  w.lost = b.T("lost");
  w.vs = b.T("vs");
  w.season = b.T("season");
  w.none = b.T("none");
  w.seconds = b.T("unit.seconds");
  w.feet = b.T("unit.feet");
  w.metres = b.T("unit.metres");
  w.mph = b.T("unit.mph");
  w.kmh = b.T("unit.kmh");
  w.sixtyFeet = b.T("sixty");
  w.quarterImperial = b.T("head.quarter.imperial");
  w.quarterMetric = b.T("head.quarter.metric");
  w.pageOf = b.T("page_of");
  w.watchFailed = b.T("watch_failed");
  // Keyed by the race type's own string, the same one that ends the text key, so a new race type
  // needs an entry here and a "history.type." text.
  for (const char* type : {RaceTypes::StreetRace, RaceTypes::RankingRace, RaceTypes::BossRace, RaceTypes::MostWanted,
                           RaceTypes::FirstRun})
    w.raceTypes[type] = b.T(std::string("type.") + type);
  return w;
}

void BuildTable(Builder& b, GameObject& root, RunHistory& history) {
  // The height counts a full step for each row, so the gap of 6 after the last row is included.
  const float height = kHeadHeight + kRowStep * RunHistory::kRowsPerPage;
  GameObject& table = build::Widget(b.s, root, "Table", {{0.5f, 1.0f}, {0.0f, -194.0f}, {kTableWidth, height}});
  history.Table = &table;
  for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
    const Column& col = kColumns[c];
    UILabel* heading = b.Label(table, std::string("Heading.") + col.main,
                               {{0.0f, 1.0f}, {col.left, 0.0f}, {col.width, kHeadHeight}},
                               b.T(std::string("head.") + col.heading), 17.0f, colors::kDim);
    // The quarter heading starts with the imperial text. Its label is kept because the words carry
    // a metric heading as well.
    if (c == kQuarterColumn) history.quarterHeading = heading;
  }
  for (int i = 0; i < RunHistory::kRowsPerPage; ++i) {
    // Offsets go down from the table's top edge: row 0 sits at -34, row 1 at -112 and row 2 at
    // -190.
    const float y = -(kHeadHeight + kRowStep * static_cast<float>(i));
    GameObject& row = build::Widget(b.s, table, "HistoryRow." + std::to_string(i),
                                    {{0.5f, 1.0f}, {0.0f, y}, {kTableWidth, kRowHeight}});
    build::Sprite(row, "panel", i % 2 ? kRowTintAlt : kRowTint);
    // Starts as all nulls, and a column without a second line keeps a null there. Only the result
    // column has none, and its second cell is not read below.
    UILabel* cells[std::size(kColumns)][2] = {};
    for (size_t c = 0; c < std::size(kColumns); ++c) {
      const Column& col = kColumns[c];
      const bool twoLines = col.sub != nullptr;
      // With two lines, the main one takes 36 from 6 below the row's top and the dimmer one starts
      // at 40. A single line gets the full 72, so it is centred in the row.
      const Place main{{0.0f, 1.0f}, {col.left, twoLines ? -6.0f : 0.0f}, {col.width, twoLines ? 36.0f : kRowHeight}};
      cells[c][0] = b.Label(row, col.main, main, "", col.mainSize, col.mainColor);
      if (twoLines)
        cells[c][1] =
            b.Label(row, col.sub, {{0.0f, 1.0f}, {col.left, -40.0f}, {col.width, 26.0f}}, "", 17.0f, colors::kDim);
    }
    cells[0][0]->italic = true;
    // The row view must already exist at this index, since it is filled in place and not appended.
    RunHistory::RowView& v = history.rows[static_cast<size_t>(i)];
    v.root = &row;
    v.result = cells[0][0];
    v.car = cells[1][0];
    v.opponent = cells[1][1];
    v.raceType = cells[2][0];
    v.season = cells[2][1];
    v.date = cells[3][0];
    v.clock = cells[3][1];
    v.finish = cells[4][0];
    v.sixty = cells[4][1];
    v.quarter = cells[5][0];
    v.trap = cells[5][1];
    v.margin = cells[6][0];
    v.marginDistance = cells[6][1];
    UIButton& watch = build::Button(b.s, row, "WatchRun." + std::to_string(i),
                                    {{1.0f, 0.5f}, {-12.0f, 0.0f}, {118.0f, 54.0f}},
                                    b.T("watch"), colors::kPink);
    // Captures i by value because the loop variable is gone by the time of a click. It is the
    // row's place on the page, not a run id, so the component has to find the run.
    watch.onClick += [&history, i] { history.Watch(i); };
  }
}

void BuildPaging(Builder& b, GameObject& root, RunHistory& history) {
  UIButton& newer = build::Button(b.s, root, "HistoryNewer", {{0.5f, 0.0f}, {-250.0f, 26.0f}, {200.0f, 72.0f}},
                                  b.T("newer"), colors::kViolet);
  // Newer steps back a page and older steps forward, which takes the first page to hold the latest
  // runs.
  newer.onClick += [&history] { history.PreviousPage(); };
  UIButton& older = build::Button(b.s, root, "HistoryOlder", {{0.5f, 0.0f}, {250.0f, 26.0f}, {200.0f, 72.0f}},
                                  b.T("older"), colors::kViolet);
  older.onClick += [&history] { history.NextPage(); };
  history.PreviousButton = &newer.gameObject();
  history.NextButton = &older.gameObject();
  history.pageLabel = b.Label(root, "HistoryPage", {{0.5f, 0.0f}, {0.0f, 26.0f}, {240.0f, 72.0f}}, "", 28.0f,
                              colors::kWhite, TextAlign::MiddleCenter);
}

void BuildEmptyAndNotice(Builder& b, GameObject& root, RunHistory& history) {
  GameObject& empty = build::Widget(b.s, root, "HistoryEmpty", {{0.5f, 0.5f}, {0.0f, -30.0f}, {1000.0f, 220.0f}});
  build::Sprite(empty, menusprites::kPopupFrame);
  b.Label(empty, "Title", {{0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 60.0f}}, b.T("empty"), 40.0f, colors::kCyan,
          TextAlign::MiddleCenter)
      ->italic = true;
  b.Label(empty, "Hint", {{0.5f, 1.0f}, {0.0f, -100.0f}, {900.0f, 90.0f}}, b.T("empty.hint"), 24.0f, colors::kDim,
          TextAlign::MiddleCenter);
  history.Empty = &empty;

  // Last, so it lies over the rows; touches pass through it to the rows beneath.
  GameObject& notice = build::Widget(b.s, root, "HistoryNotice", {{0.5f, 0.0f}, {0.0f, 116.0f}, {920.0f, 110.0f}});
  // Opaque beneath its frame: the rows must not show through the words.
  build::Sprite(build::Fill(b.s, notice, "Shade", 10.0f), "panel", kNoticeShade);
  build::Sprite(build::Fill(b.s, notice, "Frame"), menusprites::kPopupFrame);
  history.noticeText = b.Label(notice, "Text", {{0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 90.0f}}, "", 24.0f,
                               colors::kWhite, TextAlign::MiddleCenter);
  history.Notice = &notice;
  // Starts hidden with an empty text, as there is nothing to report yet.
  notice.SetActive(false);
}

// The store's runs as the screen lists them.
std::vector<HistoryRun> ListStoredRuns(const PrefStore& store) {
  // Copies the listed fields out in the store's own order, with no sorting, and leaves the
  // recording data behind.
  std::vector<HistoryRun> out;
  out.reserve(store.runs().size());
  for (const auto& [id, r] : store.runs())
    out.push_back({r.id, r.time, r.car, r.opponent, r.raceType, r.won, r.finish, r.season});
  return out;
}

// A run's slip, measured on a re-run of its recording.
HistoryFigures MeasureStoredRun(const PrefStore& store, int64_t id, analysis::RaceSimulator& sim) {
  // Default figures are the answer for a run that can't be measured: silently when the id is
  // unknown, with a logged warning when its recording doesn't load.
  HistoryFigures f;
  const RunRecord* run = store.FindRun(id);
  if (!run) return f;
  analysis::RaceSetup setup;
  analysis::DecisionScript script;
  std::string error;
  if (!analysis::LoadRunData(run->data, &setup, &script, &error)) {
    Log::Warn("history: run ", id, " shows no slip: ", error);
    return f;
  }
  // The slip is measured from the same setup and script that drove the re-run, so the three must
  // stay together.
  const analysis::TimeSlip slip = analysis::MeasureSlip(setup, script, sim.Run(setup, script));
  f.t60 = slip.player.t60;
  f.t1320 = slip.player.t1320;
  f.mps1320 = slip.player.mps1320;
  f.marginSeconds = slip.marginSeconds;
  f.marginMetres = slip.marginMetres;
  return f;
}

}  // namespace

void BuildHistoryScreen(MenuRig& rig) {
  Scene& s = *rig.scene;
  Builder b{s, rig.content->texts};
  // A root already in the rig is reused; otherwise a new one is stored there.
  if (!rig.HistoryMenu) rig.HistoryMenu = &build::Fill(s, *rig.menues, "HistoryMenu");
  GameObject& root = *rig.HistoryMenu;

  auto& title = build::Text(s, root, "Title", {{0.5f, 1.0f}, {0, -112}, {900, 70}}, b.T("title"), 56.0f, colors::kPink);
  title.GetComponent<UILabel>()->italic = true;
  UIButton& back = build::Button(s, root, "BackButton.History", {{0.0f, 1.0f}, {40, -118}, {160, 80}},
                                 rig.content->texts.Get("menu.back"), colors::kViolet);
  auto& backButton = back.gameObject().AddComponent<BackButtonBehaviour>();
  backButton.menumanager = rig.menu;
  backButton.indexState = IndexState::atHistoryMenu;

  RunHistory& history = root.AddComponent<RunHistory>();
  history.words = WordsOf(b);
  history.wonColor = colors::kPerfect;
  history.lostColor = colors::kLate;
  // The table comes before the notice because later siblings are drawn over earlier ones.
  BuildTable(b, root, history);
  BuildPaging(b, root, history);
  BuildEmptyAndNotice(b, root, history);

  Engine* engine = &s.engine();
  history.ListRuns = [engine] { return ListStoredRuns(engine->prefs()); };
  // One re-run engine for the scene, made the first time a page is shown.
  auto sim = std::make_shared<std::unique_ptr<analysis::RaceSimulator>>();
  // The lambda shares ownership of the holder, so copies of it use one simulator. Capturing the
  // unique_ptr directly would make the lambda impossible to copy.
  history.MeasureRun = [engine, sim](int64_t id) {
    if (!*sim) *sim = std::make_unique<analysis::RaceSimulator>();
    return MeasureStoredRun(engine->prefs(), id, **sim);
  };
  // An empty string means the scene change was requested; other results are the reason it wasn't.
  // If run 7 fails without an error text, the result is "run 7 has no replay".
  history.WatchRun = [engine](int64_t id) -> std::string {
    const analysis::ReplayLaunch launch = analysis::PrepareReplay(*engine, id);
    if (!launch.ok) return launch.error.empty() ? "run " + std::to_string(id) + " has no replay" : launch.error;
    // Checked before the scene change, so a launch without a scene name leaves the player on this
    // screen with a message.
    if (launch.scene.empty()) return "run " + std::to_string(id) + " names no race scene";
    ChangeScene(*engine, launch.scene);
    return {};
  };
  // Built hidden, so it has to be activated before it shows.
  root.SetActive(false);
}

}  // namespace zr

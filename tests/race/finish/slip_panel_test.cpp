// The time slip on the race summary and in the report line, from whole headless races driven by
// the autoplay driver through the real race scene.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <optional>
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
#include "race/analysis/race_recorder.h"
#include "race/analysis/time_slip.h"
#include "race/analysis/why.h"
#include "platform/ui/ui_rect.h"
#include "race/finish/slip_panel.h"
#include "scenes/race/slip_texts.h"
#include "support/harness.h"

namespace zr {
namespace {

using namespace analysis;

// Drives complete races without a display and compares the time slip on the summary and in the
// JSON report with the recorder's own data. A Race sets preferences, launches a street race with a
// fixed seed and adds an Autoplay driver that plays in a chosen style. ToSummary and ToGarage then
// run frames until that stage is reached, and the report exists once the garage is. Static state
// outlives a harness, so it is reset before a new Race is built.
std::string Fixed(double v, const char* pattern = "%.3f") {
  char buf[32];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

// The constructor follows an order: preferences first, then the launch, then the nitrous stage, so
// that this value has the last word over the launch, and finally the load. It uses EXPECT because
// a fatal assertion of GoogleTest needs a void function and cannot stand in a constructor.
struct Race {
  test::Harness h;
  Autoplay* driver = nullptr;
  explicit Race(uint64_t seed, DriveStyle style, bool win, const char* units = nullptr, int nitrous = 0) : h(seed) {
    h.prefs().SetInt(keys::isTutorial, 1);
    if (units) h.prefs().SetString(keys::Units, units);
    RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", win);
    EXPECT_TRUE(launch.ok) << launch.error;
    MissionManager::NitroStage = nitrous;
    // The persistent scene survives scene changes, so the same driver goes from the race to the
    // garage and keeps its reports.
    h.engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) {
      driver = &g.AddComponent<Autoplay>();
      driver->style = style;
    });
    h.Load(launch.scene);
  }
  bool ToSummary() {
    // The panel is hidden during the race, so its mere existence does not mean that the summary is
    // open.
    return h.RunUntil([&] { return h.FindNamed("GameStats") && h.Object("GameStats").activeInHierarchy(); }, 90,
                      "the summary");
  }
  bool ToGarage() { return h.RunUntil([&] { return !driver->reports().empty(); }, 60, "the garage"); }
};

struct ReportCase {
  DriveStyle style;
  bool win;
  const char* name;
};
// Lets GoogleTest print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& o, const ReportCase& c) { return o << c.name; }

class ReportLine : public ::testing::TestWithParam<ReportCase> {};
INSTANTIATE_TEST_SUITE_P(Races, ReportLine,
                         ::testing::Values(ReportCase{DriveStyle::Perfect, true, "perfect_win"},
                                           ReportCase{DriveStyle::Late, false, "late_loss"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ReportLine, CarriesTheSlipAndTheWhyAndRepeatsWithTheSeed) {
  const ReportCase& c = GetParam();
  std::string lines[2];
  RaceReport report;
  for (std::string& line : lines) {
    // Both runs must start from equal state, or a leftover from the first race could change the
    // second and the lines would differ for a reason other than the seed.
    test::Harness::ResetProcessState();
    Race race(7, c.style, c.win);
    ASSERT_TRUE(race.ToGarage());
    // Copied, because the driver that owns the reports goes away with the race at the end of the
    // loop body.
    report = race.driver->reports().back();
    line = report.ToJson();
  }
  EXPECT_EQ(lines[0], lines[1]);
  ASSERT_TRUE(report.slip);
  // The ordered type keeps keys as written; the plain json type sorts them by name and would make
  // the check of their order pointless.
  const auto j = nlohmann::ordered_json::parse(lines[0]);
  // The fields before stay first, in their order; the slip, the why and the replay flag come last.
  auto key = j.begin();
  for (const char* k : {"raceType", "won", "raceTime"}) EXPECT_EQ((key++).key(), k);
  auto last = j.end();
  EXPECT_EQ((--last).key(), "replay");
  EXPECT_EQ((--last).key(), "why");
  EXPECT_EQ((--last).key(), "slip");

  const auto& p = j["slip"]["player"];
  // Both sides are rounded to the same number of digits, so rounding in the JSON does not count as
  // a difference.
  EXPECT_EQ(Fixed(p["t60ft"].get<double>()), Fixed(*report.slip->player.t60));
  EXPECT_EQ(Fixed(p["t1320ft"].get<double>()), Fixed(*report.slip->player.t1320));
  EXPECT_EQ(Fixed(p["mph1320ft"].get<double>(), "%.2f"), Fixed(units::MpsToMph(*report.slip->player.mps1320), "%.2f"));
  EXPECT_EQ(p["launch"], c.style == DriveStyle::Perfect ? "perfect" : "late");
  const double margin = j["slip"]["margin"]["seconds"].get<double>();
  // The margin is seen from the player's side: positive in seconds and metres after a win,
  // negative after a loss.
  EXPECT_EQ(margin > 0, c.win);
  EXPECT_EQ(j["slip"]["margin"]["metres"].get<double>() > 0, c.win);
  EXPECT_GT(j["slip"]["rival"]["finish"].get<double>(), 0.0);

  const auto& why = j["why"];
  ASSERT_EQ(why.size(), report.why.lines.size());
  ASSERT_GE(why.size(), 2u);
  EXPECT_EQ(why[0]["decision"], "launch");
  EXPECT_EQ(why[1]["decision"], "shift 1");
  for (const auto& w : why) {
    if (c.style == DriveStyle::Perfect) {
      EXPECT_EQ(w["judgement"], "perfect");
      EXPECT_EQ(w["cost"].get<double>(), 0.0);
    } else if (w["decision"] != "launch") {
      EXPECT_EQ(w["judgement"], "late");
      EXPECT_GT(w["cost"].get<double>(), 0.0) << w.dump();  // time lost, in seconds
    }
  }
}

struct UnitsCase {
  const char* units;  // nullptr: never set
  const char* caption60;
  double (*speed)(double);
  DriveStyle style;
  int nitrous;  // the car's nitrous stage
};

TEST(SummarySlip, ShowsTheMeasuredFiguresInThePlayersUnitsAndTheWhyBehindItsTab) {
  const UnitsCase cases[] = {{nullptr, "60 ft", units::MpsToMph, DriveStyle::Late, 0},
                             {"metric", "18 m", units::MpsToKmh, DriveStyle::Good, 2}};
  // Never set, the units are the locale's.
  const char* was = std::getenv("LC_ALL");
  // Copied at once, because setenv may invalidate the text that getenv points to. Afterwards the
  // pointer serves just to tell whether the variable was set.
  const std::string saved = was ? was : "";
  setenv("LC_ALL", "en_US.UTF-8", 1);
  for (const UnitsCase& u : cases) {
    SCOPED_TRACE(u.units ? u.units : "default");
    test::Harness::ResetProcessState();
    Race race(7, u.style, false, u.units, u.nitrous);
    ASSERT_TRUE(race.ToSummary());
    test::Harness& h = race.h;
    SlipPanel& panel = h.Get<SlipPanel>("GameStats");
    ASSERT_TRUE(panel.measured());
    // The figures are the recorder's own motion, measured on the strip.
    const auto* rec = h.engine().FindObjectOfType<RaceRecorder>();
    ASSERT_NE(rec, nullptr);
    const TimeSlip& slip = panel.slip();
    ASSERT_TRUE(slip.player.t60 && slip.player.finish && slip.rival.finish && slip.marginSeconds);
    // Compared without a tolerance: both values come from the same function on the same recorded
    // trace. 60 ft are 18.288 m, which is why the metric caption says 18 m.
    EXPECT_EQ(slip.player.t60, TimeAt(rec->trace().player, units::FeetToMetres(60)));
    EXPECT_LT(*slip.marginSeconds, 0.0);

    EXPECT_FALSE(h.Object("GameStats/TimeSlip").activeSelf());
    // The tab works as a switch: the slip starts hidden, this click opens it and the one further
    // down closes it.
    ASSERT_TRUE(h.Click("GameStats/SlipTab"));
    ASSERT_TRUE(h.Object("GameStats/TimeSlip").activeInHierarchy());
    // The rows are addressed by number: 1 is the 60 ft time, 7 the speed at 1320 ft and 8 the
    // finish time.
    EXPECT_EQ(h.Text("GameStats/TimeSlip/Caption_1"), u.caption60);
    EXPECT_EQ(h.Text("GameStats/TimeSlip/Player_1"), Fixed(*slip.player.t60));
    EXPECT_EQ(h.Text("GameStats/TimeSlip/Rival_8"), Fixed(*slip.rival.finish));
    EXPECT_EQ(h.Text("GameStats/TimeSlip/Player_7"), Fixed(u.speed(*slip.player.mps1320), "%.1f"));
    // Uses the same game texts as the scene, so the check follows a change of wording and still
    // fails if the panel picks another line.
    const WhyTexts words = racescene::WhyTextsOf(GameContent::Shared().texts);
    EXPECT_EQ(h.Text("GameStats/TimeSlip/Why_0"), Headline(panel.why(), words));
    EXPECT_EQ(h.Text("GameStats/TimeSlip/Why_1"), Sentence(panel.why().lines[0], words));
    // The chart: a dot for each car along the strip, a mark for each shift.
    int marks = 0;
    // The panel holds mark objects that may be unused in a race, so the active ones are counted,
    // with true adding 1.
    for (UIRect* m : panel.marks) marks += m->gameObject().activeSelf();
    EXPECT_EQ(marks, static_cast<int>(rec->script().shifts.size()));
    EXPECT_TRUE(panel.playerPoints.front()->gameObject().activeSelf());
    EXPECT_TRUE(panel.rivalPoints[SlipPanel::kPoints / 2]->gameObject().activeSelf());
    // The burn is shaded from where the nitrous first pushed, only when it was fired.
    const auto& p = rec->trace().player;
    // The first sample with nitrous on gives the place where the shading must begin; without a
    // nitrous stage none may be found.
    const auto burn = std::find_if(p.begin(), p.end(), [](const CarSample& s) { return s.nitrous; });
    EXPECT_EQ(burn != p.end(), u.nitrous > 0);
    ASSERT_EQ(panel.nitrous->gameObject().activeSelf(), burn != p.end());
    if (burn != p.end()) {
      // The position is that of the middle of the shaded box, so half the width is taken off to
      // get its left edge.
      const float left = panel.nitrous->anchoredPosition.x - panel.nitrous->sizeDelta.x * 0.5f;
      // The plot reaches 6 % past the finish. For example, with a finish at 400 m its full width
      // stands for 424 m, and a burn starting at 106 m begins a quarter of the way across.
      const double far = rec->setup().player.finishDistance * 1.06;
      EXPECT_NEAR(left, burn->distance / far * panel.plot->sizeDelta.x, 0.01);
    }

    // Back to the results: the driver leaves the summary by its usual button.
    ASSERT_TRUE(h.Click("GameStats/SlipTab"));
    EXPECT_FALSE(h.Object("GameStats/TimeSlip").activeSelf());
    ASSERT_TRUE(race.ToGarage());
    ASSERT_TRUE(race.driver->reports().back().slip);
  }
  // Puts the locale back for later tests in the process; a variable that was not set before is
  // removed again and not left empty.
  if (was)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace zr

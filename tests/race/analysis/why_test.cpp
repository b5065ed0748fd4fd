// The time slip and the "why" figures, from real headless races watched by the recorder and
// re-run by the simulator.
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "content/game_content.h"
#include "menus/race_launch.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "profile/mission_manager.h"
#include "race/analysis/race_recorder.h"
#include "race/analysis/race_simulator.h"
#include "race/analysis/time_slip.h"
#include "race/analysis/why.h"
#include "scenes/race/slip_texts.h"
#include "support/harness.h"

namespace zr {
namespace {

using namespace analysis;

// The words as the game shows them.
const WhyTexts& Words() {
  static const WhyTexts words = racescene::WhyTextsOf(GameContent::Shared().texts);
  return words;
}

// The setup and the script are what a re-run takes in, and the trace is the outcome it is held
// against.
struct Recorded {
  RaceSetup setup;
  DecisionScript script;
  RunTrace trace;
};

struct Case {
  DriveStyle style;
  int nitrous;  // the car's nitrous stage
  bool win;     // the race's win draw
  const char* name;
};
std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.name; }

// One street race per case, watched from its signal to both finishes.
const Recorded& RaceOf(const Case& c) {
  // One race per case name is kept for the whole process, and map references survive later
  // insertions. The expectations below therefore run on the first call for a name.
  static std::map<std::string, Recorded> races;
  if (auto it = races.find(c.name); it != races.end()) return it->second;
  test::Harness h(7);
  h.prefs().SetInt("isTutorial", 1);
  RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", c.win);
  EXPECT_TRUE(launch.ok) << launch.error;
  MissionManager::NitroStage = c.nitrous;
  h.engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) { g.AddComponent<Autoplay>().style = c.style; });
  h.Load(launch.scene);
  // The race scene's own recorder.
  RaceRecorder* rec = h.engine().FindObjectOfType<RaceRecorder>();
  EXPECT_NE(rec, nullptr);
  // EXPECT does not stop the function and ASSERT cannot be used where a value is returned, so the
  // process ends here rather than go on to use a null recorder.
  if (!rec) std::abort();
  EXPECT_TRUE(h.RunUntil(
      [&] {
        const RunTrace& t = rec->trace();
        return !t.player.empty() && t.player.back().braking && t.rival.back().braking;
      },
      90, "both cars past the finish"));
  // Setup, script and trace are copied out, because the recorder goes when the local harness does.
  return races[c.name] = {rec->setup(), rec->script(), rec->trace()};
}

struct Styles : ::testing::TestWithParam<Case> {};
INSTANTIATE_TEST_SUITE_P(Drivers, Styles,
                         ::testing::Values(Case{DriveStyle::Perfect, 0, true, "perfect"},
                                           Case{DriveStyle::Good, 2, true, "good_with_nitrous"},
                                           Case{DriveStyle::Late, 0, false, "late_set_to_lose"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The simulator is given the recorded setup and decisions and must land on the same floats, with
// no tolerance. The why figures rest on this: a cost is a difference between re-runs.
TEST_P(Styles, ReRunStepsExactlyAsTheRaceDid) {
  const Recorded& race = RaceOf(GetParam());
  ASSERT_GT(race.trace.player.size(), 100u);
  RaceSimulator sim;
  const RunTrace& again = sim.Run(race.setup, race.script);
  for (auto lane : {&RunTrace::player, &RunTrace::rival}) {
    const auto& want = race.trace.*lane;
    const auto& got = again.*lane;
    // The race's trace was copied as soon as both cars were braking, while a re-run may go on
    // longer. The steps they share are the ones compared.
    ASSERT_GE(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(lane == &RunTrace::player ? "player" : "rival");
      ASSERT_EQ(got[i].t, want[i].t) << "step " << i;
      ASSERT_EQ(got[i].distance, want[i].distance) << "step " << i;
      ASSERT_EQ(got[i].gear, want[i].gear) << "step " << i;
      ASSERT_EQ(got[i].nitrous, want[i].nitrous) << "step " << i;
      // The step the finish stopped the car on is the race's.
      ASSERT_EQ(got[i].braking, want[i].braking) << "step " << i;
    }
  }
  EXPECT_EQ(TimeAt(again.player, race.setup.player.finishDistance),
            TimeAt(race.trace.player, race.setup.player.finishDistance));
}

TEST_P(Styles, BeamTimesInterpolateTheStepsThatStraddleThem) {
  const Recorded& race = RaceOf(GetParam());
  const TimeSlip slip = MeasureSlip(race.setup, race.script, race.trace);
  const auto& s = race.trace.player;
  // Beams are given in feet, as on a drag strip, while the trace is in metres, hence the
  // conversion in the loop.
  const std::pair<double, std::optional<double>> beams[] = {
      {60, slip.player.t60}, {330, slip.player.t330}, {660, slip.player.t660}, {1000, slip.player.t1000},
      {1320, slip.player.t1320}};
  for (const auto& [feet, t] : beams) {
    ASSERT_TRUE(t) << feet << " ft";
    const double m = units::FeetToMetres(feet);
    // Starts at 1 so that s[i - 1] exists. The search ends because the beam's time was asserted
    // above, so the car did reach it.
    size_t i = 1;
    while (s[i].distance < m) ++i;
    ASSERT_LT(s[i - 1].distance, m);
    EXPECT_GE(*t, s[i - 1].t);
    EXPECT_LE(*t, s[i].t);
    // How far between the two steps the beam lies. The 60 ft beam is at 18.288 m: with steps at
    // 18.0 m and 18.6 m the share is 0.48, so steps 0.02 s apart put the crossing 0.0096 s after
    // the first.
    const double share = (m - s[i - 1].distance) / (s[i].distance - s[i - 1].distance);
    EXPECT_NEAR(*t, s[i - 1].t + share * (s[i].t - s[i - 1].t), 1e-9) << feet << " ft";
  }
  // The speed at 1320 ft is an average over the last 66 ft, from 1254 ft to the beam. Those
  // 20.1168 m covered in 0.4 s would give about 50.3 m/s.
  const double trapOpen = *TimeAt(s, units::FeetToMetres(1320 - 66));
  EXPECT_NEAR(*slip.player.mps1320, units::FeetToMetres(66) / (*slip.player.t1320 - trapOpen), 1e-9);
  ASSERT_TRUE(slip.player.finish && slip.rival.finish && slip.marginSeconds && slip.marginMetres);
  // The margin is the rival's time minus the player's, so it is positive when the player wins:
  // 10.4 s against 10.0 s gives 0.4 s. The margin in metres must carry the same sign.
  EXPECT_EQ(*slip.marginSeconds > 0, GetParam().win);
  EXPECT_EQ(*slip.marginSeconds > 0, *slip.marginMetres > 0);
  EXPECT_NEAR(*slip.marginSeconds, *slip.rival.finish - *slip.player.finish, 1e-12);
}

TEST_P(Styles, PerfectDecisionsCostNothingAndTheRestAreMeasured) {
  const Recorded& race = RaceOf(GetParam());
  RaceSimulator sim;
  const WhyReport why = ExplainRace(sim, race.setup, race.script);
  ASSERT_TRUE(why.finish);
  const bool nitrous = GetParam().nitrous > 0;
  // The bool adds 1 when the car has nitrous, fired or not: four shifts with nitrous make 4 + 1 +
  // 1 = 6 lines.
  EXPECT_EQ(why.lines.size(), race.script.shifts.size() + 1 + nitrous);  // launch, shifts, nitrous
  for (const WhyLine& l : why.lines) {
    ASSERT_TRUE(l.cost) << Sentence(l, Words());
    if (GetParam().style == DriveStyle::Perfect) {
      EXPECT_EQ(l.judgement, Judgement::Perfect) << Sentence(l, Words());
    }
    if (l.judgement == Judgement::Perfect) {
      // Exactly zero, not nearly: a decision judged perfect must not pick up a small cost from
      // rounding in a re-run.
      EXPECT_EQ(*l.cost, 0.0) << Sentence(l, Words());
    }
  }
  // The same decisions re-run give the same finish: a counterfactual changes only its decision.
  EXPECT_EQ(TimeAt(sim.Run(race.setup, race.script).player, race.setup.player.finishDistance), why.finish);
  EXPECT_EQ(why.rivalSetToWin, !GetParam().win);
  if (GetParam().style == DriveStyle::Late) {
    // Late shifts are never better than perfect ones here.
    for (const WhyLine& l : why.lines) {
      if (l.kind == DecisionKind::Shift) {
        EXPECT_GT(*l.cost, 0.0) << Sentence(l, Words());
      }
    }
  }
}

TEST(RaceSimulator, ReRunsInsideTheGameLeaveItsClocksAlone) {
  // Fetched before the harness below is made, since a first call builds a harness of its own,
  // which would disturb the clocks under test.
  const Recorded& race = RaceOf({DriveStyle::Perfect, 0, true, "perfect"});
  test::Harness h(7);
  // A fixed date and a few frames give the clocks known, moved-on values, so a re-run that reset
  // or advanced them would show.
  h.SetNow(2026, 5, 1);
  h.RunFrames(3);
  const DateTime before = WallClock::Shared().Now();
  RaceSimulator sim;
  sim.Run(race.setup, race.script);
  EXPECT_EQ(WallClock::Shared().Now(), before);
  ASSERT_TRUE(Log::Clock());
  // The log's clock must still read this engine's time. A simulator that left a clock of its own
  // installed would give another figure.
  EXPECT_EQ(Log::Clock()(), h.time().time);
}

TEST(WhyWords, SentencesReadAsThePlayerSeesThem) {
  // A line holds the kind, the shift's number (0 for launch and nitrous), the judgement, the
  // seconds off and the cost. A negative cost is time gained, so -0.02 reads "won 0.02 s".
  struct Case {
    WhyLine line;
    const char* text;
  } cases[] = {
      {{DecisionKind::Shift, 3, Judgement::Late, 0.21, 0.34}, "Your 3rd shift was late by 0.21 s and cost 0.34 s"},
      {{DecisionKind::Shift, 1, Judgement::Early, 0.05, -0.02}, "Your 1st shift was early by 0.05 s and won 0.02 s"},
      {{DecisionKind::Launch, 0, Judgement::Perfect, 0.0, 0.0}, "Your launch was perfect"},
      {{DecisionKind::Nitrous, 0, Judgement::None, 0.0, 0.4}, "Your nitrous was never fired and cost 0.40 s"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sentence(c.line, Words()), c.text);
  WhyReport why;
  // The cheaper line is put first, so a headline that simply took the first line would fail: the
  // one costing 0.34 s must be chosen over the one that won 0.02 s.
  why.lines = {cases[1].line, cases[0].line};
  why.rivalSetToWin = true;
  EXPECT_EQ(Headline(why, Words()), "Your 3rd shift was late by 0.21 s and cost 0.34 s; the rival was set up to win this one");
}

}  // namespace
}  // namespace zr

// The race clock's text and what it stores when it stops.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/ui_label.h"
#include "profile/mission_manager.h"
#include "race/finish/race_timer.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Checks how the race clock turns seconds into text, how it counts game time and what it stores
// when it stops. The static FormatTime is tested alone; the rest runs a RaceTimer in a small scene
// with a label linked to it. StartTimer begins the count, frames advance it, and StopTimer writes
// the result to preferences and MissionManager. What is written depends on the race type, the
// result and the selected season, so these are set before the stop.
TEST(RaceTimerText, MinutesSecondsAndTenthsPaddedToTwoDigits) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut and not rounded: 12.34 s has 3 full tenths and gives 03, and 59.99 s stays
  // at 59:09 instead of turning into a minute. Minutes have no upper limit, so 6001.7 s, which is
  // 100 minutes and 1.7 s, takes three digits. Negative input reads as zero.
  const Case cases[] = {
      {0.0f, "00:00:00"},  {12.34f, "00:12:03"},  {59.99f, "00:59:09"},     {60.0f, "01:00:00"},
      {61.5f, "01:01:05"}, {600.25f, "10:00:02"}, {6001.7f, "100:01:07"},  {-1.0f, "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(RaceTimer::FormatTime(c.seconds), c.text) << c.seconds;
}

struct TimerRig {
  RaceTimer* timer = nullptr;
  UILabel* label = nullptr;
};

// The rig is filled during Load and copied out afterwards; the pointers stay good as long as the
// harness keeps the scene.
TimerRig BuildTimer(test::Harness& h) {
  TimerRig rig;
  h.engine().RegisterScene("Race", [&rig](Scene& s) {
    GameObject& o = s.CreateObject("Timer");
    rig.timer = &o.AddComponent<RaceTimer>();
    rig.label = &s.CreateObject("TimerLabel").AddComponent<UILabel>();
    rig.timer->myTimerLabel = rig.label;
  });
  h.Load("Race");
  return rig;
}

TEST(RaceTimerRun, CountsGameTimeFromTheStartSignalAndShowsIt) {
  test::Harness h;
  TimerRig rig = BuildTimer(h);
  h.RunFor(0.5);
  EXPECT_EQ(rig.label->text(), "");  // not started
  rig.timer->gameObject().SendMessage("StartTimer");
  EXPECT_TRUE(rig.timer->start);
  // Taken after the start signal. Three frames give the same text three times, and the revision
  // may rise by one, so the label is written when the text changes and not per frame.
  const uint64_t revision = rig.label->textRevision();
  h.RunFrames(3);  // 0.05 s: still 00:00:00, set once
  EXPECT_EQ(rig.label->text(), "00:00:00");
  EXPECT_EQ(rig.label->textRevision(), revision + 1);
  h.RunFor(12.3);
  // 3 frames are 0.05 s, plus 12.3 s; the tolerance of 0.02 s allows about one frame either way.
  EXPECT_NEAR(rig.timer->timecount, 12.35f, 0.02f);
  EXPECT_EQ(rig.timer->TimeMiliSec, static_cast<int>(rig.timer->timecount * 1000.0f));
  EXPECT_EQ(rig.timer->timeCounter, RaceTimer::FormatTime(rig.timer->timecount));
  EXPECT_EQ(rig.label->text(), rig.timer->timeCounter);
  // Frozen time: the text stays and the label is not touched again.
  h.time().timeScale = 0.0f;
  // The timer still runs while time is frozen, but with an unchanged text it has no reason to
  // write.
  const uint64_t frozen = rig.label->textRevision();
  h.RunFrames(30);
  EXPECT_EQ(rig.label->textRevision(), frozen);
}

class RaceTimerStop : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = BuildTimer(h);
    MissionManager::RaceType = "StreetRace";
    MissionManager::PlayerCarName = "Vexa GT";
    MissionManager::SelectedSeason = 2;
  }
  // Runs the clock for about `seconds` and stops it.
  void Race(double seconds, bool won) {
    // Set before StopTimer, which decides by it whether a best time may be stored. The same timer
    // is used for several runs in one test, so StartTimer has to begin again from zero.
    MissionManager::isRaceWon = won;
    rig.timer->StartTimer();
    h.RunFor(seconds);
    rig.timer->StopTimer();
  }
  test::Harness h;
  TimerRig rig;
};

TEST_F(RaceTimerStop, BestTimeRules) {
  struct Case {
    const char* what;
    bool storedBefore;
    int storedMs;
    bool won;
    bool expectStored;
    bool expectBestFlag;
  };
  // A run of 10.05 s is about 10050 ms, which beats a stored 20000 but not 5000. A first win is
  // stored without raising the best-time flag, since there was nothing to beat, and a stored 0 is
  // treated the same way. A loss stores no best time however fast it was.
  const Case cases[] = {
      {"first win of the season", false, 0, true, true, false},
      {"stored zero counts as none", true, 0, true, true, false},
      {"faster win", true, 20000, true, true, true},
      {"slower win", true, 5000, true, false, false},
      {"lost, though faster", true, 20000, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.prefs().DeleteAll();
    MissionManager::isBestTime = false;
    if (c.storedBefore) {
      h.prefs().SetInt("Season_2_Besttime", c.storedMs);
      h.prefs().SetString("Season_2_BesttimeString", "old");
    }
    // The extra 0.05 s keeps the run away from the edge of a tenth, so a frame more or less still
    // reads 00:10:00.
    Race(10.05, c.won);
    const std::string shown = rig.timer->timeCounter;
    EXPECT_EQ(shown, "00:10:00");
    EXPECT_EQ(h.prefs().GetString("Car+Vexa GT_LastRunTime"), shown);
    ASSERT_TRUE(MissionManager::RaceTime.has_value());
    EXPECT_EQ(*MissionManager::RaceTime, shown);
    EXPECT_EQ(MissionManager::isBestTime, c.expectBestFlag);
    if (c.expectStored) {
      EXPECT_EQ(h.prefs().GetInt("Season_2_Besttime"), rig.timer->TimeMiliSec);
      EXPECT_EQ(h.prefs().GetString("Season_2_BesttimeString"), shown);
    } else {
      // Without a new best the old entry must stay as it was, and a missing one must not be
      // created.
      EXPECT_EQ(h.prefs().HasKey("Season_2_Besttime"), c.storedBefore);
      EXPECT_EQ(h.prefs().GetInt("Season_2_Besttime"), c.storedMs);
    }
    // Other seasons are never touched.
    EXPECT_FALSE(h.prefs().HasKey("Season_1_Besttime"));
  }
}

TEST_F(RaceTimerStop, KeepsTheTimeOfTheLastFrameBeforeTheStop) {
  rig.timer->StartTimer();
  h.RunFor(5.0);
  const std::string last = rig.timer->timeCounter;
  const int ms = rig.timer->TimeMiliSec;
  MissionManager::isRaceWon = true;
  // No frame passes between reading the values and stopping, so the stop has to keep exactly what
  // was last shown and add no time of its own.
  rig.timer->StopTimer();
  EXPECT_FALSE(rig.timer->start);
  h.RunFor(2.0);
  EXPECT_EQ(rig.timer->timeCounter, last);
  EXPECT_EQ(h.prefs().GetInt("Season_2_Besttime"), ms);
}

TEST_F(RaceTimerStop, TutorialRaceStoresNoTimeKeys) {
  MissionManager::RaceType = "FirstRun";
  Race(8.0, true);
  EXPECT_FALSE(h.prefs().HasKey("Car+Vexa GT_LastRunTime"));
  EXPECT_FALSE(h.prefs().HasKey("Season_2_Besttime"));
  EXPECT_FALSE(h.prefs().HasKey("Season_2_BesttimeString"));
  EXPECT_FALSE(MissionManager::isBestTime);
  // The time is still handed on in memory for the current race; just the saved keys are left out.
  ASSERT_TRUE(MissionManager::RaceTime.has_value());
  EXPECT_EQ(*MissionManager::RaceTime, rig.timer->timeCounter);
}

}  // namespace
}  // namespace zr::test

// The summary's counters: the rolling text of GetTime and the count-up of GetPrice.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_label.h"
#include "profile/mission_manager.h"
#include "race/finish/get_price.h"
#include "race/finish/get_time.h"
#include "race/finish/summary.h"
#include "support/harness.h"

namespace zr::test {
namespace {

using R = MissionManager;

// Runs two label counters in small one-object scenes and checks what they show, when they settle
// and what they play. The expected figures come from the static fields of MissionManager, which
// SetRecord fills before a scene loads. Builders create the scene, load it and hand back pointers
// into it, so the harness has to outlive the rig. GetTime runs by itself once loaded, while
// GetPrice waits for the messages WaitPrize and PrizeSound. The numbers agree with each other: 40
// vinyl + 650 race + 3 shifts at 15 + 30 for the start = 765 overall.
void SetRecord() {
  R::VinylReward = 40;
  R::RaceReward = 650;
  R::perfectShifts = 3;
  R::isPerfectStart = true;
  R::OverallScore = 765;
  R::GoldReward = 2;
  R::RaceTime = "00:11:04";
}

struct TimeRig {
  GetTime* counter = nullptr;
  UILabel* label = nullptr;
  AudioSource* audio = nullptr;
};

// The pointers are filled while the scene is loading, because the registered function runs then
// and not at registration. The clip holds 5 s of silence (8000 x 5 samples at 8000 Hz), far longer
// than the 1 s delay, so a sound that stops early was stopped by the counter and did not run out.
TimeRig BuildTime(test::Harness& h, LabelTypes type, Summary* summary = nullptr) {
  TimeRig rig;
  h.engine().RegisterScene("Panel", [&](Scene& s) {
    GameObject& o = s.CreateObject("Counter");
    rig.label = &o.AddComponent<UILabel>();
    rig.audio = &o.AddComponent<AudioSource>();
    rig.audio->clip = AudioClip::FromSamples("roll", 8000, 1, std::vector<float>(8000 * 5, 0.0f));
    rig.counter = &o.AddComponent<GetTime>();
    rig.counter->labeltypes = type;
    rig.counter->myDelay = 1.0f;
    rig.counter->myLoaclVal = {"111", "222", "333", "444"};
    rig.counter->summary = summary;
  });
  h.Load("Panel");
  return rig;
}

TEST(GetTimeCounter, FinalTextByLabelType) {
  struct Case {
    LabelTypes type;
    bool perfectStart;
    const char* text;
  };
  // Shifts and start are stored as a count and a flag, so their texts are worked out: 3 perfect
  // shifts give 45, a perfect start gives 30 and a missed one gives 0 instead of an empty label.
  // The time is passed on as text.
  const Case cases[] = {
      {LabelTypes::Vinyl, true, "40"},          {LabelTypes::RaceReward, true, "650"},
      {LabelTypes::PerfectShift, true, "45"},   {LabelTypes::PerfectStart, true, "30"},
      {LabelTypes::PerfectStart, false, "0"},   {LabelTypes::OverAll, true, "765"},
      {LabelTypes::TimeDuraction, true, "00:11:04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::Harness h;
    SetRecord();
    R::isPerfectStart = c.perfectStart;
    TimeRig rig = BuildTime(h, c.type);
    // One frame is enough for the final text to be in myVal, but the label may show it no sooner
    // than the delay of 1 s is over, hence the further 1.1 s before the label is read.
    h.RunFrames(1);
    EXPECT_EQ(rig.counter->myVal, c.text);
    h.RunFor(1.1);
    EXPECT_TRUE(rig.counter->ChangeNow);
    EXPECT_EQ(rig.label->text(), c.text);
  }
}

TEST(GetTimeCounter, RollsThroughItsTextsUntilTheDelayIsOver) {
  test::Harness h;
  SetRecord();
  TimeRig rig = BuildTime(h, LabelTypes::RaceReward);
  std::set<std::string> seen;
  for (int frame = 0; frame < 50; ++frame) {  // 0.83 s
    h.RunFrames(1);
    seen.insert(rig.label->text());
    EXPECT_FALSE(rig.counter->ChangeNow);
  }
  // A set keeps distinct texts, so this proves that the label changes and does not sit on one
  // entry. Three of the four are enough, which leaves the order and pace of the roll open.
  EXPECT_GE(seen.size(), 3u);
  for (const std::string& t : seen) EXPECT_TRUE(t == "111" || t == "222" || t == "333" || t == "444") << t;
  h.RunFor(0.3);
  EXPECT_EQ(rig.label->text(), "650");
  // A second more shows that the roll does not start again after the final text.
  h.RunFor(1.0);
  EXPECT_EQ(rig.label->text(), "650");
}

TEST(GetTimeCounter, OverallPlaysItsSoundWhileRolling) {
  test::Harness h;
  SetRecord();
  TimeRig rig = BuildTime(h, LabelTypes::OverAll);
  h.RunFrames(2);
  EXPECT_TRUE(rig.audio->isPlaying());
  // About 1.23 s have passed by now: past the delay, but well inside the 5 s clip.
  h.RunFor(1.2);
  EXPECT_FALSE(rig.audio->isPlaying());
}

TEST(GetTimeCounter, GoldShowsWhatTheSummaryWillPay) {
  test::Harness h;
  Summary* summary = nullptr;
  h.engine().RegisterScene("Panel", [&](Scene& s) {
    GameObject& panel = s.CreateObject("GameStats");
    // The counter takes its amount from the Summary on the parent panel, so both have to be in the
    // scene and linked before it loads.
    summary = &panel.AddComponent<Summary>();
    GameObject& o = s.CreateObject("GoldCounter", &panel);
    o.AddComponent<UILabel>();
    GetTime& counter = o.AddComponent<GetTime>();
    counter.labeltypes = LabelTypes::Gold;
    counter.summary = summary;
  });
  R::isRaceWon = true;
  R::isBestTime = true;
  R::isGoldReward = true;
  h.Load("Panel");
  // myDelay is left at its default here, and that delay has to be over within this half second.
  h.RunFor(0.5);
  EXPECT_EQ(h.Text("GoldCounter"), "4");
  EXPECT_EQ(h.prefs().GetInt("Gold"), 0);  // paid at continue, with the rest of the race
}

struct PriceRig {
  GetPrice* counter = nullptr;
  UILabel* label = nullptr;
};

// The tick is 0.1 s long (800 samples at 8000 Hz); the sound test below relies on that length.
PriceRig BuildPrice(test::Harness& h, ScoreType type, float delay = 0.5f) {
  PriceRig rig;
  h.engine().RegisterScene("Panel", [&](Scene& s) {
    GameObject& o = s.CreateObject("Counter");
    rig.label = &o.AddComponent<UILabel>("0");
    o.AddComponent<AudioSource>();
    rig.counter = &o.AddComponent<GetPrice>();
    rig.counter->ScoreType = type;
    rig.counter->mydelay = delay;
    rig.counter->clip = AudioClip::FromSamples("tick", 8000, 1, std::vector<float>(800, 0.0f));
  });
  h.Load("Panel");
  return rig;
}

TEST(GetPriceCounter, TargetByScoreTypeAndResult) {
  struct Case {
    ScoreType type;
    bool won;
    bool perfectStart;
    int target;
  };
  // Vinyl, race and gold rewards need a win and drop to 0 after a loss. Shifts, start and the
  // overall score are kept whatever the result, so 765 stands for a lost race too.
  const Case cases[] = {
      {ScoreType::Vinyl, true, true, 40},        {ScoreType::Vinyl, false, true, 0},
      {ScoreType::RaceReward, true, true, 650},  {ScoreType::RaceReward, false, true, 0},
      {ScoreType::PerfectShift, false, true, 45}, {ScoreType::PerfectStart, false, true, 30},
      {ScoreType::PerfectStart, true, false, 0}, {ScoreType::GoldReward, true, true, 2},
      {ScoreType::GoldReward, false, true, 0},   {ScoreType::OverAll, false, true, 765},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.won ? " won" : " lost"));
    test::Harness h;
    SetRecord();
    R::isRaceWon = c.won;
    R::isPerfectStart = c.perfectStart;
    PriceRig rig = BuildPrice(h, c.type);
    // The target can be read straight after loading, without sending WaitPrize or running the
    // count.
    EXPECT_EQ(rig.counter->myPrizeValue(), c.target);
  }
}

TEST(GetPriceCounter, CountsUpOneStepAtATimeAfterItsDelay) {
  test::Harness h;
  SetRecord();
  R::isRaceWon = true;
  PriceRig rig = BuildPrice(h, ScoreType::Vinyl, 0.5f);
  rig.counter->gameObject().SendMessage("WaitPrize");
  // Just short of the 0.5 s delay, so the count must not have begun.
  h.RunFor(0.45);
  EXPECT_EQ(rig.counter->prizeValue(), 0);
  EXPECT_EQ(rig.label->text(), "0");
  int last = 0;
  bool steady = true;
  h.RunUntil(
      [&] {
        const int now = rig.counter->prizeValue();
        // Compares the value with the one at the previous poll. A jump of two or more clears the
        // flag for good, and the final 40 shows that the small steps do reach the target.
        steady = steady && now - last <= 1;
        last = now;
        return rig.counter->playAudioValue();
      },
      5.0);
  EXPECT_TRUE(steady);
  EXPECT_EQ(rig.counter->prizeValue(), 40);
  EXPECT_EQ(rig.label->text(), "40");
}

TEST(GetPriceCounter, CountingSoundRepeatsUntilTheCountIsDone) {
  test::Harness h;
  SetRecord();
  R::OverallScore = 30;  // 30 one-frame steps, 0.5 s; the tick lasts 0.1 s
  PriceRig rig = BuildPrice(h, ScoreType::OverAll, 0.0f);
  GameObject& o = rig.counter->gameObject();
  AudioSource& audio = *o.GetComponent<AudioSource>();
  o.SendMessage("WaitPrize");
  o.SendMessage("PrizeSound");
  int rounds = 0;
  int previous = 0;
  // A round is a rise of oneShotCount between two polls, so several shots started in one frame
  // count once. The call before RunUntil catches a tick that the message itself started. With a
  // 0.1 s tick in a 0.5 s count about five rounds are due, and 4 to 6 leaves room for frame
  // timing.
  auto countRounds = [&] {
    const int now = audio.oneShotCount();
    if (now > previous) ++rounds;
    previous = now;
  };
  countRounds();
  h.RunUntil(
      [&] {
        countRounds();
        return rig.counter->playAudioValue();
      },
      5.0);
  EXPECT_GE(rounds, 4);
  EXPECT_LE(rounds, 6);
  const int atEnd = rounds;
  for (int frame = 0; frame < 60; ++frame) {
    h.RunFrames(1);
    countRounds();
  }
  // At most the round already waiting when the count ended.
  EXPECT_LE(rounds - atEnd, 1);
  // Both the count and the sound loop must have ended by themselves; a loop that missed the end of
  // the count would still be listed here.
  EXPECT_EQ(h.engine().runningRoutines(), 0u);
}

TEST(GetPriceCounter, OnlyTheOverallCounterSounds) {
  test::Harness h;
  SetRecord();
  PriceRig rig = BuildPrice(h, ScoreType::Vinyl, 0.0f);
  rig.counter->gameObject().SendMessage("PrizeSound");
  h.RunFrames(2);
  EXPECT_EQ(rig.counter->gameObject().GetComponent<AudioSource>()->oneShotCount(), 0);
}

}  // namespace
}  // namespace zr::test

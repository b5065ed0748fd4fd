// The most-wanted file's day through the real menu scene on a settable clock: the first file,
// busts opening the next criminal three hours later (across restarts and midnight), a new file
// on every new calendar date, stored moments that are missing or empty, the reminders and the
// quit count.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/autoplay.h"
#include "menus/menu_manager.h"
#include "menus/mostwanted/criminal_details.h"
#include "menus/mostwanted/oponents_manager.h"
#include "menus/mostwanted/schedule_notifications.h"
#include "platform/clock/stored_moment.h"
#include "platform/clock/wall_clock.h"
#include "platform/ui/ui_sprite.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "support/harness.h"

namespace zr::test {
namespace {

struct MostWanted : ::testing::Test {
  Harness h{3};

  void SetUp() override {
    h.prefs().SetInt(keys::isFirstRun, 0);
    h.prefs().SetInt(keys::isAssistantAppeared, 1);
  }
  // The menu scene as a (re)started game opens it, after the slots' refresh.
  void Open(DateTime at) {
    WallClock::Shared().SetUtcOffset(TimeSpan::FromHours(0));
    WallClock::Shared().SetNow(at);
    h.Load("Garage");
    // The slots refresh after 0.1 s; a wait that is over opens on its first one-second tick.
    h.RunFor(1.5);
  }
  void SetClock(DateTime at) { WallClock::Shared().SetNow(at); }
  // What the race summary writes for a won chase of slot n.
  void Bust(int n, DateTime at) {
    h.prefs().SetInt(keys::CriminalBusted(n), 1);
    h.prefs().SetString(keys::CriminalBustedTime(n), ToStoredMoment(at));
    h.prefs().SetInt(keys::CurrentCriminalId, n + 1);
  }
  OponentsManager& File() { return h.Get<OponentsManager>("OponentsManager"); }
  CriminalDetails& Slot(int n) { return h.Get<CriminalDetails>("Criminal_" + std::to_string(n)); }
  ScheduleNotifications& Scheduler() { return *h.engine().FindObjectOfType<ScheduleNotifications>(); }
  std::optional<DateTime> Stored(const std::string& key) { return FromStoredMoment(h.prefs().GetString(key)); }
  // busted / waiting / open / closed, as a player reads the slot.
  std::string State(int n) {
    const CriminalDetails& s = Slot(n);
    return s.isBusted ? "busted" : s.isTimer ? "waiting" : s.isAvailable ? "open" : "closed";
  }
  std::string States() { return State(1) + " " + State(2) + " " + State(3); }
  bool Shown(std::string_view name) { return h.Object(name).activeInHierarchy(); }
  // The criminal view, from the main menu as a player reaches it.
  void OpenCriminalView() {
    ASSERT_TRUE(h.Click("Race"));
    h.RunFor(0.3);
    ASSERT_TRUE(h.Click("MostWanted"));
    h.RunFor(0.3);
    ASSERT_TRUE(Shown("CriminalMenu"));
  }
  bool HasNewFileReminder() {
    for (const auto& r : Scheduler().Reminders())
      if (r.text == ScheduleNotifications::kNewFileText && r.title == ScheduleNotifications::kRacingTitle) return true;
    return false;
  }
  bool HasReminder(const std::string& text, DateTime due) {
    for (const auto& r : Scheduler().Reminders())
      if (r.text == text && r.due == due) return true;
    return false;
  }
};

TEST_F(MostWanted, TheFirstFileHasThreeDistinctPortraitsAndOnlyTheFirstCriminalOpen) {
  const DateTime at(2027, 3, 5, 14, 0, 0);
  Open(at);
  EXPECT_EQ(Stored(keys::CriminalFileDate), at);
  EXPECT_EQ(Stored(keys::CriminalFileEndDate), at.AddDays(1));
  EXPECT_EQ(h.prefs().GetInt(keys::CurrentCriminalId), 1);
  EXPECT_EQ(States(), "open closed closed");
  std::set<int> portraits;
  for (int n = 1; n <= 3; ++n) {
    const int p = h.prefs().GetInt(keys::RandomCriminal(n));
    EXPECT_GE(p, 1);
    EXPECT_LE(p, 22);
    EXPECT_EQ(Slot(n).myspriteID, p);
    portraits.insert(p);
  }
  EXPECT_EQ(portraits.size(), 3u);

  OpenCriminalView();
  EXPECT_EQ(File().isCriminalMenu, true);
  EXPECT_EQ(h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>()->currentmenuindex,
            MenuIndex::atRaceSubMenu);
  EXPECT_TRUE(Shown("FightCriminal.1"));
  EXPECT_FALSE(Shown("FightCriminal.2"));
  EXPECT_TRUE(Shown("CriminalCard.2/MyNotAvailable"));
  EXPECT_EQ(h.Object("CriminalCard.1/myAvtar").GetComponent<UISprite>()->spriteName,
            "criminal_" + std::to_string(Slot(1).myspriteID));
  h.RunFor(2.0);
  EXPECT_TRUE(Shown("Criminal_FileTimer"));
  EXPECT_EQ(h.Text("Criminal_FileTimer/Remaining").substr(0, 7), "23:59:5");

  // Back to the file view: its own countdown takes over.
  ASSERT_TRUE(h.Click("BackButton.Criminal"));
  h.RunFor(1.5);
  EXPECT_FALSE(File().isCriminalMenu);
  EXPECT_TRUE(Shown("FileTimer"));
  EXPECT_EQ(h.Text("FileTimer/Remaining").substr(0, 7), "23:59:5");

  // The fight button launches the chase of that slot.
  ASSERT_TRUE(h.Click("ShowMostwantedCriminal"));
  h.RunFor(0.3);
  ASSERT_TRUE(h.Click("FightCriminal.1"));
  EXPECT_EQ(MissionManager::RaceType, RaceTypes::MostWanted);
  EXPECT_EQ(MissionManager::EnemyIndex, 1);
  EXPECT_EQ(MissionManager::OponentAvtar, "criminal_" + std::to_string(Slot(1).myspriteID));
}

TEST_F(MostWanted, ABustAtTwoOpensTheNextAtFiveWhetherTheGameRunsOrRestarts) {
  const DateTime file(2027, 3, 5, 14, 0, 0);
  const DateTime five(2027, 3, 5, 17, 0, 0);
  Open(file);
  Bust(1, file);

  // Back from the race: slot 2 waits for 17:00 and the reminder is due then.
  Open(file.AddMinutes(5));
  EXPECT_EQ(States(), "busted waiting closed");
  EXPECT_EQ(Stored(keys::CriminalAvailableTime(2)), five);
  EXPECT_TRUE(HasReminder(ScheduleNotifications::kCriminalText, five));
  EXPECT_NEAR(Scheduler().Time_Seconds, 2 * 3600 + 55 * 60, 2);
  EXPECT_NE(NoCriminalOpen(h.engine()).find("criminal 2 opens at 2027-03-05T17:00:00"), std::string::npos);
  OpenCriminalView();
  EXPECT_TRUE(Shown("CriminalCard.1/MyBusted"));
  EXPECT_TRUE(Shown("CriminalCard.2/MyTimer"));
  h.RunFor(2.0);
  EXPECT_EQ(h.Text("CriminalCard.2/MyTimer/myTimerLabel").substr(0, 7), "02:54:5");

  // Still running when five o'clock comes.
  SetClock(five.AddSeconds(-2));
  h.RunFor(3.5);
  EXPECT_EQ(States(), "busted open closed");
  EXPECT_EQ(h.prefs().GetInt(keys::CriminalAvailable(2)), 1);
  EXPECT_TRUE(Shown("FightCriminal.2"));

  // Restarted instead, on either side of five.
  struct Case {
    DateTime at;
    const char* states;
  };
  const Case restarts[] = {{five.AddMinutes(-1), "busted waiting closed"}, {five.AddMinutes(1), "busted open closed"}};
  for (const Case& c : restarts) {
    h.prefs().SetInt(keys::CriminalAvailable(2), 0);
    h.prefs().SetInt(keys::CriminalTimer(2), 1);
    Open(c.at);
    EXPECT_EQ(States(), c.states) << c.at.ToString();
    EXPECT_EQ(Stored(keys::CriminalAvailableTime(2)), five) << c.at.ToString();
  }
}

TEST_F(MostWanted, ThreeBustsLeaveNothingToChaseUntilTheNextDate) {
  const DateTime file(2027, 3, 5, 8, 0, 0);
  Open(file);
  Bust(1, file.AddHours(1));
  Open(file.AddHours(4));
  EXPECT_EQ(States(), "busted open closed");
  Bust(2, file.AddHours(5));
  Open(file.AddHours(8).AddMinutes(1));
  EXPECT_EQ(States(), "busted busted open");
  Bust(3, file.AddHours(9));
  Open(file.AddHours(10));
  EXPECT_EQ(h.prefs().GetInt(keys::CurrentCriminalId), 4);
  EXPECT_EQ(States(), "busted busted busted");
  EXPECT_NE(NoCriminalOpen(h.engine()).find("done until the next date"), std::string::npos);
  OpenCriminalView();
  for (const char* fight : {"FightCriminal.1", "FightCriminal.2", "FightCriminal.3"}) EXPECT_FALSE(Shown(fight));
  MissionManager::RaceType = "";
  for (int n = 1; n <= 3; ++n) Slot(n).FightCriminal();
  EXPECT_EQ(MissionManager::RaceType, "");
}

// Whatever was busted, a start on another calendar date opens a fresh file; the same date keeps it.
TEST_F(MostWanted, ANewCalendarDateOpensANewFile) {
  struct Case {
    const char* what;
    DateTime file, bust, reopen;
    bool fresh;
  };
  const Case cases[] = {
      {"five past midnight", {2027, 3, 5, 14, 0, 0}, {2027, 3, 5, 15, 0, 0}, {2027, 3, 6, 0, 5, 0}, true},
      {"a bust landing after midnight", {2027, 3, 5, 22, 0, 0}, {2027, 3, 6, 0, 30, 0}, {2027, 3, 6, 0, 40, 0}, true},
      {"the same day of the next month", {2027, 3, 5, 9, 0, 0}, {2027, 3, 5, 10, 0, 0}, {2027, 4, 5, 9, 0, 0}, true},
      {"the same date of the next year", {2027, 3, 5, 9, 0, 0}, {2027, 3, 5, 10, 0, 0}, {2028, 3, 5, 9, 0, 0}, true},
      {"late the same evening", {2027, 3, 5, 0, 10, 0}, {2027, 3, 5, 1, 0, 0}, {2027, 3, 5, 23, 59, 0}, false},
  };
  for (const Case& c : cases) {
    h.prefs().DeleteAll();
    SetUp();
    Open(c.file);
    Bust(1, c.bust);
    Open(c.reopen);
    EXPECT_EQ(Stored(keys::CriminalFileDate)->ToString(), (c.fresh ? c.reopen : c.file).ToString()) << c.what;
    EXPECT_EQ(States(), c.fresh ? "open closed closed" : "busted open closed") << c.what;
    EXPECT_EQ(h.prefs().GetInt(keys::CurrentCriminalId), c.fresh ? 1 : 2) << c.what;
    EXPECT_EQ(Scheduler().Reminders().size() > 0 && HasNewFileReminder(), c.fresh) << c.what;
    if (!c.fresh) {
      EXPECT_EQ(Stored(keys::CriminalAvailableTime(2)), c.bust.AddHours(3)) << c.what;
    }
  }
}

TEST_F(MostWanted, ANewFileOpensWhileTheMenusRunWhenTheViewOpensOnANewDate) {
  const DateTime file(2027, 3, 5, 23, 0, 0);
  Open(file);
  Bust(1, file.AddMinutes(10));
  Open(file.AddMinutes(20));
  ASSERT_EQ(States(), "busted waiting closed");
  SetClock(DateTime(2027, 3, 6, 0, 2, 0));
  OpenCriminalView();
  EXPECT_EQ(States(), "open closed closed");
  EXPECT_EQ(Stored(keys::CriminalFileDate)->ToString(), "2027-03-06T00:02:00");
  EXPECT_EQ(h.prefs().GetInt(keys::CriminalBusted(1)), 0);
  EXPECT_TRUE(Shown("FightCriminal.1"));
  // The open view shows the new file's portraits once they are drawn.
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(h.Object("CriminalCard." + std::to_string(n) + "/myAvtar").GetComponent<UISprite>()->spriteName,
              "criminal_" + std::to_string(h.prefs().GetInt(keys::RandomCriminal(n))));
}

TEST_F(MostWanted, MissingOrEmptyStoredMomentsAreNeverReadAsTimes) {
  const DateTime now(2027, 3, 5, 12, 0, 0);
  // An empty file start is no file: one opens now.
  h.prefs().SetString(keys::CriminalFileDate, "");
  Open(now);
  EXPECT_EQ(Stored(keys::CriminalFileDate), now);
  EXPECT_EQ(States(), "open closed closed");

  // A file end missing beside its start is the start plus a day.
  h.prefs().DeleteKey(keys::CriminalFileEndDate);
  Open(now.AddHours(1));
  EXPECT_EQ(Stored(keys::CriminalFileDate), now);
  EXPECT_EQ(Stored(keys::CriminalFileEndDate), now.AddDays(1));
  EXPECT_EQ(File().FileEndDate, now.AddDays(1));

  // A slot counted busted without a bust time: now, written once, so the wait stays put.
  h.prefs().SetInt(keys::CurrentCriminalId, 2);
  Open(now.AddHours(2));
  EXPECT_EQ(Stored(keys::CriminalBustedTime(1)), now.AddHours(2));
  EXPECT_EQ(Stored(keys::CriminalAvailableTime(2)), now.AddHours(5));
  Open(now.AddHours(3));
  EXPECT_EQ(Stored(keys::CriminalBustedTime(1)), now.AddHours(2));
  EXPECT_EQ(Stored(keys::CriminalAvailableTime(2)), now.AddHours(5));
  EXPECT_EQ(States(), "busted waiting closed");
  EXPECT_TRUE(h.Logged("busted without a bust time"));

  // A wait with no opening moment is no wait.
  h.prefs().SetInt(keys::CriminalTimer(3), 1);
  h.prefs().SetString(keys::CriminalAvailableTime(3), "");
  Open(now.AddHours(4));
  EXPECT_EQ(State(3), "closed");
}

TEST_F(MostWanted, SavedPortraitsOutsideTheTwentyTwoShowTheSlotsOwn) {
  Open(DateTime(2027, 3, 5, 12, 0, 0));
  h.prefs().SetInt(keys::RandomCriminal(2), 40);
  h.prefs().SetInt(keys::RandomCriminal(3), 0);
  Open(DateTime(2027, 3, 5, 12, 5, 0));
  EXPECT_EQ(Slot(2).myspriteID, 2);
  EXPECT_EQ(Slot(3).myspriteID, 3);
  EXPECT_TRUE(h.Logged("saved portrait 40"));
}

TEST_F(MostWanted, TheDelayedReadWaitsForTheAssistantAndPassedMomentsGiveNoReminder) {
  const DateTime now(2027, 3, 5, 12, 0, 0);
  h.prefs().SetInt(keys::isAssistantAppeared, 0);
  Open(now);
  Scheduler().StartDelayNotificationRead();
  h.RunFor(0.3);
  EXPECT_EQ(Scheduler().OnTime, DateTime());

  h.prefs().SetInt(keys::isAssistantAppeared, 1);
  Open(now);
  EXPECT_EQ(Scheduler().OnTime.Ticks() / TimeSpan::TicksPerSecond, now.Ticks() / TimeSpan::TicksPerSecond);
  EXPECT_EQ(Scheduler().FileDelay, now.AddDays(1));

  // An opening already past changes neither the delay in seconds nor the reminders.
  h.prefs().SetString(keys::CriminalAvailableTime(2), ToStoredMoment(now.AddHours(-1)));
  Scheduler().Time_Seconds = 77;
  Scheduler().CriminalNotification(2);
  EXPECT_EQ(Scheduler().Time_Seconds, 77);
  EXPECT_FALSE(HasReminder(ScheduleNotifications::kCriminalText, now.AddHours(-1)));
  // One an hour ahead is due in 3600 seconds.
  h.prefs().SetString(keys::CriminalAvailableTime(2), ToStoredMoment(h.engine().FindObjectOfType<OponentsManager>()
                                                                         ->FileStartDate.AddHours(1)));
  SetClock(now);
  Scheduler().CriminalNotification(2);
  EXPECT_EQ(Scheduler().Time_Seconds, 3600);
}

// One game a case: a quit ends the run.
TEST(MostWantedQuit, QuittingCountsTheGameCommitsAndQuits) {
  struct Case {
    int before;  // -1: no count stored
    bool fileEnd;
    int after;
  };
  const DateTime now(2027, 3, 5, 12, 0, 0);
  for (const Case& c : {Case{-1, true, 1}, Case{5, true, 6}, Case{2, false, 3}}) {
    Harness q{3};
    q.prefs().SetInt(keys::isFirstRun, 0);
    q.prefs().SetInt(keys::isAssistantAppeared, 1);
    q.SetNow(2027, 3, 5, 12, 0, 0);
    q.Load("Garage");
    q.RunFor(0.5);
    if (c.before >= 0) {
      q.prefs().SetInt(keys::GameCount, c.before);
    } else {
      q.prefs().DeleteKey(keys::GameCount);
    }
    if (!c.fileEnd) q.prefs().DeleteKey(keys::CriminalFileEndDate);
    ASSERT_TRUE(q.Click("BackButton.MainMenu"));
    ASSERT_TRUE(q.Click("QuitGame"));
    EXPECT_TRUE(q.engine().quitRequested());
    EXPECT_EQ(q.prefs().GetInt(keys::GameCount), c.after);
    EXPECT_FALSE(q.prefs().HasPendingChanges());
    const auto reminders = q.engine().FindObjectOfType<ScheduleNotifications>()->Reminders();
    auto has = [&](const char* text) {
      for (const auto& r : reminders)
        if (r.text == text) return r.due;
      return DateTime();
    };
    EXPECT_EQ(has(ScheduleNotifications::kFileEndText), c.fileEnd ? now.AddDays(1) : DateTime());
    EXPECT_NE(has(ScheduleNotifications::kComeBackText), DateTime());
  }
}

}  // namespace
}  // namespace zr::test

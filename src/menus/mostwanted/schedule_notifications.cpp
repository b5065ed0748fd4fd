/*
 * Works out when the player is to be reminded and keeps at most one reminder of each kind in
 * kept_, where a newer one replaces the older. Stored moments come through ReadMoment, and a
 * missing one leaves the fields and reminders as they were. DelayNotificationRead only loads
 * moments into the fields; the reminders are made by CriminalNotification, FileNotification,
 * ShowLocalNotification and ReScheduleNow, which also counts the game and quits.
 */
#include "menus/mostwanted/schedule_notifications.h"

#include "menus/mostwanted/file_clock.h"
#include "platform/core/engine.h"
#include "platform/core/saturate.h"
#include "platform/store/pref_store.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {

void ScheduleNotifications::Awake() {
  On("DelayNotificationRead", [this] { StartDelayNotificationRead(); });
  On("ReScheduleNow", [this] { ReScheduleNow(); });
}

void ScheduleNotifications::Start() {
  PrefStore& prefs = engine().prefs();
  if (prefs.HasKey(keys::isAssistantAppeared) && prefs.GetInt(keys::isAssistantAppeared) == 1)
    StartDelayNotificationRead();
}

void ScheduleNotifications::StartDelayNotificationRead() { StartRoutine(DelayNotificationRead()); }

Routine ScheduleNotifications::DelayNotificationRead() {
  co_await WaitForSeconds(mostwanted::kRefreshDelay);
  PrefStore& prefs = engine().prefs();
  // Tested again because the message handler starts this routine without the check that Start
  // makes.
  if (prefs.GetInt(keys::isAssistantAppeared) != 1) co_return;
  OnTime = mostwanted::Now();
  CurrentCriminalID = saved::ReadInt(prefs, keys::CurrentCriminalId, 1);
  // Empty moments are "no moment", never a time.
  if (auto at = mostwanted::ReadMoment(prefs, keys::CriminalAvailableTime(CurrentCriminalID))) {
    temp = at->Ticks();
    CriminalDelay = *at;
  }
  if (auto end = mostwanted::ReadMoment(prefs, keys::CriminalFileEndDate)) {
    // temp holds the ticks of the last moment read, so the file's end replaces the criminal's
    // opening time here.
    temp = end->Ticks();
    FileDelay = *end;
  }
}

// A moment already passed returns before anything is changed, so an older reminder of that kind
// stays. A moment 2 h 30 min 15 s ahead gives Time_Seconds 7200 + 1800 + 15 = 9015.
bool ScheduleNotifications::Compute(DateTime moment, Kind kind, const char* text) {
  const DateTime now = mostwanted::Now();
  if (moment < now) return false;
  timeDifference = moment - now;
  Time_Seconds = timeDifference.Hours() * 3600 + timeDifference.Minutes() * 60 + timeDifference.Seconds();
  kept_[kind] = Reminder{kTitle, text, moment};
  return true;
}

void ScheduleNotifications::CriminalNotification(int ID) {
  const auto at = mostwanted::ReadMoment(engine().prefs(), keys::CriminalAvailableTime(ID));
  if (!at) return;
  temp = at->Ticks();
  CriminalDelay = *at;
  Compute(CriminalDelay, NextCriminal, kCriminalText);
}

void ScheduleNotifications::FileNotification() {
  // A store without a file end (a quit before the first file) has nothing to remind of.
  const auto end = mostwanted::ReadMoment(engine().prefs(), keys::CriminalFileEndDate);
  if (!end) return;
  temp = end->Ticks();
  FileDelay = *end;
  Compute(FileDelay, FileEnd, kFileEndText);
}

// The quit comes last, once the reminders are kept and the count is raised. A missing count is
// taken as 0 and stored as 1.
void ScheduleNotifications::ReScheduleNow() {
  FileNotification();
  kept_[ComeBack] = Reminder{kTitle, kComeBackText, mostwanted::Now().AddHours(kComeBackHours)};
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(keys::GameCount, SaturatingAdd(prefs.HasKey(keys::GameCount) ? prefs.GetInt(keys::GameCount) : 0, 1));
  // The count must be on disk before the app goes.
  prefs.Commit();
  engine().Quit();
}

void ScheduleNotifications::ShowLocalNotification(int id, const std::string& Title, const std::string& message,
                                                  int duration) {
  // An id other than kNewFileId lands on the next-criminal reminder, and CancelNotification maps
  // ids the same way.
  const Kind kind = id == kNewFileId ? NewFile : NextCriminal;
  kept_[kind] = Reminder{Title, message, mostwanted::Now().AddSeconds(duration)};
}

void ScheduleNotifications::CancelNotification(int id) { kept_[id == kNewFileId ? NewFile : NextCriminal].reset(); }

void ScheduleNotifications::CancelAll() {
  for (auto& r : kept_) r.reset();
}

std::vector<ScheduleNotifications::Reminder> ScheduleNotifications::Reminders() const {
  std::vector<Reminder> out;
  // Kinds that are not set are skipped, so a position in the result does not tell the kind.
  for (const auto& r : kept_)
    if (r) out.push_back(*r);
  return out;
}

}  // namespace zr

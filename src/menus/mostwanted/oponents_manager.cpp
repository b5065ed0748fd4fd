/*
 * Keeps one criminal file per calendar date and drives its three slots. OnEnable loads or creates
 * the file's start and end, replaces the file if its start is not today, and sets off the
 * countdown that FixedUpdate and WaitTimer carry on tick by tick. The portraits go through the
 * preferences: RandomizeCriminal writes them, ReadCriminal loads them, and after a short delay
 * Criminalupdates hands them to the slots, while Refreshme sets the next-criminal reminder.
 * OpenNewFile resets the whole chain to criminal 1.
 */
#include "menus/mostwanted/oponents_manager.h"

#include "career/my_boss_specifications.h"
#include "menus/mostwanted/criminal_data_setter.h"
#include "menus/mostwanted/criminal_details.h"
#include "menus/mostwanted/file_clock.h"
#include "menus/mostwanted/schedule_notifications.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_label.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {

CriminalDetails* OponentsManager::Slot(int id) const {
  return id == 1 ? Criminal_1 : id == 2 ? Criminal_2 : id == 3 ? Criminal_3 : nullptr;
}

void OponentsManager::OnEnable() {
  PrefStore& prefs = engine().prefs();
  PlayerLevel = saved::ReadInt(prefs, keys::CurrentLevel, 1);
  // A saved level of 3 unlocks Level_1 to Level_3; a value outside 1 to 5 unlocks none, which also
  // keeps the index inside the array.
  if (PlayerLevel >= 1 && PlayerLevel <= 5) {
    const std::array<MyBossSpecifications*, 5> levels = {Level_1, Level_2, Level_3, Level_4, Level_5};
    for (int i = 0; i < PlayerLevel; ++i)
      if (MyBossSpecifications* level = levels[static_cast<std::size_t>(i)]) level->isAmLocked = false;
  }
  // The routines started here wait kRefreshDelay before touching the slots, and by then
  // CurrentCriminal has been read further down.
  ReadCriminal();

  // A start that is stored but empty or no moment is no file at all.
  if (auto start = mostwanted::ReadMoment(prefs, keys::CriminalFileDate)) {
    FileStartDate = *start;
    if (auto end = mostwanted::ReadMoment(prefs, keys::CriminalFileEndDate)) {
      FileEndDate = *end;
    } else {
      // A missing end is rebuilt from the stored start, not from now, so the file does not gain
      // time.
      FileEndDate = FileStartDate.AddDays(mostwanted::kFileDays);
      mostwanted::WriteMoment(prefs, keys::CriminalFileEndDate, FileEndDate);
    }
  } else {
    mostwanted::WriteMoment(prefs, keys::CriminalFileDate, mostwanted::Now());
    FileStartDate = mostwanted::ReadMoment(prefs, keys::CriminalFileDate).value_or(mostwanted::Now());
    FileEndDate = FileStartDate.AddDays(mostwanted::kFileDays);
    mostwanted::WriteMoment(prefs, keys::CriminalFileEndDate, FileEndDate);
    RandomizeCriminal();
  }

  // The date decides, not the end moment: a file begun on 5 March at 23:50 ends on 6 March at
  // 23:50, yet it is replaced when this runs on 6 March at 00:10.
  if (!mostwanted::SameDate(FileStartDate, mostwanted::Now())) {
    OpenNewFile();
    NewFileNotification();
  }
  if (Sch_Notifications) Sch_Notifications->FileDelay = FileEndDate;
  ComputeRemaining();
  if (mostwanted::HasTimeLeft(timeDifference)) countdown = true;

  // Read after a possible OpenNewFile, which stores 1, so the slots do not get the old file's
  // progress.
  CurrentCriminal = saved::ReadInt(prefs, keys::CurrentCriminalId, 1);
  for (CriminalDetails* slot : Slots())
    if (slot) slot->CurrentCriminalID = CurrentCriminal;
}

void OponentsManager::FixedUpdate() {
  if (countdown) StartRoutine(WaitTimer());
}

// Has to run again when FileEndDate changes, because ShowFileTimer decides from timeDifference.
void OponentsManager::ComputeRemaining() {
  timeDifference = FileEndDate - mostwanted::Now();
  startDate = mostwanted::ClockText(FileStartDate);
  endDate = mostwanted::ClockText(FileEndDate);
  fileRem_Timer = mostwanted::ClockText(timeDifference);
}

void OponentsManager::NewFileNotification() {
  if (Sch_Notifications)
    Sch_Notifications->ShowLocalNotification(ScheduleNotifications::kNewFileId, ScheduleNotifications::kRacingTitle,
                                             ScheduleNotifications::kNewFileText, 1);
}

// The upper argument is one past the last portrait: with 22 portraits the call is Range(1, 23),
// and Criminalupdates accepts 1 to 22.
int OponentsManager::Draw() { return engine().random().Range(1, Portraits + 1); }

// The order matters: the second draw is compared with the first and the third with both, so
// another order would compare with the previous file's portraits.
void OponentsManager::RandomizeCriminal() {
  chosecriminal(1);
  chosecriminal(2);
  chosecriminal(3);
  engine().prefs().SetInt(keys::CurrentCriminalId, 1);
  ReadCriminal();
}

// If slot 1 drew 7, a 7 for slot 2 is drawn again until it differs, and slot 3 redraws on either
// earlier number. With only two portraits that last loop could never end.
void OponentsManager::chosecriminal(int step) {
  PrefStore& prefs = engine().prefs();
  // Fewer than three portraits could never give three different ones.
  if (Portraits < 3) Portraits = 3;
  int r = Draw();
  switch (step) {
    case 1:
      random1_criminal = r;
      prefs.SetInt(keys::RandomCriminal(1), r);
      break;
    case 2:
      while (r == random1_criminal) r = Draw();
      random2_criminal = r;
      prefs.SetInt(keys::RandomCriminal(2), r);
      break;
    case 3:
      while (r == random1_criminal || r == random2_criminal) r = Draw();
      random3_criminal = r;
      prefs.SetInt(keys::RandomCriminal(3), r);
      break;
    default: break;
  }
}

void OponentsManager::ReadCriminal() {
  PrefStore& prefs = engine().prefs();
  random1_criminal = prefs.GetInt(keys::RandomCriminal(1));
  random2_criminal = prefs.GetInt(keys::RandomCriminal(2));
  random3_criminal = prefs.GetInt(keys::RandomCriminal(3));
  PlayerLevel = saved::ReadInt(prefs, keys::CurrentLevel, 1);
  StartRoutine(Criminalupdates());
  StartRoutine(Refreshme());
}

Routine OponentsManager::Criminalupdates() {
  co_await WaitForSeconds(mostwanted::kRefreshDelay);
  const std::array<int, 3> portraits = {random1_criminal, random2_criminal, random3_criminal};
  const std::array<CriminalDetails*, 3> slots = Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    CriminalDetails* slot = slots[i];
    if (!slot) continue;
    // Needed before the refreshes below, which compare the slot's id with it to decide on a bust.
    slot->CurrentCriminalID = CurrentCriminal;
    int portrait = portraits[i];
    // A portrait number from the store names a sprite: one that is none shows the slot's own.
    if (portrait < 1 || portrait > Portraits) {
      Log::Warn("saved portrait ", portrait, " of criminal ", i + 1, " is not one of 1-", Portraits, "; showing ",
                i + 1);
      portrait = static_cast<int>(i) + 1;
    }
    slot->myspriteID = portrait;
  }
  // Runs in id order, because a busted slot writes the next slot's wait, which that slot's own
  // refresh then settles. The views come last, as ShowData copies the flags that the refresh sets.
  for (CriminalDetails* slot : slots)
    if (slot) slot->RefreshCriminal();
  // A view opened before this refresh (or a file opened with it) would keep the old portraits.
  for (CriminalDetails* slot : slots)
    if (slot && slot->MyDataSetter && slot->MyDataSetter->isActiveAndEnabled()) slot->MyDataSetter->ShowData();
}

Routine OponentsManager::Refreshme() {
  co_await WaitForSeconds(mostwanted::kRefreshDelay);
  if (Criminal_1) isCriminal_1_Busted = Criminal_1->isBusted, isCriminal_1_Timer = Criminal_1->isTimer;
  if (Criminal_2) isCriminal_2_Busted = Criminal_2->isBusted, isCriminal_2_Timer = Criminal_2->isTimer;
  if (Criminal_3) isCriminal_3_Busted = Criminal_3->isBusted, isCriminal_3_Timer = Criminal_3->isTimer;
  if (!Sch_Notifications) co_return;
  // Cancelled first, so no old reminder remains when no slot is waiting. At most one is then set:
  // for slot 2 after the first bust, or for slot 3 after the second.
  Sch_Notifications->CancelNotification(ScheduleNotifications::kCriminalId);
  if (isCriminal_1_Busted && isCriminal_2_Timer)
    Sch_Notifications->CriminalNotification(2);
  else if (isCriminal_2_Busted && isCriminal_3_Timer)
    Sch_Notifications->CriminalNotification(3);
}

// Starts a file from now and resets the chain, leaving slot 1 open and slots 2 and 3 shut with no
// wait running.
void OponentsManager::OpenNewFile() {
  PrefStore& prefs = engine().prefs();
  mostwanted::WriteMoment(prefs, keys::CriminalFileDate, mostwanted::Now());
  FileStartDate = mostwanted::ReadMoment(prefs, keys::CriminalFileDate).value_or(mostwanted::Now());
  FileEndDate = FileStartDate.AddDays(mostwanted::kFileDays);
  mostwanted::WriteMoment(prefs, keys::CriminalFileEndDate, FileEndDate);
  RandomizeCriminal();
  ReadCriminal();
  ComputeRemaining();
  prefs.SetInt(keys::CurrentCriminalId, 1);
  CurrentCriminal = 1;
  // The slots go back to criminal 1 before they refresh; with the old number RefreshCriminal would
  // mark the earlier ones busted again.
  for (CriminalDetails* slot : Slots())
    if (slot) slot->CurrentCriminalID = 1;
  // Clears the stored flags, which the refresh below reads back.
  for (CriminalDetails* slot : Slots())
    if (slot) slot->UnbustCriminal();
  for (CriminalDetails* slot : Slots())
    if (slot) slot->RefreshCriminal();
  StartRoutine(Criminalupdates());
  StartRoutine(Refreshme());
}

// Decides from timeDifference as it was last computed; OpenNewFile renews it when the date has
// changed.
void OponentsManager::ShowFileTimer() {
  if (!mostwanted::SameDate(FileStartDate, mostwanted::Now())) OpenNewFile();
  GameObject* view = isCriminalMenu ? Criminal_FileTimer : FileTimer;
  if (!mostwanted::HasTimeLeft(timeDifference)) {
    countdown = false;
    Show(view, false);
  } else {
    Show(view, true);
    countdown = true;
  }
}

// One tick of the file's countdown. The countdown ends in one of two ways: the end already lay in
// the past when the tick began, or less than a second was left and the tick used it up. Only the
// second sends the new-file notice from here.
Routine OponentsManager::WaitTimer() {
  countdown = false;
  if (FileEndDate < mostwanted::Now()) {
    Show(FileTimer, false);
    countdown = false;
    // Over, whatever the last tick left: the check below must not restart the countdown.
    timeDifference = FileEndDate - mostwanted::Now();
    ShowFileTimer();
    co_return;
  }
  timeDifference = FileEndDate - mostwanted::Now();
  const TimeSpan left = timeDifference;
  fileRem_Timer = mostwanted::ClockText(left);
  if (UILabel* label = isCriminalMenu ? Criminalfiletimer_label : filetimer_label) label->SetText(fileRem_Timer);
  co_await WaitForSeconds(mostwanted::kTick);
  if (mostwanted::HasTimeLeft(left)) {
    countdown = true;
    co_return;
  }
  Show(FileTimer, false);
  countdown = false;
  NewFileNotification();
  // If the date has changed, this opens the next file, whose full day shows the timer and sets the
  // countdown going again.
  ShowFileTimer();
}

}  // namespace zr

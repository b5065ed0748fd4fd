/*
 * Runs one slot of a three-slot chain, with its state kept in the preferences and mirrored in
 * isBusted, isTimer and isAvailable. RefreshCriminal rebuilds the flags from the store; a slot
 * whose id is below CurrentCriminalID becomes busted, and its bust moment starts the next slot's
 * wait through EnableTimer. FixedUpdate then runs WaitTimer tick by tick until the slot opens and
 * its view is redrawn. CurrentCriminalID has to be set before a refresh, and slots are refreshed
 * in id order, since a bust writes to the next slot.
 */
#include "menus/mostwanted/criminal_details.h"

#include "menus/menu_manager.h"
#include "menus/mostwanted/criminal_data_setter.h"
#include "menus/mostwanted/file_clock.h"
#include "menus/mostwanted/schedule_notifications.h"
#include "menus/race/race_menu_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {

void CriminalDetails::OnEnable() { RefreshCriminal(); }

void CriminalDetails::FixedUpdate() {
  if (countdown) StartRoutine(WaitTimer());
}

DateTime CriminalDetails::ReadBustMoment() {
  PrefStore& prefs = engine().prefs();
  if (auto at = mostwanted::ReadMoment(prefs, keys::CriminalBustedTime(myID))) return *at;
  // Counted busted without a moment: from now, and kept so the next slot's wait stays put.
  const DateTime now = mostwanted::Now();
  Log::Warn("criminal ", myID, " is busted without a bust time; taking now");
  mostwanted::WriteMoment(prefs, keys::CriminalBustedTime(myID), now);
  return now;
}

// With CurrentCriminalID 2, slot 1 is marked busted and puts slot 2 on its wait; slot 2's own
// refresh then reads that wait back, or clears it if the slot has already opened.
void CriminalDetails::RefreshCriminal() {
  PrefStore& prefs = engine().prefs();
  if (myID < CurrentCriminalID) {
    CriminalBusted();
    isBusted = true;
  }
  // The first slot has no earlier bust to wait for, so it is opened here while it is the current
  // one.
  if (myID == 1 && CurrentCriminalID == 1) {
    prefs.SetInt(keys::CriminalAvailable(myID), 1);
    isAvailable = true;
    prefs.SetInt(keys::CriminalTimer(myID), 0);
    isTimer = false;
    countdown = false;
    Criminal_Avaiable();
  }
  isBusted = saved::ReadInt(prefs, keys::CriminalBusted(myID), 0) == 1;

  if (!prefs.HasKey(keys::CriminalAvailable(myID))) {
    prefs.SetInt(keys::CriminalAvailable(myID), 0);
    isAvailable = false;
    prefs.SetString(keys::CriminalAvailableTime(myID), "");
  } else if (prefs.GetInt(keys::CriminalAvailable(myID)) == 1) {
    isAvailable = true;
    // Keeps an opened slot open: a refresh of the busted slot before it calls EnableTimer again
    // and sets the stored timer flag, which has to be cleared before it is read below.
    Criminal_Avaiable();
  } else {
    isAvailable = false;
  }

  if (!prefs.HasKey(keys::CriminalTimer(myID))) {
    prefs.SetInt(keys::CriminalTimer(myID), 0);
    isTimer = false;
    prefs.SetString(keys::CriminalBustedTime(myID), "");
  } else {
    isTimer = prefs.GetInt(keys::CriminalTimer(myID)) == 1;
  }

  // A bust overrides whatever open or waiting state the store gave above.
  if (isBusted) {
    isAvailable = false;
    countdown = false;
    isTimer = false;
    BustedDate = ReadBustMoment();
    CriminalBustTime = mostwanted::ClockText(BustedDate);
  }
  if (isTimer && !isBusted) {
    if (auto at = mostwanted::ReadMoment(prefs, keys::CriminalAvailableTime(myID))) {
      AvailableDate = *at;
      countdown = true;
    } else {
      // A wait with no end would never open; the previous slot's bust writes it again.
      Log::Warn("criminal ", myID, " waits without an opening time; not waiting");
      isTimer = false;
      countdown = false;
      prefs.SetInt(keys::CriminalTimer(myID), 0);
    }
  } else {
    countdown = false;
  }
}

void CriminalDetails::CriminalBusted() {
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(keys::CriminalBusted(myID), 1);
  prefs.SetInt(keys::CriminalTimer(myID), 0);
  isBusted = true;
  isAvailable = false;
  BustedDate = ReadBustMoment();
  // Repeated refreshes pass the same stored moment, so the next slot's opening time does not move.
  // Slot 3 ends the chain.
  if (myID != 3 && next_criminal) next_criminal->EnableTimer(BustedDate);
  isTimer = false;
  countdown = false;
}

// A bust at 14:00:00 opens this slot at 17:00:00, so at 15:30:00 CriminalTimer reads 01:30:00. A
// slot already busted keeps its state.
void CriminalDetails::EnableTimer(DateTime t) {
  if (isBusted) return;
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(keys::CriminalTimer(myID), 1);
  mostwanted::WriteMoment(prefs, keys::CriminalAvailableTime(myID), t.AddHours(mostwanted::kWaitHours));
  // Read back from the store, so the countdown runs to the same moment that a later refresh will
  // load.
  AvailableDate = mostwanted::ReadMoment(prefs, keys::CriminalAvailableTime(myID)).value_or(t);
  if (Sch_Notifications) Sch_Notifications->CriminalDelay = AvailableDate;
  timeDifference = AvailableDate - mostwanted::Now();
  CriminalTimer = mostwanted::ClockText(timeDifference);
  isTimer = true;
  countdown = true;
}

void CriminalDetails::Criminal_Avaiable() {
  isTimer = false;
  countdown = false;
  engine().prefs().SetInt(keys::CriminalTimer(myID), 0);
}

// Clears the store along with the flags, since RefreshCriminal would otherwise load the old bust
// again.
void CriminalDetails::UnbustCriminal() {
  PrefStore& prefs = engine().prefs();
  isAvailable = false;
  isTimer = false;
  isBusted = false;
  prefs.SetInt(keys::CriminalBusted(myID), 0);
  prefs.SetInt(keys::CriminalTimer(myID), 0);
  prefs.SetInt(keys::CriminalAvailable(myID), 0);
  prefs.SetString(keys::CriminalBustedTime(myID), "");
  prefs.SetString(keys::CriminalAvailableTime(myID), "");
}

Routine CriminalDetails::WaitTimer() {
  countdown = false;
  timeDifference = AvailableDate - mostwanted::Now();
  // Taken before the tick and judged after it: with 1.4 seconds left the first pass shows 00:00:01
  // and ticks on, and the next finds about 0.4 and opens the slot after its own tick.
  const TimeSpan left = timeDifference;
  CriminalTimer = mostwanted::ClockText(left);
  co_await WaitForSeconds(mostwanted::kTick);
  if (mostwanted::HasTimeLeft(left)) {
    countdown = true;
    co_return;
  }
  isTimer = false;
  isAvailable = true;
  // Stored so that the next refresh finds the slot open instead of putting it back on its wait.
  engine().prefs().SetInt(keys::CriminalAvailable(myID), 1);
  Criminal_Avaiable();
  if (MyDataSetter) MyDataSetter->ShowData();
}

// Does nothing for a slot that cannot be fought, or when the menu manager, the race menu or its
// behaviour is missing.
void CriminalDetails::FightCriminal() {
  if (!CanFight()) return;
  GameObject* raceMenu = menumanager ? menumanager->RaceMenu : nullptr;
  if (RaceMenuBehaviour* race = raceMenu ? raceMenu->GetComponent<RaceMenuBehaviour>() : nullptr)
    race->PlayMostWanted(myID);
}

}  // namespace zr

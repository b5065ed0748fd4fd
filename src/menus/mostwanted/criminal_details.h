// One criminal slot of the most-wanted file: its stored state (not open, waiting, open,
// busted), the three-hour wait after the previous slot's bust, and its fight button.
#pragma once
#include <string>

#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"
#include "platform/core/component.h"

namespace zr {

class CriminalDataSetter;
class MenuManager;
class ScheduleNotifications;

class CriminalDetails : public Component {
 public:
  CriminalDataSetter* MyDataSetter = nullptr;
  ScheduleNotifications* Sch_Notifications = nullptr;
  int myID = 1;
  int myspriteID = 1;
  int myReward = 0;
  bool isTimer = false;
  bool isBusted = false;
  bool isAvailable = false;
  bool countdown = false;
  CriminalDetails* next_criminal = nullptr;
  std::string CriminalBustTime = "00:00:00";
  std::string CriminalTimer = "00:00:00";
  DateTime BustedDate;
  DateTime AvailableDate;
  TimeSpan timeDifference;
  MenuManager* menumanager = nullptr;
  int CurrentCriminalID = 1;

  void RefreshCriminal();
  void CriminalBusted();
  void EnableTimer(DateTime t);
  void Criminal_Avaiable();
  void UnbustCriminal();
  void FightCriminal();

  // Can be chased now: open, neither busted nor waiting.
  bool CanFight() const { return isAvailable && !isBusted && !isTimer; }

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  Routine WaitTimer();
  // The bust moment, written as now once when a slot counted busted has none.
  DateTime ReadBustMoment();
};

}  // namespace zr

// The most-wanted controller: one criminal file a calendar day, its three portraits, its
// countdown to the file's end, and the slots it keeps current. Also unlocks the career levels
// up to the saved one when it becomes active.
#pragma once
#include <array>
#include <string>

#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"
#include "platform/core/component.h"

namespace zr {

class CriminalDetails;
class GameObject;
class MyBossSpecifications;
class ScheduleNotifications;
class UILabel;

class OponentsManager : public Component {
 public:
  MyBossSpecifications* Level_1 = nullptr;
  MyBossSpecifications* Level_2 = nullptr;
  MyBossSpecifications* Level_3 = nullptr;
  MyBossSpecifications* Level_4 = nullptr;
  MyBossSpecifications* Level_5 = nullptr;
  int random1_criminal = 1;
  int random2_criminal = 1;
  int random3_criminal = 1;
  GameObject* FileTimer = nullptr;
  GameObject* Criminal_FileTimer = nullptr;
  UILabel* filetimer_label = nullptr;
  UILabel* Criminalfiletimer_label = nullptr;
  std::string startDate = "00:00:00";
  std::string endDate = "00:00:00";
  DateTime FileStartDate;
  DateTime FileEndDate;
  int CurrentCriminal = 1;
  TimeSpan timeDifference;
  std::string fileRem_Timer = "00:00:00";
  bool countdown = false;
  bool isCriminalMenu = false;
  CriminalDetails* Criminal_1 = nullptr;
  CriminalDetails* Criminal_2 = nullptr;
  CriminalDetails* Criminal_3 = nullptr;
  int PlayerLevel = 1;
  ScheduleNotifications* Sch_Notifications = nullptr;
  bool isCriminal_1_Busted = false, isCriminal_2_Busted = false, isCriminal_3_Busted = false;
  bool isCriminal_1_Timer = false, isCriminal_2_Timer = false, isCriminal_3_Timer = false;
  // How many portraits the draws choose from ("criminal_1" onward); configuration.
  int Portraits = 22;

  void ReadCriminal();
  void RandomizeCriminal();
  void chosecriminal(int step);
  void OpenNewFile();
  void ShowFileTimer();

  // The slot of id 1-3, or null.
  CriminalDetails* Slot(int id) const;

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  Routine WaitTimer();
  Routine Criminalupdates();
  Routine Refreshme();
  int Draw();
  void NewFileNotification();
  void ComputeRemaining();
  std::array<CriminalDetails*, 3> Slots() const { return {Criminal_1, Criminal_2, Criminal_3}; }
};

}  // namespace zr

// The reminder scheduler: the moments the player is to be reminded of (the next criminal's
// opening, the file's end), the reminder texts, and the quit that counts the game. The hooks
// toward the phone take no action; the reminders they would hand over are kept for reading.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"
#include "platform/core/component.h"

namespace zr {

class ScheduleNotifications : public Component {
 public:
  static constexpr const char* kRacingTitle = "Zarvek Racing";
  static constexpr const char* kTitle = "Zarvek 8";
  static constexpr const char* kNewFileText = "New criminal file is available for chase";
  static constexpr const char* kCriminalText = "Criminal is available for chase!";
  static constexpr const char* kFileEndText = "New Criminal File is available!";
  static constexpr const char* kComeBackText = "Zarvek 8 Crew is waiting for you in Miami Streets!";
  static constexpr int kNewFileId = 1;
  static constexpr int kCriminalId = 0;
  static constexpr double kComeBackHours = 24.0;  // the come-back reminder's delay after a quit

  DateTime CriminalDelay;
  DateTime FileDelay;
  DateTime OnTime;
  TimeSpan timeDifference;
  int Time_Seconds = 0;
  int CurrentCriminalID = 0;
  int64_t temp = 0;

  struct Reminder {
    std::string title;
    std::string text;
    DateTime due;
  };
  // The kept reminders, next criminal, file end, new file and come back, those that are set.
  std::vector<Reminder> Reminders() const;

  void StartDelayNotificationRead();
  void CriminalNotification(int ID);
  void FileNotification();
  void ReScheduleNow();

  // Hooks toward the phone.
  void ShowLocalNotification(int id, const std::string& Title, const std::string& message, int duration);
  void CancelNotification(int id);

 protected:
  void Awake() override;
  void Start() override;

 private:
  enum Kind { NextCriminal, FileEnd, NewFile, ComeBack, KindCount };

  Routine DelayNotificationRead();
  void CancelAll();
  // Time_Seconds from now to `moment`, kept as the reminder of `kind`; false when it has passed.
  bool Compute(DateTime moment, Kind kind, const char* text);

  std::array<std::optional<Reminder>, KindCount> kept_;
};

}  // namespace zr

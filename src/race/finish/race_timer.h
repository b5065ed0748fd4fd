// The race clock: counts game time from the start signal, shows it as minutes, seconds and
// tenths, and at the stop stores the last run time and a season best.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace zr {

class UILabel;

class RaceTimer : public Component {
 public:
  float timecount = 0.0f;
  float starttime = 0.0f;
  std::string timeCounter;
  bool start = false;
  int TimeMiliSec = 0;
  UILabel* myTimerLabel = nullptr;

 private:
  bool isPause = false;

 public:
  // Also invoked by name ("StartTimer") by the start sequence.
  void StartTimer();
  void StopTimer();

  // "MM:SS:TT" with whole minutes, whole seconds modulo 60 and tenths, each padded to two digits.
  static std::string FormatTime(float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The fields last written into timeCounter; the text is rebuilt only when one changes.
  long long shownMinutes_ = -1;
  int shownSeconds_ = -1;
  int shownTenths_ = -1;
};

}  // namespace zr

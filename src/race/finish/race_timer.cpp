/*
 * Times the race and keeps the result. Update takes the elapsed time from the clock and the stored
 * start, so frame lengths do not add up to an error. StopTimer saves the text and milliseconds
 * left by the last Update rather than reading the clock again. It relies on isRaceWon having been
 * set by the finish line beforehand.
 */
#include "race/finish/race_timer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/ui/ui_label.h"
#include "profile/saved_keys.h"
#include "profile/mission_manager.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

struct Fields {
  long long minutes;
  int seconds;
  int tenths;
};

Fields Split(float t) {
  // Written as a negation so that NaN gives zeros too, along with zero and negative times.
  if (!(t > 0.0f)) return {0, 0, 0};
  // Each field is cut off, not rounded, and the last one holds tenths although Write pads it to
  // two digits: 83.47 s becomes 1, 23 and 4, shown as "01:23:04".
  return {static_cast<long long>(std::floor(t / 60.0f)), static_cast<int>(std::fmod(t, 60.0f)),
          static_cast<int>(std::fmod(t * 10.0f, 10.0f))};
}

// Fits the short-string buffer, so building it allocates nothing.
void Write(std::string& out, const Fields& f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", f.minutes, f.seconds, f.tenths);
  out.assign(buf);
}

}  // namespace

std::string RaceTimer::FormatTime(float seconds) {
  std::string out;
  Write(out, Split(seconds));
  return out;
}

void RaceTimer::Awake() {
  On("StartTimer", [this] { StartTimer(); });
}

void RaceTimer::StartTimer() {
  start = true;
  starttime = static_cast<float>(time().time);
}

void RaceTimer::Update() {
  if (!start) return;
  timecount = static_cast<float>(time().time - static_cast<double>(starttime));
  TimeMiliSec = static_cast<int>(timecount * 1000.0f);
  const Fields f = Split(timecount);
  // The text changes at most once per tenth, so other frames skip the label. TimeMiliSec is
  // already updated above and stays exact to the frame.
  if (f.minutes == shownMinutes_ && f.seconds == shownSeconds_ && f.tenths == shownTenths_) return;
  shownMinutes_ = f.minutes;
  shownSeconds_ = f.seconds;
  shownTenths_ = f.tenths;
  Write(timeCounter, f);
  if (myTimerLabel) myTimerLabel->SetText(timeCounter);
}

void RaceTimer::StopTimer() {
  start = false;
  // A replay's times are its race's, already kept.
  if (MissionManager::RaceType != RaceTypes::FirstRun && MissionManager::ReplayRunId == 0) {
    PrefStore& prefs = engine().prefs();
    prefs.SetString(keys::car::LastRunTime(MissionManager::PlayerCarName), timeCounter);
    if (MissionManager::isRaceWon) {
      const int season = MissionManager::SelectedSeason;
      const std::string bestKey = keys::SeasonBestTime(season);
      // Not created when absent: 0 means no best yet.
      const int best = prefs.GetInt(bestKey);
      // A first win is stored but does not count as beating anything. With a best of 65000, a run
      // of 64200 replaces it and sets isBestTime, while an equal time changes nothing.
      const bool beaten = best != 0 && TimeMiliSec < best;
      if (best == 0 || beaten) {
        prefs.SetInt(bestKey, TimeMiliSec);
        prefs.SetString(keys::SeasonBestTimeText(season), timeCounter);
      }
      if (beaten) MissionManager::isBestTime = true;
    }
  }
  // Set outside the check above, so replays and the first run also pass their time on to the
  // summary text.
  MissionManager::RaceTime = timeCounter;
}

}  // namespace zr

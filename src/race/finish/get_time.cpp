/*
 * Fixes the final text in Start, then rolls random texts until it is time to show it.
 * UpdateMyValue waits for myDelay and sets ChangeNow, the flag by which Update picks between
 * rolling and the final value. The overall counter also plays its audio source while rolling.
 * Values are read once, so later changes to the results do not reach the label.
 */
#include "race/finish/get_time.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "profile/mission_manager.h"
#include "race/finish/summary.h"

namespace zr {

void GetTime::Start() {
  using R = MissionManager;
  switch (labeltypes) {
    case LabelTypes::Vinyl: myVal = std::to_string(R::VinylReward); break;
    case LabelTypes::RaceReward: myVal = std::to_string(R::RaceReward); break;
    case LabelTypes::PerfectShift: myVal = std::to_string(R::perfectShifts * Summary::kPerfectShiftCoins); break;
    case LabelTypes::PerfectStart: myVal = R::isPerfectStart ? "30" : "0"; break;
    case LabelTypes::Gold:
      if (!summary) Log::Warn("GetTime on '", gameObject().name(), "': no summary to read the gold from");
      myVal = std::to_string(summary ? summary->Gold : 0);
      break;
    case LabelTypes::OverAll:
      myVal = std::to_string(R::OverallScore);
      if (AudioSource* audio = GetComponent<AudioSource>()) audio->Play();
      break;
    // RaceTimer::StopTimer fills this in; if no time has been set, the label ends up blank.
    case LabelTypes::TimeDuraction: myVal = R::RaceTime.value_or(""); break;
  }
  StartRoutine(UpdateMyValue());
}

Routine GetTime::UpdateMyValue() {
  co_await WaitForSeconds(myDelay);
  ChangeNow = true;
}

void GetTime::Update() {
  UILabel* label = GetComponent<UILabel>();
  if (!ChangeNow) {
    // With no texts configured, the label keeps what it has until ChangeNow is set.
    if (label && !myLoaclVal.empty()) {
      const int pick = engine().random().Range(0, static_cast<int>(myLoaclVal.size()));
      const std::string& text = myLoaclVal[static_cast<size_t>(pick)];
      if (label->text() != text) label->SetText(text);
    }
    return;
  }
  if (label && label->text() != myVal) label->SetText(myVal);
  // Update keeps running after the change, so audioStopped_ limits the stop to the first such
  // frame.
  if (labeltypes == LabelTypes::OverAll && !audioStopped_) {
    audioStopped_ = true;
    if (AudioSource* audio = GetComponent<AudioSource>()) audio->Stop();
  }
}

}  // namespace zr

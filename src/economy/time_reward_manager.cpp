/*
 * Finds the scene's RewardTimer by object name when the screen starts, hands it this screen's
 * objects, then polls it for new countdown text. Start fills the handle that Update and ShowStatus
 * depend on; both do nothing while it is empty.
 */
#include "economy/time_reward_manager.h"

#include "economy/reward_timer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"

namespace zr {

void TimeRewardManager::Start() {
  if (!rewardTimer) {
    GameObject* system = engine().Find(RewardTimer::kObjectName);
    RewardTimer* found = system ? system->GetComponent<RewardTimer>() : nullptr;
    if (!found) {
      Log::Warn("TimeRewardManager on '", gameObject().name(), "': no RewardTimer on '", RewardTimer::kObjectName, "'");
      return;
    }
    rewardTimer = found->handle<RewardTimer>();
    found->AssignBlocker(Blocker);
    found->GetManager(this);
    found->GetCreditManager(creditManager);
  }
  RewardTimer* t = rewardTimer.get();
  if (!t->MenuShown) t->ShowMenuOnce();
  Available = t->ToClaim;
  // A mini timer takes the else branch even when a reward is claimable, so it gets the status
  // caption.
  if (t->ToClaim && !MiniTimer) {
    ToClaim();
  } else {
    ToReset();
  }
}

void TimeRewardManager::Update() {
  const RewardTimer* t = rewardTimer.get();
  // Comparing with the last copied text means the label is set only when the countdown string
  // changes.
  if (!t || timer == t->TimerTxt) return;
  timer = t->TimerTxt;
  if (StatusTimerLabel) StatusTimerLabel->SetText(timer);
}

void TimeRewardManager::ShowStatus() {
  if (RewardTimer* t = rewardTimer.get()) t->ShowMenuOnCall();
}

void TimeRewardManager::ToClaim() {
  if (!MiniTimer && CheckLabel) CheckLabel->SetText(RewardTimer::kClaimCaption);
}

void TimeRewardManager::ToReset() {
  if (CheckLabel) CheckLabel->SetText(RewardTimer::kStatusCaption);
}

}  // namespace zr

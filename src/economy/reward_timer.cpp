/*
 * Runs the timed reward's cycle. ActivateReward clears the four tasks and starts the countdown,
 * which Update runs down, while the other three tasks are reported through public calls. Each
 * finished task passes through CompleteTask, which shows a notice, tints an icon and has
 * RecheckStatus look at all four flags. Once they are all set the claim button appears, and
 * ClaimReward pays the coins. Another cycle needs a further call to ActivateReward.
 */
#include "economy/reward_timer.h"

#include <cmath>
#include <cstdio>

#include "economy/time_reward_manager.h"
#include "platform/device/screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player/game_data.h"

namespace zr {
namespace {

// A handle whose object is gone gives null here, so a panel that died with its scene is skipped.
void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// Closes a panel by playing it out (its NewAnimSpeed hides it at the end).
void PlayOut(const Handle<GameObject>& object) {
  if (GameObject* o = object.get()) o->SendMessage("ReverseAnim");
}

}  // namespace

void RewardTimer::Awake() {
  // One timer for the whole run: a scene that builds "RewardSystem" again finds the first one
  // already awake (kept across loads) and drops its own copy.
  bool another = false;
  // Only a timer that has passed its own Awake as the first one counts as another; copies already
  // marked as duplicates and destroyed objects do not.
  engine().ForEachObject([&](GameObject& o) {
    if (another || o.destroyed()) return;
    for (RewardTimer* t : o.GetComponents<RewardTimer>())
      if (t != this && t->awake_ && !t->duplicate_) another = true;
  });
  if (another) {
    duplicate_ = true;
    engine().Destroy(*gameObject().root());
    return;
  }
  awake_ = true;
}

void RewardTimer::Start() {
  engine().Get<Screen>().targetFrameRate = kTargetFrameRate;
  engine().DontDestroyOnLoad(gameObject());
  StartRoutine(ActivateAfterDelay());
}

// Waits without blocking: the routine is suspended and the first cycle begins 1.5 seconds after
// Start.
Routine RewardTimer::ActivateAfterDelay() {
  co_await WaitForSeconds(kActivateDelay);
  ActivateReward();
}

// Puts every task flag, the video count and the icons back to the start of a cycle. A new
// per-cycle flag must be reset here too, or it would carry over and count as already done.
void RewardTimer::ActivateReward() {
  StartNotice(ActivatedNotify);
  Activated = true;
  ToClaim = false;
  TimeLeft = kCycleSeconds;
  TimerOn = true;
  TimerCompleted = false;
  RankingPlayed = false;
  StreetRacePlayed = false;
  AdsWatched = false;
  AdsCount = 0;
  SetShown(TimerBase, true);
  SetShown(ClaimButton, false);
  // Played out only while it is visible.
  if (GameObject* claim = ClaimMenu.get(); claim && claim->activeInHierarchy()) PlayOut(ClaimMenuPopup);
  for (size_t i = 0; i < DoneIcons.size(); ++i) TintIcon(static_cast<int>(i), NotCompletedColor);
  if (TimeRewardManager* manager = RewardManager.get()) manager->ToReset();
}

void RewardTimer::Update() {
  if (!TimerOn || !Activated) return;
  // The frame that takes TimeLeft to zero or below still shows a countdown text and returns; the
  // expiry below runs on the next frame.
  if (TimeLeft > 0.0f) {
    TimeLeft -= time().deltaTime;
    ShowCountdownText();
    return;
  }
  TimeLeft = 0.0f;
  TimerOn = false;
  Activated = false;
  if (TimerCompleted) return;
  // Set before CompleteTask, whose RecheckStatus reads this flag. If the countdown is the last
  // task to finish, the reward would otherwise not be offered.
  TimerCompleted = true;
  CompleteTask(Task::Countdown);
  TimerTxt = "00:00:00";
  // All three read zero: left alone, the status line and the race strip would keep the last
  // second ("00:01:00") for the rest of the cycle.
  SetLabels(TimerTxt);
}

// Adds one second and splits the sum. With 59.5 s left, s is 60.5, giving 1 minute, 0 seconds and
// 5 tenths, printed as "01:00:05".
void RewardTimer::FormatCountdown(float timeLeft, int& minutes, int& seconds, int& tenths) {
  const float s = timeLeft + 1.0f;
  minutes = static_cast<int>(std::floor(s / 60.0f));
  seconds = static_cast<int>(std::fmod(s, 60.0f));
  tenths = static_cast<int>(std::fmod(s * 10.0f, 10.0f));
}

void RewardTimer::ShowCountdownText() {
  FormatCountdown(TimeLeft, min, sec, fraction);
  // Formats only when a digit has changed. The later comparison with TimerTxt is separate because
  // the expiry writes that text without touching shown_.
  if (min != shown_.minutes || sec != shown_.seconds || fraction != shown_.tenths) {
    std::snprintf(shown_.text, sizeof shown_.text, "%02d:%02d:%02d", min, sec, fraction);
    shown_.minutes = min;
    shown_.seconds = sec;
    shown_.tenths = fraction;
  }
  if (TimerTxt == shown_.text) return;
  TimerTxt.assign(shown_.text);
  SetLabels(TimerTxt);
}

void RewardTimer::SetLabels(const std::string& text) {
  if (UILabel* l = TextLabel.get()) l->SetText(text);
  if (UILabel* l = RewardMenuTextLabel.get()) l->SetText(text);
  if (UILabel* l = BottomTimer.get()) l->SetText(text);
}

void RewardTimer::RankingTaskCompleted() { CompleteTask(Task::Ranking); }
void RewardTimer::RaceTaskCompleted() { CompleteTask(Task::StreetRace); }

// The first video raises the count to 1, the second to 2 and completes the task. Further calls
// find the count full and change nothing, since CompleteTask returns once AdsWatched is set.
void RewardTimer::GetAdsCount() {
  if (AdsCount == kVideosPerCycle) {
    CompleteTask(Task::Videos);
    return;
  }
  if (AdsWatched) return;
  ++AdsCount;
  if (AdsCount == kVideosPerCycle) CompleteTask(Task::Videos);
}

// A repeated report of a race or the videos returns before the notice, so a task is announced once
// per cycle. The countdown has no such test here; Update's check of TimerCompleted does that job.
void RewardTimer::CompleteTask(Task task) {
  Handle<GameObject>* notice = nullptr;
  int icon = 0;
  switch (task) {
    case Task::Countdown:
      notice = &TaskCompleted;
      icon = 0;
      break;
    case Task::Ranking:
      if (RankingPlayed) return;
      RankingPlayed = true;
      notice = &RankingCompleted;
      icon = 1;
      break;
    case Task::StreetRace:
      if (StreetRacePlayed) return;
      StreetRacePlayed = true;
      notice = &StreetRaceCompleted;
      icon = 2;
      break;
    case Task::Videos:
      if (AdsWatched) return;
      AdsWatched = true;
      notice = &VideoAdsCompleted;
      icon = 3;
      break;
  }
  StartNotice(*notice);
  TintIcon(icon, CompletedColor);
  RecheckStatus();
}

// Tasks may finish in any order: whichever is last finds all four flags set and opens the claim.
void RewardTimer::RecheckStatus() {
  if (!TimerCompleted || !RankingPlayed || !StreetRacePlayed || !AdsWatched) return;
  Available = true;
  SetShown(TimerBase, false);
  SetShown(ClaimButton, true);
  StartNotice(ReadyToClaim);
  ToClaim = true;
  if (TimeRewardManager* manager = RewardManager.get()) manager->ToClaim();
}

void RewardTimer::TintIcon(int index, const glm::vec4& color) {
  // DoneIcons may hold fewer than four entries; a task without an icon still completes.
  if (index < 0 || static_cast<size_t>(index) >= DoneIcons.size()) return;
  if (UISprite* icon = DoneIcons[static_cast<size_t>(index)].get()) icon->color = color;
}

void RewardTimer::StartNotice(const Handle<GameObject>& notice) {
  if (notice) StartRoutine(Notify(notice));
}

// Takes the handle by value because the routine outlives its caller. It is looked up again after
// the wait, as the notice may be gone by then.
Routine RewardTimer::Notify(Handle<GameObject> notice) {
  SetShown(notice, true);
  co_await WaitForSeconds(kNoticeSeconds);
  PlayOut(notice);
}

// Uses the assigned profile, or finds one by object name when that handle is empty. The coins are
// paid before the menus switch.
void RewardTimer::ClaimReward() {
  GameData* profile = creditManager.get();
  if (!profile) {
    GameObject* o = engine().Find(GameData::kObjectName);
    profile = o ? o->GetComponent<GameData>() : nullptr;
  }
  if (!profile) {
    // Nothing to pay through: the reward stays on offer rather than vanish.
    Log::Warn("timed reward: no player profile on '", GameData::kObjectName, "' to pay ", kRewardCoins,
              " coins through; the reward stays claimable");
    return;
  }
  profile->IncCoin(kRewardCoins);
  SetShown(RewardMenu, false);
  SetShown(ClaimMenu, true);
}

void RewardTimer::ShowMenuOnce() {
  ShowMenuOnCall();
  MenuShown = true;
}

void RewardTimer::ShowMenuOnCall() {
  SetShown(RewardMenu, true);
  SetShown(blocker, true);
}

void RewardTimer::HideBlocker() { SetShown(blocker, false); }

void RewardTimer::ShowBottom() { SetShown(BottomBase, true); }
void RewardTimer::HideBottom() { PlayOut(BottomBase); }

// Null clears the handle, after which showing or hiding the blocker does nothing.
void RewardTimer::AssignBlocker(GameObject* newBlocker) {
  blocker = newBlocker ? newBlocker->handle() : Handle<GameObject>();
}

void RewardTimer::GetManager(TimeRewardManager* manager) {
  RewardManager = manager ? manager->handle<TimeRewardManager>() : Handle<TimeRewardManager>();
}

void RewardTimer::GetCreditManager(Handle<GameData> credit) { creditManager = std::move(credit); }

}  // namespace zr

// The timed reward: a repeating cycle of four tasks (a 15-minute countdown, a won ranking race,
// a won street race, two watched rewarded videos) worth 3000 coins. One lives on the root object
// "RewardSystem" for the whole run; it survives scene loads and a later copy removes itself.
// Everything it points at is held weakly: the menus it is handed die with their scene.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace zr {

class GameData;
class GameObject;
class TimeRewardManager;
class UILabel;
class UISprite;

class RewardTimer : public Component {
 public:
  static constexpr float kCycleSeconds = 900.0f;
  static constexpr float kActivateDelay = 1.5f;
  static constexpr float kNoticeSeconds = 3.7f;
  static constexpr int kVideosPerCycle = 2;
  static constexpr int kRewardCoins = 3000;
  static constexpr int kTargetFrameRate = 300;
  static constexpr const char* kObjectName = "RewardSystem";
  static constexpr const char* kClaimCaption = "CLAIM NOW";
  static constexpr const char* kStatusCaption = "CHECK STATUS";

  float TimeLeft = kCycleSeconds;
  bool TimerOn = false;
  std::string TimerTxt = "00:00:00";
  int min = 0;
  int sec = 0;
  int fraction = 0;
  Handle<UILabel> TextLabel;
  Handle<UILabel> RewardMenuTextLabel;
  bool Activated = false;
  bool ToClaim = false;
  Handle<GameObject> ActivatedNotify;
  Handle<GameObject> TaskCompleted;
  Handle<GameObject> VideoAdsCompleted;
  Handle<GameObject> RankingCompleted;
  Handle<GameObject> StreetRaceCompleted;
  Handle<GameObject> ReadyToClaim;
  bool TimerCompleted = false;
  bool RankingPlayed = false;
  bool StreetRacePlayed = false;
  bool AdsWatched = false;
  int AdsCount = 0;
  bool MenuShown = false;
  Handle<GameObject> RewardMenu;
  Handle<GameObject> ClaimMenu;
  Handle<GameObject> ClaimMenuPopup;
  Handle<GameObject> TimerBase;
  Handle<GameObject> ClaimButton;
  std::vector<Handle<UISprite>> DoneIcons;  // 0 countdown, 1 ranking, 2 street race, 3 videos
  glm::vec4 CompletedColor{0.1f, 1.0f, 0.35f, 1.0f};
  glm::vec4 NotCompletedColor{1.0f, 1.0f, 1.0f, 0.35f};
  bool Available = false;
  Handle<GameObject> blocker;
  Handle<GameData> creditManager;
  Handle<TimeRewardManager> RewardManager;
  Handle<UILabel> BottomTimer;
  Handle<GameObject> BottomBase;

  // Task reports.
  void RankingTaskCompleted();
  void RaceTaskCompleted();
  void GetAdsCount();

  void ClaimReward();
  void ActivateReward();
  void ShowMenuOnce();
  void ShowMenuOnCall();
  void HideBlocker();
  // The countdown strip of the race scene; hiding plays its panel out.
  void ShowBottom();
  void HideBottom();

  void AssignBlocker(GameObject* newBlocker);
  void GetManager(TimeRewardManager* manager);
  void GetCreditManager(Handle<GameData> credit);

  // "mm:ss:tt" for a remaining time, shown one second ahead (900.98 s left reads 15:00:09).
  static void FormatCountdown(float timeLeft, int& minutes, int& seconds, int& tenths);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  enum class Task { Countdown, Ranking, StreetRace, Videos };

  Routine ActivateAfterDelay();
  Routine Notify(Handle<GameObject> notice);
  void StartNotice(const Handle<GameObject>& notice);
  void CompleteTask(Task task);
  void RecheckStatus();
  void TintIcon(int index, const glm::vec4& color);
  void ShowCountdownText();
  void SetLabels(const std::string& text);

  bool awake_ = false;      // the one timer of the run
  bool duplicate_ = false;  // a later copy, removing itself
  // The last countdown formatted: the text changes ten times a second, the frames far more often.
  struct Shown {
    int minutes = -1, seconds = -1, tenths = -1;
    char text[24] = {};
  } shown_;
};

}  // namespace zr

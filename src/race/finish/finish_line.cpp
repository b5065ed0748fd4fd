/*
 * Settles the race from trigger contacts. RaceResult starts as "NoResult" and the first car across
 * decides it: an opponent writes "Lose", which is shown only when the player arrives, while a
 * player who is first writes "Win". The player's crossing also stops the clock, ends both meters
 * and starts the delayed routines for the meter, ad, sound and statistics. Those routines read win
 * and the MissionManager values after their waits, so these must hold until then. With camTrigger
 * set, a contact from the player only switches cameras.
 */
#include "race/finish/finish_line.h"

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/trigger_contact.h"
#include "platform/render/camera.h"
#include "presentation/scroll_car_env.h"
#include "profile/saved_keys.h"
#include "profile/mission_manager.h"
#include "profile/scene_flow.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"
#include "race/cars/enemy_meter_script.h"
#include "race/finish/race_timer.h"
#include "race/meter/meter_script.h"
#include "race/setup/car_activator.h"
#include "race/setup/race_services.h"

namespace zr {
namespace {

void HideActive(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects)
    if (o && o->activeSelf()) o->SetActive(false);
}

// Lookups by tag see inactive objects too, and every unused car model carries the tag: the
// player is the one switched on.
GameObject* ActiveWithTag(Engine& engine, std::string_view tag) {
  for (GameObject* o : engine.FindGameObjectsWithTag(tag))
    if (o->activeInHierarchy()) return o;
  return nullptr;
}

}  // namespace

void FinishLine::GetPos(int pos) { myPos = pos; }

void FinishLine::Awake() {
  On("GetPos", [this](const MessageArg& a) {
    if (const int* pos = std::get_if<int>(&a)) GetPos(*pos);
  });
}

void FinishLine::OnEnable() {
  adManager = race::FindAdManager(engine());
}

void FinishLine::Start() {
  Player = ActiveWithTag(engine(), "Player");
  // Used when none of the objects tagged "Player" is active. If this gives nothing either, Player
  // stays null and later uses have to check it.
  if (!Player && PlayerActivator) Player = PlayerActivator->ActivatedCar;
  if (!Player) Log::Warn("FinishLine on '", gameObject().name(), "': no player car");
  CamPivot = engine().Find("Pivot");
  if (!camTrigger && !rewardTimer) {
    rewardTimer = race::FindRewardTimer(engine());
    if (rewardTimer) rewardTimer->ShowBottom();
  }
}

void FinishLine::OnTriggerEnter(const TriggerContact& contact) {
  // Contacts are told apart by the tags "PlayerCar" and "EnemyCar", which differ from the "Player"
  // tag that Start searches for.
  if (contact.tag == "PlayerCar") {
    if (camTrigger)
      SwitchToFinishCamera();
    else
      PlayerCrossed();
  } else if (contact.tag == "EnemyCar" && !camTrigger) {
    OpponentCrossed(contact.root);
  }
}

void FinishLine::SwitchToFinishCamera() {
  Show(FinishCam, true);
  HideActive(UIContents);
  // The engine has one listener for the whole mix, so there is no camera listener to switch off.
  if (GameObject* main = ActiveWithTag(engine(), "MainCamera"))
    if (Camera* cam = main->GetComponent<Camera>()) cam->SetEnabled(false);
}

void FinishLine::PlayerCrossed() {
  using R = MissionManager;
  if (rewardTimer) rewardTimer->HideBottom();
  if (ZR_DragCarController* car = Player ? Player->GetComponentInChildren<ZR_DragCarController>(true) : nullptr)
    car->StopCar();
  else
    Log::Warn("FinishLine on '", gameObject().name(), "': no player car to stop");
  if (myMeter) {
    myMeter->isAccel = false;
    myMeter->RaceEnded = true;
    myMeter->isTriggered = false;
    myMeter->MeterSpeed = MeterSpeed;
  }
  if (EnemyMeter) {
    // RaceEnded closes the rising branch of the opponent meter's Update, so from here its needle
    // can only fall.
    EnemyMeter->RaceEnded = true;
    EnemyMeter->MeterSpeed = MeterSpeed;
  }
  StartRoutine(HideMeter());
  if (ScrollCarEnv* backdrop = Player ? Player->GetComponentInChildren<ScrollCarEnv>(true) : nullptr) backdrop->NoTex();
  Show(PauseButton, false);

  // After a win the string matches neither branch, so another contact by the player cannot
  // complete a reward task twice.
  if (RaceResult == "NoResult") {
    win = true;
    Show(WinSprite, true);
    RaceResult = "Win";
    // Must be set before StopTimer, which reads it to decide whether this run may become the
    // season's best time.
    R::isRaceWon = true;
    if (Timer) Timer->StopTimer();
    StartRoutine(ShowAd());
    StartRoutine(DelayStats());
    // Replays have a nonzero ReplayRunId and complete no reward task.
    if (rewardTimer && R::ReplayRunId == 0) {
      if (R::RaceType == RaceTypes::RankingRace) rewardTimer->RankingTaskCompleted();
      if (R::RaceType == RaceTypes::StreetRace) rewardTimer->RaceTaskCompleted();
    }
  } else if (RaceResult == "Lose") {
    win = false;
    Show(LoseSprite, true);
    // Also set before StopTimer, so a lost race can store its last run time but leaves the
    // season's best alone.
    R::isRaceWon = false;
    if (Timer) Timer->StopTimer();
    StartRoutine(ShowAd());
    StartRoutine(DelayStats());
  }

  StartRoutine(WinSound());
  if (Animation* pivot = CamPivot ? CamPivot->GetComponent<Animation>() : nullptr) pivot->Stop();
}

// Stops the opponent and records the loss only if nothing is decided yet. The lose sprite, clock
// and statistics wait for the player to cross, and isRaceWon is not written until then.
void FinishLine::OpponentCrossed(GameObject* car) {
  if (ZR_DragAIController* ai = car ? car->GetComponentInChildren<ZR_DragAIController>(true) : nullptr)
    ai->StopCar();
  else
    Log::Warn("FinishLine on '", gameObject().name(), "': the opponent that crossed has no ZR_DragAIController");
  if (RaceResult == "NoResult") {
    win = false;
    RaceResult = "Lose";
  }
}

Routine FinishLine::HideMeter() {
  co_await WaitForSeconds(1.0);
  Show(FinishBackground, true);
  if (GameObject* engineAudio = engine().FindWithTag("EngineAudio"))
    if (AudioSource* audio = engineAudio->GetComponent<AudioSource>()) audio->mute = true;
  HideActive(UIContents);
}

Routine FinishLine::ShowAd() {
  co_await WaitForSeconds(AdDelay);
  if (adManager && MissionManager::ReplayRunId == 0) adManager->ShowAd();
}

// The clip is picked after the wait, from the win flag that the crossing has set by then.
Routine FinishLine::WinSound() {
  co_await WaitForSeconds(1.5);
  AudioSource* audio = GetComponent<AudioSource>();
  const auto& clip = win ? WinClip : LoseClip;
  if (audio && clip) audio->PlayOneShot(clip);
}

// Ordinary races end at the summary and return early. The first run skips the summary and goes to
// the garage either way: a win clears both first-run keys, while a loss sets isFirstRunFailed and
// leaves isFirstRun as it was.
Routine FinishLine::DelayStats() {
  co_await WaitForSeconds(4.0);
  if (MissionManager::RaceType != RaceTypes::FirstRun) {
    Show(FinishCam, false);
    Show(StatsCam, true);
    Show(GameStats, true);
    co_return;
  }
  PrefStore& prefs = engine().prefs();
  if (MissionManager::isRaceWon) {
    prefs.SetInt(keys::isFirstRun, 0);
    prefs.SetInt(keys::isFirstRunFailed, 0);
  } else {
    prefs.SetInt(keys::isFirstRunFailed, 1);
  }
  ChangeScene(engine(), SceneNames::Garage);
}

}  // namespace zr

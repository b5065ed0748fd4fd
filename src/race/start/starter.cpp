/*
 * Runs the race opening: cutscene cameras, countdown, launch and the tutorial beside them. Start
 * begins Opening, which finds the cars and camera rig and starts StartAnim; that plays the camera
 * clips and leads to StartRace, which counts down and calls AutoLaunchCar at zero. Opening
 * meanwhile goes on to the tutorial, where CheckTutorial freezes time and sound behind a panel
 * until a TutorialLearned message moves Step on. A Launch message starts the cars without the
 * countdown, and FixedUpdate compares two fills to decide when the camera turns to the opponent.
 */
#include "race/start/starter.h"

#include <variant>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_sprite.h"
#include "profile/saved_keys.h"
#include "profile/mission_manager.h"
#include "profile/saved_state.h"
#include "presentation/anim_speed.h"
#include "race/setup/activated_car.h"
#include "race/start/camera_follow.h"

namespace zr {
namespace {

constexpr const char* kTutorialKey = keys::isTutorial;

void Send(GameObject* o, const char* op, const MessageArg& arg = {}) {
  if (o) o->SendMessage(op, arg);
}

Animation* AnimationOf(GameObject* o) { return o ? o->GetComponent<Animation>() : nullptr; }

AudioSource* AudioOf(GameObject* o) { return o ? o->GetComponent<AudioSource>() : nullptr; }

// A missing Animation or clip counts as zero seconds, so the waits built on it add no time.
float ClipLength(Animation* anim, const char* clip) {
  const AnimationState* s = anim ? anim->GetState(clip) : nullptr;
  return s ? s->length() : 0.0f;
}

void CrossFade(Animation* anim, const char* clip) {
  if (anim) anim->CrossFade(clip);
}

}  // namespace

void Starter::Awake() {
  On("TutorialLearned", [this] { TutorialLearned(); });
  On("Launch", [this] { StartRoutine(Launch()); });
  // An int counts as true unless it is 0; other argument types are ignored.
  On("SetNosLevel", [this](const MessageArg& a) {
    if (const bool* b = std::get_if<bool>(&a)) SetNosLevel(*b);
    else if (const int* i = std::get_if<int>(&a)) SetNosLevel(*i != 0);
  });
}

void Starter::Start() { StartRoutine(Opening()); }

Animation* Starter::OwnAnimation() const { return GetComponent<Animation>(); }

GameObject* Starter::MainCamera() const { return engine().FindWithTag("MainCamera"); }

Routine Starter::Opening() {
  // These values live in MissionManager, so without the reset the last race's results would carry
  // into this one.
  MissionManager::perfectShifts = 0;
  MissionManager::isPerfectStart = false;

  Player = engine().FindWithTag("Player");
  if (!Player && PlayerActivator) Player = PlayerActivator->ActiveCar;
  if (GameObject* o = engine().Find("CamTarget")) CamTarget = o;
  if (GameObject* o = engine().Find("Pivot")) CamPivot = o;
  Enemy = engine().FindWithTag("Enemy");
  if (!Enemy && EnemyActivator) Enemy = EnemyActivator->ActiveCar;
  if (AudioSource* a = AudioOf(engine().Find("EngineAudio"))) EngineAudio = a;

  StartRoutine(StartAnim());

  if (saved::ReadInt(engine().prefs(), kTutorialKey, 0) != 0) co_return;
  co_await WaitForSeconds(10.0);
  Step = 1;
  StartRoutine(CheckTutorial());
}

Routine Starter::StartAnim() {
  Animation* anim = OwnAnimation();
  co_await WaitForSeconds(4.0 * ClipLength(anim, "CutSceneCam1"));
  for (const char* clip : {"CutSceneCam2", "CutSceneCam3"}) {
    if (AnimationState* s = anim ? anim->GetState(clip) : nullptr) {
      s->speed = 0.5f;
      anim->Play(clip);
    }
    // At speed 0.5 a clip takes twice its length, so a 3-second clip gets 6 seconds.
    co_await WaitForSeconds(2.0 * ClipLength(anim, clip));
  }
  if (anim) anim->Play("RaceCamIdle");
  if (EngineAudio) EngineAudio->mute = false;
  for (GameObject* o : UIContents) Show(o, true);
  StartRoutine(StartRace());
}

Routine Starter::StartRace() {
  co_await WaitForSeconds(1.5);
  countDown = countMax;
  // The count doubles as the index into LabelsObjs. With countMax 3, labels 3, 2, 1 and 0 show for
  // a second each; the launch comes with label 0, three seconds after the first, and the loop ends
  // at -1.
  while (countDown >= 0) {
    GameObject* label = countDown < static_cast<int>(LabelsObjs.size()) ? LabelsObjs[static_cast<size_t>(countDown)] : nullptr;
    if (!label) Log::Warn("Starter: no countdown label ", countDown);
    Show(label, true);
    if (countDown != 0) {
      Animation* cam = AnimationOf(MainCamera());
      if (AnimationState* fov = cam ? cam->GetState("CamStartFOV") : nullptr) {
        fov->layer = 1;
        fov->speed = 2.0f;
        cam->Play("CamStartFOV");
      }
    } else {
      Send(myMeter, "StarterLaunched");
      AutoLaunchCar();
    }
    co_await WaitForSeconds(1.0);
    Show(label, false);
    --countDown;
  }
}

void Starter::AutoLaunchCar() {
  if (AudioSource* a = AudioOf(TireSkidSound)) a->Play();
  if (AudioSource* a = AudioOf(Music)) a->Play();
  Show(NosButton, true);
  Show(GearButton, true);
  if (Animation* anim = OwnAnimation()) anim->Stop();
  Send(Player, "EnableControls");
  Send(Timer, "StartTimer");
  Send(Enemy, "EnableControls");
  // The pedal panel has to be the first entry of UIContents; Launch relies on the same order.
  GameObject* pedalPanel = UIContents.empty() ? nullptr : UIContents[0];
  Send(pedalPanel, "NoPress");
  Send(pedalPanel, "ReverseAnim");
  if (AudioSource* a = AudioOf(MainCamera())) a->mute = true;
  StarterCam();
}

void Starter::StarterCam() {
  Animation* own = OwnAnimation();
  GameObject* cam = MainCamera();
  Animation* camAnim = AnimationOf(cam);

  if (AnimationState* s = own ? own->GetState("CamLookAt") : nullptr) s->speed = 1.0f;
  CrossFade(camAnim, "CamLookAt");

  // The camera leaves the pivot before the pivot is zeroed onto CamTarget, so the reset does not
  // drag it along. The chain ends as CamTarget, CamPivot, camera, and a turn of the pivot swings
  // the camera.
  if (cam && CamTarget && CamPivot) {
    cam->SetParent(CamTarget);
    CamPivot->SetParent(CamTarget);
    CamPivot->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    CamPivot->transform().localPosition = glm::vec3(0.0f);
    cam->SetParent(CamPivot);
  }
  if (AnimSpeed* swing = CamPivot ? CamPivot->GetComponent<AnimSpeed>() : nullptr) swing->SetEnabled(true);

  if (AnimationState* s = own ? own->GetState("CamToCar") : nullptr) s->speed = 0.8f;
  CrossFade(camAnim, "CamToCar");
  fillCheck = false;
}

void Starter::FixedUpdate() {
  if (!PlayerFill || !EnemyFill) return;
  const float p = PlayerFill->fillAmount();
  const float e = EnemyFill->fillAmount();
  Animation* own = OwnAnimation();
  AnimationState* onEnemy = own ? own->GetState("CamOnEnemy") : nullptr;
  // fillCheck keeps the fade from restarting on every step while the opponent stays ahead, and
  // leadcheck lets the way back run only after a turn to the opponent. Both are cleared there, so
  // a new lead can turn the camera again.
  if (e > p + kLeadMargin && p < kLeadCheckEnd && !fillCheck) {
    if (onEnemy) onEnemy->speed = 0.8f;
    CrossFade(AnimationOf(MainCamera()), "CamOnEnemy");
    fillCheck = true;
    leadcheck = true;
  } else if (e < p + kLeadMargin && p < kLeadCheckEnd && leadcheck) {
    if (onEnemy) {
      onEnemy->SetNormalizedTime(1.0f);
      onEnemy->speed = -0.8f;
    }
    CrossFade(AnimationOf(MainCamera()), "CamOnEnemy");
    fillCheck = false;
    leadcheck = false;
  }
}

Routine Starter::Launch() {
  Log::Info("UserLaunched");
  Launched = true;
  Send(Player, "EnableControls");
  Send(Enemy, "EnableControls");
  Send(UIContents.empty() ? nullptr : UIContents[0], "ReverseAnim");
  GameObject* cam = MainCamera();
  if (Animation* a = AnimationOf(cam)) a->Stop();
  // CameraFollow measures its offset when it is switched on, so the spot where the stopped
  // animation left the camera sets the chase distance.
  if (CameraFollow* follow = cam ? cam->GetComponent<CameraFollow>() : nullptr) follow->SetEnabled(true);
  if (AudioSource* a = AudioOf(cam)) a->mute = true;
  co_await WaitForSeconds(1.1);
  Show(NosButton, true);
  // Read after the wait, so a SetNosLevel message that arrives during it still counts.
  if (isNOSPur)
    Send(NosButtonScript, "SetNosLabel", 100);
  else
    Send(NosButtonScript, "SetNosLabel");
  Show(GearButton, true);
}

void Starter::SetNosLevel(bool isNOS) { isNOSPur = isNOS; }

Routine Starter::CheckTutorial() {
  GameObject* panel = nullptr;
  // Each delay follows the dismissal of the previous panel; step 1 has none because Opening has
  // already waited ten seconds. A step outside 1 to 4 returns before anything is frozen.
  switch (Step) {
    case 1: panel = Step_1; break;
    case 2: co_await WaitForSeconds(4.2); panel = Step_2; break;
    case 3: co_await WaitForSeconds(2.2); panel = Step_3; break;
    case 4: co_await WaitForSeconds(3.2); panel = Step_4; break;
    default: co_return;
  }
  engine().time().timeScale = 0.0f;
  engine().Get<AudioSystem>().SetListenerPaused(true);
  Show(panel, true);
  Show(TutorialBlocker, true);
}

void Starter::HideTutorialPanels() {
  for (GameObject* o : {Step_1, Step_2, Step_3, Step_4, TutorialBlocker}) Show(o, false);
}

void Starter::TutorialLearned() {
  HideTutorialPanels();
  if (Step == 4) {
    engine().prefs().SetInt(kTutorialKey, 1);
  } else {
    ++Step;
    // Steps 2 to 4 wait before they freeze the game, so time restarts below first and the next
    // panel's freeze is not undone.
    StartRoutine(CheckTutorial());
  }
  engine().time().timeScale = 1.0f;
  engine().Get<AudioSystem>().SetListenerPaused(false);
}

}  // namespace zr

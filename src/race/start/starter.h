// Opens a race: intro camera, countdown, launch of both cars, the first-races tutorial, and the
// camera swing toward a leading opponent.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace zr {

class ActivatedCar;
class Animation;
class AudioSource;
class GameObject;
class UISprite;

class Starter : public Component {
 public:
  // Lead camera check: how far ahead the opponent must be, and where the camera stops moving.
  static constexpr float kLeadMargin = 0.02f;
  static constexpr float kLeadCheckEnd = 0.75f;

  int countMax = 0;

 private:
  int countDown = 0;

 public:
  std::vector<GameObject*> LabelsObjs;  // index 0 is the start signal
  std::vector<GameObject*> UIContents;  // element 0 is the gas-pedal panel
  bool Launched = false;
  bool AutoLaunch = false;
  GameObject* Player = nullptr;
  GameObject* Enemy = nullptr;
  std::vector<GameObject*> LaunchedStatus;
  GameObject* NosButton = nullptr;
  GameObject* GearButton = nullptr;

 private:
  int lauchMaxCount = 3;
  int lauchCountDown = 0;
  int Status = 0;

 public:
  GameObject* myMeter = nullptr;
  UISprite* GasFill = nullptr;

 private:
  float StartRPM = 0.0f;

 public:
  GameObject* CamTarget = nullptr;
  GameObject* CamPivot = nullptr;
  GameObject* FilmEffect = nullptr;
  UISprite* EnemyFill = nullptr;
  UISprite* PlayerFill = nullptr;
  bool fillCheck = false;
  bool leadcheck = false;
  int myPos = 0;
  GameObject* FininshLine = nullptr;
  AudioSource* EngineAudio = nullptr;
  GameObject* Timer = nullptr;
  GameObject* TireSkidSound = nullptr;
  GameObject* Music = nullptr;
  GameObject* Step_1 = nullptr;
  GameObject* Step_2 = nullptr;
  GameObject* Step_3 = nullptr;
  GameObject* Step_4 = nullptr;
  int Step = 0;
  GameObject* TutorialBlocker = nullptr;
  GameObject* NosButtonScript = nullptr;
  bool isNOSPur = false;
  ActivatedCar* PlayerActivator = nullptr;
  ActivatedCar* EnemyActivator = nullptr;

  Routine StartAnim();
  Routine StartRace();
  Routine CheckTutorial();
  void AutoLaunchCar();
  void StarterCam();
  // A manual launch; invoked by name ("Launch") from a control or an animation event.
  Routine Launch();
  void SetNosLevel(bool isNOS);
  // The tutorial panels' acknowledge button; also invoked by name ("TutorialLearned").
  void TutorialLearned();


 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  Routine Opening();

  Animation* OwnAnimation() const;
  GameObject* MainCamera() const;
  void HideTutorialPanels();
};

}  // namespace zr

// The opening of a race scene: the main camera with its intro clips and the Starter, the meter rig
// with the real player car, the gas-pedal panel, countdown labels, tutorial panels, progress bars,
// and recorders standing in for the opponent, the race timer and the nitrous button.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/anim_speed.h"
#include "race/meter/meter_rig.h"
#include "race/start/camera_follow.h"
#include "race/start/gas_pedal.h"
#include "race/start/starter.h"
#include "support/recorder.h"

namespace zr::test {

// Game times at which its object was shown and hidden.
class ShownProbe : public Component {
 public:
  // Both lists grow in step with the object's switches, so the size tells how often it was shown
  // and the entry tells when, in game time that stands still while the scale is 0.
  std::vector<double> shown, hidden;

 protected:
  void OnEnable() override { shown.push_back(time().time); }
  void OnDisable() override { hidden.push_back(time().time); }
};

// Intro lengths: 4 × 0.25 + 2 × 0.5 + 2 × 0.5 = 3 s; the countdown begins 1.5 s later.
inline constexpr double kIntroSeconds = 3.0;
inline constexpr double kFirstLabelAt = kIntroSeconds + 1.5;

// The pointers are borrowed from the scene that BuildStartRig filled, so they hold only while that
// scene is loaded. Loading it again builds new objects and needs a new StartRig.
struct StartRig {
  MeterRig meter;
  Starter* starter = nullptr;
  GameObject* camera = nullptr;
  Animation* cameraAnim = nullptr;
  AudioSource* cameraAudio = nullptr;
  CameraFollow* follow = nullptr;
  GameObject* pedalPanel = nullptr;
  GasPedal* pedal = nullptr;
  MessageRecorder* pedalOps = nullptr;
  Animation* body = nullptr;
  MessageRecorder* enemy = nullptr;
  MessageRecorder* timer = nullptr;
  GameObject* nos = nullptr;
  MessageRecorder* nosOps = nullptr;
  // Indexed by the number in the label's name, which is the reverse of the order shown: with
  // countMax 3, labels[3] comes first and labels[0] comes with the launch.
  std::vector<ShownProbe*> labels;
  std::vector<GameObject*> steps;  // Step_1 .. Step_4
  GameObject* blocker = nullptr;
  GameObject* camTarget = nullptr;
  GameObject* pivot = nullptr;
  AudioSource* engineAudio = nullptr;
  AudioSource* skid = nullptr;
  AudioSource* music = nullptr;
  UISprite* playerFill = nullptr;
  UISprite* enemyFill = nullptr;
};

// Mono at 8000 Hz, so 5.0 seconds becomes 40000 zero samples. A fraction of a frame is cut off by
// the cast.
inline AudioClipPtr SilentClip(const char* name, double seconds) {
  const int frames = static_cast<int>(seconds * 8000);
  return AudioClip::FromSamples(name, 8000, 1, std::vector<float>(static_cast<size_t>(frames), 0.0f));
}

// Must run as a scene's builder, before its components wake: the Starter is added early but gets
// its fields only at the end. A countMax of n makes n + 1 labels, Count0 to Count n, so 0 still
// leaves one.
inline StartRig BuildStartRig(Scene& s, int countMax) {
  StartRig r;
  r.meter = BuildMeterRig(s);
  r.meter.gearButton->SetActive(false);

  GameObject& bodyObj = s.CreateObject("Body", &r.meter.car->gameObject());
  r.body = &bodyObj.AddComponent<Animation>();
  // Without this the clip could already be running when the pedal is pressed, and a test could not
  // tell that the press played it.
  r.body->playAutomatically = false;
  r.body->AddClip(AnimationClip::Create("CarStart", 0.5f));
  r.meter.car->Anim = &bodyObj;

  r.camera = &s.CreateObject("Main Camera");
  r.camera->SetTag("MainCamera");
  r.camera->AddComponent<Camera>();
  r.cameraAnim = &r.camera->AddComponent<Animation>();
  struct ClipSpec {
    const char* name;
    float length;
  };
  // The three CutSceneCam lengths are tied to kIntroSeconds. Making CutSceneCam1 0.5 s long, for
  // example, would stretch the intro from 3 s to 4 s and move every later time the tests expect.
  for (ClipSpec c : {ClipSpec{"CutSceneCam1", 0.25f}, {"CutSceneCam2", 0.5f}, {"CutSceneCam3", 0.5f},
                     {"RaceCamIdle", 1.0f}, {"CamStartFOV", 0.5f}, {"CamLookAt", 0.5f}, {"CamToCar", 1.0f},
                     {"CamOnEnemy", 1.0f}})
    r.cameraAnim->AddClip(AnimationClip::Create(c.name, c.length));
  r.cameraAudio = &r.camera->AddComponent<AudioSource>();
  r.follow = &r.camera->AddComponent<CameraFollow>();
  // Starts off so that a test can see the manual launch switch it on.
  r.follow->SetEnabled(false);
  r.starter = &r.camera->AddComponent<Starter>();

  // Looked up by name and dereferenced at once, so a Canvas has to exist before this point.
  GameObject& canvas = *s.engine().Find("Canvas");
  r.pedalPanel = &s.CreateObject("GasPanel", &canvas);
  // Closed before the pedal joins it, because the pedal blips the throttle when its panel opens,
  // and that has to wait for the end of the intro.
  r.pedalPanel->SetActive(false);
  r.pedalPanel->AddComponent<UIRect>().Place({0.5f, 0.5f}, {-300.0f, 0.0f}, {200.0f, 100.0f});
  r.pedalPanel->AddComponent<UIButton>("GasPedal");
  r.pedal = &r.pedalPanel->AddComponent<GasPedal>();
  r.pedal->myMeter = r.meter.meter;
  // Sits beside the real GasPedal on one object, so messages sent to the panel are logged without
  // replacing the pedal.
  r.pedalOps = &r.pedalPanel->AddComponent<MessageRecorder>();
  r.pedalOps->Listen("NoPress");
  r.pedalOps->Listen("ReverseAnim");

  GameObject& enemy = s.CreateObject("EnemyCar");
  enemy.SetTag("Enemy");
  r.enemy = &enemy.AddComponent<MessageRecorder>();
  r.enemy->Listen("EnableControls");
  GameObject& timer = s.CreateObject("Timer");
  r.timer = &timer.AddComponent<MessageRecorder>();
  r.timer->Listen("StartTimer");
  r.nos = &s.CreateObject("NosButton", &canvas);
  r.nos->SetActive(false);
  r.nosOps = &r.nos->AddComponent<MessageRecorder>();
  r.nosOps->Listen("SetNosLabel");

  std::vector<GameObject*> labels;
  for (int i = 0; i <= countMax; ++i) {
    GameObject& l = s.CreateObject("Count" + std::to_string(i), &canvas);
    // Switched off before the probe is added, so building the scene leaves no entry and the first
    // time in shown is the countdown's own.
    l.SetActive(false);
    r.labels.push_back(&l.AddComponent<ShownProbe>());
    labels.push_back(&l);
  }
  for (const char* name : {"Step_1", "Step_2", "Step_3", "Step_4"}) {
    r.steps.push_back(&s.CreateObject(name, &canvas));
    r.steps.back()->SetActive(false);
  }
  r.blocker = &s.CreateObject("TutorialBlocker", &canvas);
  r.blocker->SetActive(false);

  r.camTarget = s.engine().Find("CamTarget");
  r.pivot = &s.CreateObject("Pivot");
  // Any offset but zero will do: the launch must reset it, and a pivot already at the origin would
  // hide a missing reset.
  r.pivot->transform().localPosition = {1.0f, 2.0f, 3.0f};
  r.pivot->AddComponent<Animation>().AddClip(AnimationClip::Create("PivotSwing", 1.0f));
  AnimSpeed& swing = r.pivot->AddComponent<AnimSpeed>();
  swing.Anim = "PivotSwing";
  swing.SetEnabled(false);

  auto audio = [&](const char* name, bool mute) {
    AudioSource& a = s.CreateObject(name).AddComponent<AudioSource>();
    a.clip = SilentClip(name, 5.0);
    a.mute = mute;
    return &a;
  };
  // Only the engine begins muted, since the end of the intro is what unmutes it.
  r.engineAudio = audio("EngineAudio", true);
  r.skid = audio("TireSkid", false);
  r.music = audio("Music", false);

  r.playerFill = &s.CreateObject("PlayerFill", &canvas).AddComponent<UISprite>("bar");
  r.enemyFill = &s.CreateObject("EnemyFill", &canvas).AddComponent<UISprite>("bar");
  // Level bars keep the opponent from counting as ahead until a test sets the fills itself.
  r.playerFill->SetFillAmount(0.0f);
  r.enemyFill->SetFillAmount(0.0f);

  Starter& st = *r.starter;
  st.countMax = countMax;
  st.LabelsObjs = labels;
  st.UIContents = {r.pedalPanel};
  st.NosButton = r.nos;
  st.GearButton = r.meter.gearButton;
  st.myMeter = &r.meter.meter->gameObject();
  st.PlayerFill = r.playerFill;
  st.EnemyFill = r.enemyFill;
  st.Timer = &timer;
  st.TireSkidSound = &r.skid->gameObject();
  st.Music = &r.music->gameObject();
  st.Step_1 = r.steps[0];
  st.Step_2 = r.steps[1];
  st.Step_3 = r.steps[2];
  st.Step_4 = r.steps[3];
  st.TutorialBlocker = r.blocker;
  st.NosButtonScript = r.nos;
  return r;
}

}  // namespace zr::test

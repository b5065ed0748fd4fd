// A small race for the car tests: the player car and the opponent on parallel lanes heading +z
// to a finish 1000 units ahead, their progress bars, the opponent's meter, the nitrous button and
// the player's rev meter (kept inactive, so only the calls made on it count). One frame is one
// fixed step.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/mission_manager.h"
#include "race/cars/car_audio.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"
#include "race/cars/enemy_meter_script.h"
#include "race/cars/nos_button.h"
#include "presentation/scroll_car_env.h"
#include "race/meter/meter_script.h"
#include "race/setup/car_activator.h"
#include "support/harness.h"

namespace zr::test {

// The defaults give a boss race with every opponent gear below the player's, a stage 2 nitrous and
// the meter and tags in place. A test names just the options it changes.
struct RigOptions {
  uint64_t seed = 7;
  std::vector<int> playerGears{20, 30, 40, 50, 60};
  std::vector<int> enemyGears{11, 12, 13, 14, 15};
  std::vector<float> nosFactors{1.0f, 2.0f, 2.5f, 3.0f};
  bool easy = false, medium = false, boss = true;
  bool withMeter = true;  // the opponent's meter is wired to the opponent
  bool withTags = true;  // without them the cars are found through their activators
  // The mission record the race is loaded with.
  int nitroStage = 2;
  bool isWin = true;
  std::string raceType = "StreetRace";
};

// The harness owns the engine, and the raw pointers refer to objects of the "Cars" scene, so they
// hold while that scene is loaded. Build fills them in during construction, and a test can then
// read or change components directly between steps.
class CarRig {
 public:
  // At 0.02 s there are 50 steps to a second. Tests that count steps or compare positions step by
  // step depend on a frame being one step long.
  static constexpr float kDt = 0.02f;
  static constexpr float kFinishZ = 1000.0f;

  // The mission record is written before the scene is loaded, so the components wake to this
  // test's values and not to an earlier test's.
  explicit CarRig(RigOptions o = {}) : h(o.seed, false) {
    h.engine().SetFrameSeconds(kDt);
    MissionManager::NitroStage = o.nitroStage;
    MissionManager::isWin = o.isWin;
    MissionManager::RaceType = o.raceType;
    // The options are captured by value because the builder is stored in the engine and may
    // outlive the constructor's argument. It also holds this, so the rig must stay where it was
    // built.
    h.engine().RegisterScene("Cars", [this, o](Scene& s) { Build(s, o); });
    // Loads at once, so the pointers are set when the constructor returns. It has to be in the
    // body: the members' nullptr initialisers run after h is made and would wipe pointers set any
    // earlier.
    h.engine().LoadSceneNow("Cars");
  }

  // One frame, one fixed step.
  void Step(int n = 1) { h.RunFrames(n); }
  void Seconds(double s) { h.RunFor(s); }
  float PlayerZ() const { return car->transform().position().z; }
  float EnemyZ() const { return enemy->transform().position().z; }
  // Through the named operation, as the start sends it.
  void Launch() {
    // Player first, then opponent, within the same frame, so neither car gets a step ahead of the
    // other.
    car->gameObject().SendMessage("EnableControls");
    enemy->gameObject().SendMessage("EnableControls");
  }
  // Meant for the wheels that Build makes. Neither the Animation nor the state is checked for
  // null, so an object without a WheelRotate clip must not be passed.
  static float WheelSpeed(GameObject* wheel) { return wheel->GetComponent<Animation>()->GetState("WheelRotate")->speed; }
  static bool WheelPlays(GameObject* wheel) { return wheel->GetComponent<Animation>()->IsPlaying("WheelRotate"); }

  // Declared first, so it is destroyed last, after the pointers that refer into its engine.
  Harness h;
  ZR_DragCarController* car = nullptr;
  ScrollCarEnv* backdrop = nullptr;
  ZR_DragAIController* enemy = nullptr;
  EnemyMeterScript* enemyMeter = nullptr;
  ZR_NosButton* nos = nullptr;
  MeterScript* meter = nullptr;
  UISprite* playerFill = nullptr;
  UISprite* enemyFill = nullptr;
  UISprite* enemyGas = nullptr;
  UISprite* nosGauge = nullptr;
  UILabel* nosLabel = nullptr;
  GameObject* rays = nullptr;
  GameObject* speedFx = nullptr;
  std::array<GameObject*, 2> flames{};
  std::array<GameObject*, 2> playerWheels{};
  std::array<GameObject*, 2> enemyWheels{};
  Animation* playerBody = nullptr;
  Animation* enemyBody = nullptr;
  Transform* enemyNeedle = nullptr;
  Transform* nosNeedle = nullptr;
  CarActivator* playerActivator = nullptr;
  CarActivator* enemyActivator = nullptr;

 private:
  // Automatic play is turned off, so a clip that is playing was started by the code under test.
  // The clips loop, so one does not end by itself and IsPlaying turns false when something stops
  // it.
  static Animation& Clips(GameObject& o, std::vector<std::string> names) {
    auto& anim = o.AddComponent<Animation>();
    anim.playAutomatically = false;
    for (auto& n : names) anim.AddClip(AnimationClip::Create(n, 1.0f, WrapMode::Loop));
    return anim;
  }

  void Build(Scene& s, const RigOptions& o) {
    // Built first because both cars take its transform as their finish.
    auto& finish = s.CreateObject("Finish");
    finish.transform().localPosition = {0.0f, 0.0f, kFinishZ};
    playerFill = &s.CreateObject("PlayerFill").AddComponent<UISprite>();
    enemyFill = &s.CreateObject("EnemyFill").AddComponent<UISprite>();
    playerFill->SetFillAmount(0.0f);
    enemyFill->SetFillAmount(0.0f);

    auto& meterObj = s.CreateObject("Meter");
    // Switched off before the script is added, so that MeterScript never runs a frame and its
    // state changes just through calls made on it.
    meterObj.SetActive(false);
    meter = &meterObj.AddComponent<MeterScript>();

    auto& p = s.CreateObject("PlayerCar");
    if (o.withTags) p.SetTag("Player");
    // 500 samples at 1000 a second make a clip of half a second.
    p.AddComponent<AudioSource>().clip = AudioClip::FromSamples("shift", 1000, 1, std::vector<float>(500, 0.1f));
    car = &p.AddComponent<ZR_DragCarController>();
    backdrop = &p.AddComponent<ScrollCarEnv>();
    car->GearSpeed = o.playerGears;
    // Brake power and multiplier match the opponent's below. The motion test needs that, as it
    // expects both cars to stop on the same step.
    car->BrakePower = 10.0f;
    car->RMP_Multiplier = 1.0f;
    car->FinisObj = &finish.transform();
    car->PosFill = playerFill;
    car->Nos_Multiplier = o.nosFactors;
    for (size_t i = 0; i < flames.size(); ++i) {
      flames[i] = &s.CreateObject("Flame" + std::to_string(i), &p);
      flames[i]->SetActive(false);
    }
    car->NosEffect = {flames[0], flames[1]};
    speedFx = &s.CreateObject("SpeedFx", &p);
    speedFx->SetActive(false);
    car->SpeedFx = speedFx;
    auto& body = s.CreateObject("Body", &p);
    playerBody = &Clips(body, {"CarStart", "CarShift", "CarBrake"});
    car->Anim = &body;
    for (size_t i = 0; i < playerWheels.size(); ++i) {
      playerWheels[i] = &s.CreateObject("Wheel" + std::to_string(i), &p);
      Clips(*playerWheels[i], {"WheelRotate"});
    }
    car->Wheeles = {playerWheels[0], playerWheels[1]};

    auto& meterE = s.CreateObject("EnemyMeter");
    // One gas sprite serves both the opponent's meter and the opponent itself, so a change made by
    // either is seen by the other.
    enemyGas = &s.CreateObject("EnemyGas", &meterE).AddComponent<UISprite>();
    enemyGas->SetFillAmount(EnemyMeterScript::kRestFill);
    enemyNeedle = &s.CreateObject("EnemyNeedle", &meterE).transform();
    enemyMeter = &meterE.AddComponent<EnemyMeterScript>();
    enemyMeter->GasFill = enemyGas;
    enemyMeter->Needle = enemyNeedle;

    auto& e = s.CreateObject("EnemyCar");
    if (o.withTags) e.SetTag("Enemy");
    // Four units to the side but level in z with the player, so PlayerZ and EnemyZ can be compared
    // directly as distance covered.
    e.transform().localPosition = {4.0f, 0.0f, 0.0f};
    enemy = &e.AddComponent<ZR_DragAIController>();
    enemy->GearSpeed = o.enemyGears;
    enemy->BrakePower = 10.0f;
    enemy->RMP_Multiplier = 1.0f;
    enemy->isEasy = o.easy;
    enemy->isMedium = o.medium;
    enemy->isBoss = o.boss;
    enemy->FinisObj = &finish.transform();
    enemy->PosFill = enemyFill;
    enemy->GasFill = enemyGas;
    // With the option off the meter object still exists and enemyMeter is still set, but the
    // opponent is not told of it.
    if (o.withMeter) enemy->myMeter = enemyMeter;
    auto& eBody = s.CreateObject("EnemyBody", &e);
    enemyBody = &Clips(eBody, {"CarShift", "CarBrake"});
    enemy->Anim = &eBody;
    for (size_t i = 0; i < enemyWheels.size(); ++i) {
      enemyWheels[i] = &s.CreateObject("EnemyWheel" + std::to_string(i), &e);
      Clips(*enemyWheels[i], {"WheelRotate"});
    }
    enemy->Wheeles = {enemyWheels[0], enemyWheels[1]};

    auto& b = s.CreateObject("NosButton");
    b.AddComponent<UIButton>("Nitrous");
    Clips(b, {"NosClick"});
    b.AddComponent<AudioSource>();
    nosGauge = &s.CreateObject("NosGauge", &b).AddComponent<UISprite>();
    nosLabel = &s.CreateObject("NosAmount", &b).AddComponent<UILabel>();
    nosNeedle = &s.CreateObject("NosNeedle", &b).transform();
    rays = &s.CreateObject("Rays");
    rays->SetActive(false);
    nos = &b.AddComponent<ZR_NosButton>();
    nos->Fillbar = nosGauge;
    nos->NosAmount = nosLabel;
    nos->Needle = nosNeedle;
    nos->Rays = rays;
    nos->myMeter = meter;
    // 2000 samples at 1000 a second make this clip two seconds long.
    nos->NosAudio = AudioClip::FromSamples("nos", 1000, 1, std::vector<float>(2000, 0.1f));
    // 76 degrees at 0.01 per degree reads 0.85; 50 degrees a second takes 1 degree a step.
    nos->NeedleRotation = 76.0f;
    nos->needleSpeed = 50.0f;
    nos->fill_diff = 0.01f;

    // Kept inactive: only their ActivatedCar is read here.
    for (bool ai : {false, true}) {
      auto& a = s.CreateObject(ai ? "EnemyActivator" : "PlayerActivator");
      a.SetActive(false);
      auto& activator = a.AddComponent<CarActivator>();
      activator.isAI = ai;
      activator.ActivatedCar = ai ? &e : &p;
      (ai ? enemyActivator : playerActivator) = &activator;
    }
    // The cars are wired crosswise: each gets the other's activator, whose ActivatedCar is its
    // rival. The opponent's meter and the nitrous button get the activator of the car they belong
    // to.
    car->carActivator = enemyActivator;
    enemy->PlayerActivator = playerActivator;
    enemyMeter->carActivator = enemyActivator;
    nos->PlayerActivator = playerActivator;
  }
};

}  // namespace zr::test

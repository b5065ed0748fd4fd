#include "scenes/race_scene.h"

#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/sounds.h"
#include "assets/world.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/anim_speed.h"
#include "presentation/fill_needle.h"
#include "presentation/scroll_car_env.h"
#include "race/cars/car_audio.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"
#include "race/cars/enemy_meter_script.h"
#include "race/cars/nos_button.h"
#include "race/finish/finish_line.h"
#include "race/finish/first_run.h"
#include "race/finish/get_time.h"
#include "race/finish/race_timer.h"
#include "race/finish/summary.h"
#include "race/meter/gear_effect.h"
#include "race/meter/meter_script.h"
#include "race/meter/shift_gear.h"
#include "race/setup/activated_car.h"
#include "race/setup/car_activator.h"
#include "race/setup/pause_resume.h"
#include "race/start/cam_target_follow.h"
#include "race/start/camera_follow.h"
#include "race/start/gas_pedal.h"
#include "race/start/starter.h"
#include "content/game_content.h"
#include "scenes/race_clips.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

using build::Place;
namespace colors = build::colors;

glm::vec4 ToColor(const Rgba& c) { return {c.r, c.g, c.b, c.a}; }

// Everything the builder wires across sections.
struct RaceRig {
  const GameContent* content = nullptr;
  RaceVenue venue = RaceVenue::NightStrip;
  Scene* scene = nullptr;

  GameObject* finish = nullptr;
  GameObject* camTrigger = nullptr;
  GameObject* camTarget = nullptr;
  GameObject* pivot = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* finishCam = nullptr;
  GameObject* statsCam = nullptr;
  CarActivator* playerActivator = nullptr;
  CarActivator* enemyActivator = nullptr;

  // HUD
  GameObject* hud = nullptr;
  MeterScript* meter = nullptr;
  GameObject* meterPanel = nullptr;
  GameObject* pedalPanel = nullptr;
  GameObject* progressPanel = nullptr;
  GameObject* timerPanel = nullptr;
  GameObject* gearButton = nullptr;
  GameObject* nosButton = nullptr;
  ZR_NosButton* nos = nullptr;
  UISprite* playerFill = nullptr;
  UISprite* enemyFill = nullptr;
  RaceTimer* timer = nullptr;
  GameObject* pauseButton = nullptr;
  EnemyMeterScript* enemyMeter = nullptr;
  UISprite* enemyGasFill = nullptr;
  std::vector<GameObject*> countdownLabels;
  std::vector<GameObject*> tutorialSteps;
  GameObject* tutorialBlocker = nullptr;
  GameObject* tireSkid = nullptr;
  GameObject* music = nullptr;
  GameObject* winBanner = nullptr;
  GameObject* loseBanner = nullptr;
  GameObject* finishBackground = nullptr;
  GameObject* summary = nullptr;

  std::vector<GameObject*> playerCars;
  std::vector<GameObject*> enemyCars;
  std::vector<GameObject*> copCars;
  std::vector<std::shared_ptr<Material>> playerBodies;
};

std::shared_ptr<Material> BodyMaterial(const glm::vec4& paint) {
  auto m = std::make_shared<Material>("carbody");
  m->SetColor("_Color", paint);
  m->SetColor("_DecalColor", glm::vec4(1.0f));
  m->SetFloat("_decalPower", 0.0f);
  m->SetCubemap("_Cube", "env_sharp");
  m->SetFloat("_EnvTimer", 0.0f);
  return m;
}

std::shared_ptr<Material> Lit(const glm::vec4& color, const std::string& texture = {}) {
  auto m = std::make_shared<Material>("lit");
  m->SetColor("_Color", color);
  if (!texture.empty()) m->SetTexture("_MainTex", texture);
  return m;
}

std::shared_ptr<Material> Unlit(const std::string& texture) {
  auto m = std::make_shared<Material>("unlit");
  m->SetColor("_Color", glm::vec4(1.0f));
  m->SetTexture("_MainTex", texture);
  return m;
}

std::shared_ptr<Material> Glow(const glm::vec4& color) {
  auto m = std::make_shared<Material>("emissive");
  m->SetColor("_Color", color);
  return m;
}

MeshRenderer& AddMesh(GameObject& o, std::string mesh, std::shared_ptr<Material> material) {
  auto& r = o.AddComponent<MeshRenderer>();
  r.meshName = std::move(mesh);
  r.materials.push_back(std::move(material));
  return r;
}

Animation& AddAnimation(GameObject& o, std::initializer_list<clips::Clip> list, bool playAutomatically = false) {
  auto& a = o.AddComponent<Animation>();
  a.playAutomatically = playAutomatically;
  for (const auto& c : list) a.AddClip(c);
  return a;
}

// ------------------------------------------------------------------------------------ world

void BuildWorld(RaceRig& rig) {
  Scene& s = *rig.scene;
  const StripData& strip = rig.content->tuning.strip;
  bool night = rig.venue == RaceVenue::NightStrip;

  auto& sun = s.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({night ? 35.0f : 55.0f, 30.0f, 0.0f});
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.color = night ? glm::vec4(0.55f, 0.5f, 0.9f, 1.0f) : glm::vec4(1.0f, 0.96f, 0.88f, 1.0f);
  light.intensity = night ? 0.7f : 1.1f;

  auto& road = s.CreateObject(night ? "Strip" : "Runway");
  road.transform().localPosition = {0.0f, 0.0f, (strip.startZ + strip.finishZ + strip.runout) * 0.5f - 40.0f};
  const std::string roadMesh = night ? "strip_night" : "runway_day";
  AddMesh(road, roadMesh, Lit(glm::vec4(1.0f), roadMesh));
  auto& scenery = s.CreateObject("Scenery");
  // The night city's lights are painted into its texture.
  const std::string sceneryMesh = night ? "city_night" : "airfield_day";
  const auto sceneryMaterial = night ? Unlit(sceneryMesh) : Lit(glm::vec4(1.0f), sceneryMesh);
  auto addPieces = [&](const std::string& mesh, float drawDistance) {
    for (const std::string& piece : assetgen::SceneryPieces(strip, mesh))
      AddMesh(s.CreateObject("SceneryPiece", &scenery), piece, sceneryMaterial).drawDistance = drawDistance;
  };
  addPieces(sceneryMesh, 0.0f);
  // Lamps, palms and signs farther than this are a pixel or two wide; they are left out there.
  if (night) addPieces("city_night_detail", 260.0f);
  auto& startLights = s.CreateObject("StartLights");
  startLights.transform().localPosition = {0.0f, 0.0f, 6.0f};
  AddMesh(startLights, "start_lights", Unlit("start_lights"));

  rig.finish = &s.CreateObject("FinishLine");
  rig.finish->transform().localPosition = {0.0f, 1.0f, strip.finishZ};
  AddMesh(*rig.finish, "finish_gantry", Unlit("finish_gantry"));
  auto& finishBox = rig.finish->AddComponent<BoxCollider>();
  finishBox.isTrigger = true;
  finishBox.size = {14.0f, 4.0f, 1.0f};

  auto& sky = s.CreateObject("Sky");
  AddMesh(sky, "sky", [&] {
    auto m = std::make_shared<Material>("sky");
    m->SetCubemap("_Cube", night ? "sky_night" : "sky_day");
    return m;
  }());
}

// ------------------------------------------------------------------------------------ cameras

void BuildCameras(RaceRig& rig) {
  Scene& s = *rig.scene;
  bool night = rig.venue == RaceVenue::NightStrip;
  const glm::vec4 clear = night ? glm::vec4(0.03f, 0.02f, 0.08f, 1) : glm::vec4(0.55f, 0.72f, 0.92f, 1);

  rig.camTarget = &s.CreateObject("CamTarget");
  rig.camTarget->AddComponent<CamTargetFollow>();
  AddAnimation(*rig.camTarget, {clips::CamJolt()});
  rig.pivot = &s.CreateObject("Pivot", rig.camTarget);
  AddAnimation(*rig.pivot, {clips::PivotSway()});
  auto& sway = rig.pivot->AddComponent<AnimSpeed>();
  sway.Anim = "PivotSway";
  sway.SetEnabled(false);

  rig.mainCamera = &s.CreateObject("Main Camera");
  rig.mainCamera->SetTag("MainCamera");
  rig.mainCamera->transform().localPosition = {-7.5f, 0.9f, 9.0f};
  auto& cam = rig.mainCamera->AddComponent<Camera>();
  cam.clearColor = clear;
  cam.clearFlags = CameraClearFlags::Skybox;
  cam.depth = 0;
  auto& anim = AddAnimation(*rig.mainCamera,
                            {clips::CutSceneCam1(), clips::CutSceneCam2(), clips::CutSceneCam3(), clips::RaceCamIdle(),
                             clips::CamStartFOV(), clips::CamLookAt(), clips::CamToCar(), clips::CamOnEnemy()},
                            true);
  // The opening shot plays once over the four lengths the start waits for it.
  anim.GetState("CutSceneCam1")->speed = 0.25f;
  auto& crowd = rig.mainCamera->AddComponent<AudioSource>();
  crowd.clip = sounds::Crowd();
  crowd.loop = true;
  crowd.volume = 0.35f;
  crowd.playOnAwake = true;
  rig.mainCamera->AddComponent<CameraFollow>().SetEnabled(false);

  // Beside the line, low, looking back at the cars as they cross.
  const StripData& strip = rig.content->tuning.strip;
  rig.finishCam = &s.CreateObject("FinishCam");
  rig.finishCam->transform().localPosition = {-8.0f, 2.2f, strip.finishZ + 30.0f};
  rig.finishCam->transform().SetLocalEulerAngles({5.0f, 165.0f, 0.0f});
  auto& fc = rig.finishCam->AddComponent<Camera>();
  fc.clearColor = clear;
  fc.depth = 1;
  fc.fieldOfView = 50.0f;
  rig.finishCam->SetActive(false);

  rig.statsCam = &s.CreateObject("StatsCam");
  rig.statsCam->transform().localPosition = {-5.0f, 1.6f, strip.finishZ + 60.0f};
  rig.statsCam->transform().SetLocalEulerAngles({8.0f, 200.0f, 0.0f});
  auto& sc = rig.statsCam->AddComponent<Camera>();
  sc.clearColor = clear;
  sc.depth = 2;
  rig.statsCam->SetActive(false);

  auto& camTrigger = s.CreateObject("FinishCamTrigger");
  rig.camTrigger = &camTrigger;
  camTrigger.transform().localPosition = {0.0f, 1.0f, strip.finishCameraZ};
  auto& box = camTrigger.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {14.0f, 4.0f, 1.0f};
}

// ------------------------------------------------------------------------------------ cars

GameObject& CarBody(Scene& s, GameObject& root, const std::string& mesh, const CarShape& shape,
                    std::shared_ptr<Material> body, const char* colliderTag) {
  auto& anim = s.CreateObject("Anim", &root);
  AddAnimation(anim, {clips::CarStart(), clips::CarShift(), clips::CarBrake()});
  auto& bodyObject = s.CreateObject("Body", &anim);
  bodyObject.SetTag(colliderTag);
  AddMesh(bodyObject, mesh, std::move(body));
  auto& glass = s.CreateObject("Glass", &bodyObject);
  auto glassMaterial = BodyMaterial(glm::vec4(0.02f, 0.025f, 0.05f, 1.0f));
  glassMaterial->SetFloat("_Reflection", 0.55f);
  AddMesh(glass, mesh + "_glass", glassMaterial);
  auto& lamps = s.CreateObject("Lights", &bodyObject);
  AddMesh(lamps, mesh + "_lights", Unlit("car_lights"));
  auto& collider = bodyObject.AddComponent<BoxCollider>();
  collider.size = {shape.width, shape.height, shape.length};
  collider.center = {0.0f, shape.height * 0.5f, 0.0f};

  const float x = shape.width * 0.5f - 0.05f, zf = shape.length * 0.33f, zr = -shape.length * 0.32f;
  const glm::vec3 wheels[] = {{-x, shape.wheelSize, zf}, {x, shape.wheelSize, zf}, {-x, shape.wheelSize, zr}, {x, shape.wheelSize, zr}};
  for (const glm::vec3& w : wheels) {
    auto& wheel = s.CreateObject("Wheel", &root);
    wheel.transform().localPosition = w;
    AddMesh(wheel, mesh + "_wheel", Lit(glm::vec4(1.0f), "wheel"));
    AddAnimation(wheel, {clips::WheelRotate()});
  }
  return anim;
}

std::vector<GameObject*> Flames(Scene& s, GameObject& root, const CarShape& shape) {
  std::vector<GameObject*> out;
  for (float side : {-0.35f, 0.35f}) {
    auto& flame = s.CreateObject("NosFlame", &root);
    flame.transform().localPosition = {side, 0.35f, -shape.length * 0.5f - 0.2f};
    auto fire = std::make_shared<Material>("additive");
    fire->SetColor("_Color", glm::vec4(0.4f, 0.7f, 1.0f, 1.0f));
    fire->SetTexture("_MainTex", "flame");
    AddMesh(flame, "flame", fire);
    flame.SetActive(false);
    out.push_back(&flame);
  }
  return out;
}

void SetTuning(std::vector<int>& gearSpeed, float& brake, float& rate, float& early, float& perfect, float& late,
               const CarTuning& t) {
  gearSpeed.assign(t.GearSpeed.begin(), t.GearSpeed.end());
  brake = t.BrakePower;
  rate = t.RMP_Multiplier;
  early = t.Early_multiplier;
  perfect = t.Perfect_multiplier;
  late = t.late_multiplier;
}

GameObject& PlayerCar(RaceRig& rig, const std::string& name, const std::string& key, const std::string& mesh,
                      const CarTuning& tuning, const CarShape& shape, const glm::vec4& paint) {
  Scene& s = *rig.scene;
  const StripData& strip = rig.content->tuning.strip;
  auto& car = s.CreateObject(name);
  car.SetTag("Player");
  car.transform().localPosition = {strip.playerLaneX, 0.0f, strip.startZ};
  auto body = BodyMaterial(paint);
  GameObject& anim = CarBody(s, car, mesh, shape, body, "PlayerCar");

  auto& c = car.AddComponent<ZR_DragCarController>();
  c.CarName = key;
  c.OldCarName = key;
  SetTuning(c.GearSpeed, c.BrakePower, c.RMP_Multiplier, c.Early_multiplier, c.Perfect_multiplier, c.late_multiplier, tuning);
  c.MaxSpeed = tuning.MaxSpeed;
  c.MeterUp = tuning.MeterUp;
  c.Nos_Multiplier = tuning.Nos_Multiplier;
  c.Anim = &anim;
  for (GameObject* w : car.children())
    if (w->name() == "Wheel") c.Wheeles.push_back(w);
  c.FinisObj = &rig.finish->transform();
  c.PosFill = rig.playerFill;
  c.NosEffect = Flames(s, car, shape);
  auto& fx = s.CreateObject("SpeedFx", &car);
  auto streaks = Glow(glm::vec4(1, 1, 1, 0.35f));
  streaks->SetTexture("_MainTex", "speed_streak");
  AddMesh(fx, "speed_streaks", streaks);
  fx.SetActive(false);
  c.SpeedFx = &fx;
  c.carActivator = rig.enemyActivator;

  auto& shiftSound = car.AddComponent<AudioSource>();
  shiftSound.clip = sounds::Shift();

  auto& env = car.AddComponent<ScrollCarEnv>();
  env.CarBody = body;
  env.SideTex = "env_side";
  env.TopTex = "env_top";
  env.Miami_Cube = "env_sharp";
  env.Miami_Blur = "env_blur";

  rig.playerBodies.push_back(body);
  car.SetActive(false);
  return car;
}

GameObject& OpponentCar(RaceRig& rig, const CarData& data) {
  Scene& s = *rig.scene;
  const StripData& strip = rig.content->tuning.strip;
  auto& car = s.CreateObject("EnemyCar_" + std::to_string(data.id));
  car.SetTag("Enemy");
  car.transform().localPosition = {strip.opponentLaneX, 0.0f, strip.startZ};
  GameObject& anim = CarBody(s, car, "car_" + std::to_string(data.id), data.shape, BodyMaterial(ToColor(data.StockColor)), "EnemyCar");

  auto& c = car.AddComponent<ZR_DragAIController>();
  SetTuning(c.GearSpeed, c.BrakePower, c.RMP_Multiplier, c.Early_multiplier, c.Perfect_multiplier, c.late_multiplier, data.race);
  c.MaxSpeed = data.race.MaxSpeed;
  c.MeterUp = data.race.MeterUp;
  c.isEasy = data.opponent.isEasy;
  c.isMedium = data.opponent.isMedium;
  c.isBoss = data.opponent.isBoss;
  c.Anim = &anim;
  for (GameObject* w : car.children())
    if (w->name() == "Wheel") c.Wheeles.push_back(w);
  c.FinisObj = &rig.finish->transform();
  c.PosFill = rig.enemyFill;
  c.GasFill = rig.enemyGasFill;
  c.myMeter = rig.enemyMeter;
  c.PlayerActivator = rig.playerActivator;
  car.SetActive(false);
  return car;
}

void BuildCars(RaceRig& rig) {
  const CarCatalogData& catalog = rig.content->catalog;
  for (const CarData& car : catalog.cars) {
    rig.playerCars.push_back(&PlayerCar(rig, "PlayerCar_" + std::to_string(car.id), car.CarName,
                                        "car_" + std::to_string(car.id), car.race, car.shape, ToColor(car.StockColor)));
  }
  for (const PoliceCarData& cop : catalog.police) {
    GameObject& car = PlayerCar(rig, "CopCar_" + std::to_string(cop.season), cop.name, "police_" + std::to_string(cop.season),
                                cop.race, cop.shape, ToColor(cop.StockColor));
    // The force's livery rides on every police car.
    const std::shared_ptr<Material>& livery = rig.playerBodies.back();
    livery->SetTexture("_DecalTex", "vinyl_police");
    livery->SetTexture("_DecalMask", "vinyl_mask");
    livery->SetColor("_DecalColor", glm::vec4(1.0f));
    livery->SetFloat("_decalPower", 1.0f);
    auto& bar = rig.scene->CreateObject("LightBar", &car);
    bar.transform().localPosition = LightBarPosition(cop.shape);
    AddMesh(bar, "light_bar", Unlit("light_bar"));
    rig.copCars.push_back(&car);
  }
  for (const CarData& car : catalog.cars) rig.enemyCars.push_back(&OpponentCar(rig, car));

  rig.playerActivator->Cars = rig.playerCars;
  rig.playerActivator->CopCars = rig.copCars;
  rig.enemyActivator->Cars = rig.enemyCars;
  for (const PoliceCarData& cop : catalog.police) rig.playerActivator->CopNames.emplace_back(cop.name, cop.classLetter);
}

// ------------------------------------------------------------------------------------ HUD

void BuildMeter(RaceRig& rig) {
  Scene& s = *rig.scene;
  rig.meterPanel = &build::Widget(s, *rig.hud, "MeterPanel", {{0.5f, 0.0f}, {0.0f, 4.0f}, {310.0f, 310.0f}});
  GameObject& panel = *rig.meterPanel;
  auto& dial = build::Fill(s, panel, "Dial");
  build::Sprite(dial, "dial", glm::vec4(1.0f));

  auto& m = panel.AddComponent<MeterScript>();
  rig.meter = &m;
  m.FillColors = {colors::kEarly, colors::kPerfect, colors::kLate};

  auto& fill = build::Fill(s, panel, "GasFill", 28.0f);
  UISprite& gas = build::Sprite(fill, "dial_fill", glm::vec4(0.35f, 0.4f, 0.6f, 1.0f));
  gas.fillMethod = FillMethod::Radial360;
  gas.fillOrigin = FillOrigin::Bottom;
  gas.fillClockwise = true;
  gas.SetFillAmount(MeterScript::kRestFill);
  m.GasFill = &gas;

  // The meter turns its needle transform by the needle angle; the needle a player sees stands at
  // the fill's edge, where the zone colour ends.
  auto& needle = build::Widget(s, panel, "Needle", {{0.5f, 0.5f}, {0, 0}, {10, 10}});
  m.Needle = &needle.transform();
  auto& shown = build::Widget(s, panel, "NeedleShown", {{0.5f, 0.5f}, {0, 0}, {10, 10}});
  shown.AddComponent<FillNeedle>().fill = &gas;
  auto& needleArm = build::Widget(s, shown, "NeedleArm", {{0.5f, 0.5f}, {-70.0f, 0.0f}, {140.0f, 10.0f}});
  build::Sprite(needleArm, "needle", colors::kWhite);

  auto& gear = build::Text(s, panel, "GearLabel", {{0.5f, 0.5f}, {0, -6}, {110, 80}}, "N", 72.0f, colors::kWhite);
  m.GearLabel = gear.GetComponent<UILabel>();

  const char* messages[] = {"EARLY SHIFT", "PERFECT SHIFT!", "LATE SHIFT"};
  const glm::vec4 tints[] = {colors::kEarly, colors::kPerfect, colors::kLate};
  for (int i = 0; i < 3; ++i) {
    auto& msg = build::Text(s, *rig.hud, std::string("ShiftUI_") + std::to_string(i), {{0.5f, 0.5f}, {0, 205}, {700, 90}},
                            messages[i], 64.0f, tints[i]);
    msg.GetComponent<UILabel>()->italic = true;
    AddAnimation(msg, {clips::PanelPop("Pop")}, true);
    msg.SetActive(false);
    m.ShiftUI[static_cast<size_t>(i)] = &msg;
  }

  auto& topGlow = build::Widget(s, panel, "Top_Glow", {{0.5f, 1.0f}, {0, -10}, {220, 60}});
  m.Top_Glow = &build::Sprite(topGlow, "glow", colors::kEarly);
  topGlow.SetActive(false);
  auto& centerGlow = build::Fill(s, panel, "Center_Glow", 60.0f);
  m.Center_Glow = &build::Sprite(centerGlow, "glow", colors::kPerfect);
  centerGlow.SetActive(false);
  auto& glowLine = build::Widget(s, panel, "Glow_Line", {{0.5f, 0.0f}, {0, 40}, {260, 12}});
  m.Glow_Line = &build::Sprite(glowLine, "glow_line", colors::kPerfect);
  glowLine.SetActive(false);
  auto& lamp = build::Widget(s, panel, "HandbrakeGlow", {{0.5f, 0.5f}, {0, -80}, {60, 60}});
  build::Sprite(lamp, "lamp", colors::kLate);
  lamp.SetActive(false);
  m.HandbrakeGlow = &lamp;
  for (int i = 0; i < 3; ++i) {
    auto& dot = build::Widget(s, panel, "Dot", {{0.5f, 0.0f}, {-40.0f + 40.0f * i, 70.0f}, {22, 22}});
    m.Dots[static_cast<size_t>(i)] = &build::Sprite(dot, "dot", colors::kEarly);
  }
  auto& launchZone = build::Fill(s, panel, "Launch_Zone");
  build::Sprite(launchZone, "zone_launch", glm::vec4(1.0f));
  m.Launch_Zone = &launchZone;
  auto& endZone = build::Fill(s, panel, "End_Zone");
  build::Sprite(endZone, "zone_race", glm::vec4(1.0f));
  endZone.SetActive(false);
  m.End_Zone = &endZone;
}

void BuildControls(RaceRig& rig) {
  Scene& s = *rig.scene;
  GameObject& hud = *rig.hud;

  // The gas pedal: held during the countdown.
  rig.pedalPanel = &build::Widget(s, hud, "GasPedalPanel", {{1.0f, 0.0f}, {-40.0f, 30.0f}, {210.0f, 260.0f}});
  GameObject& pedal = *rig.pedalPanel;
  build::Sprite(pedal, "pedal", colors::kWhite).raycastTarget = true;
  pedal.AddComponent<UIButton>().control = "GasPedal";
  build::Text(s, pedal, "PedalHint", {{0.5f, 1.0f}, {0, 34}, {300, 40}}, "HOLD TO REV", 26.0f, colors::kCyan);
  auto& gp = pedal.AddComponent<GasPedal>();
  gp.myMeter = rig.meter;
  AddAnimation(pedal, {clips::PanelPop("PedalIn", 0.3f)});
  auto& pedalAnim = pedal.AddComponent<AnimSpeed>();
  pedalAnim.Anim = "PedalIn";
  pedalAnim.Speed = 1.0f;
  pedal.SetActive(false);

  // Shift: bottom right once the cars are off.
  UIButton& shift = build::Button(s, hud, "ShiftButton", {{1.0f, 0.0f}, {-40.0f, 40.0f}, {230.0f, 200.0f}}, "SHIFT",
                                  colors::kPink, "Shift");
  rig.gearButton = &shift.gameObject();
  auto& sg = rig.gearButton->AddComponent<ZR_ShiftGear>();
  sg.currentGear = 1;
  sg.MaxGears = 5;
  sg.shiftDelay = 0.3f;
  sg.myMeter = rig.meter;
  auto& ge = rig.gearButton->AddComponent<GearEffect>();
  ge.CamTarget = &rig.camTarget->transform();
  ge.anims = {"CamJolt"};
  rig.gearButton->SetActive(false);
  rig.meter->GearButton = rig.gearButton;

  // Nitrous: bottom left, a gauge that drains while it burns.
  UIButton& nos = build::Button(s, hud, "NosButton", {{0.0f, 0.0f}, {40.0f, 40.0f}, {200.0f, 200.0f}}, "", colors::kViolet,
                                "Nitrous");
  rig.nosButton = &nos.gameObject();
  GameObject& nb = *rig.nosButton;
  auto& gauge = build::Fill(s, nb, "Fillbar", 16.0f);
  UISprite& bar = build::Sprite(gauge, "dial_fill", colors::kCyan);
  bar.fillMethod = FillMethod::Radial360;
  bar.fillOrigin = FillOrigin::Bottom;
  auto& icon = build::Widget(s, nb, "Icon", {{0.5f, 0.5f}, {0, 18}, {90, 90}});
  build::Sprite(icon, "icon_nitrous", colors::kWhite);
  auto& amount = build::Text(s, nb, "NosAmount", {{0.5f, 0.0f}, {0, 28}, {180, 40}}, "100 %", 30.0f, colors::kWhite);
  auto& rays = build::Fill(s, nb, "Rays", -30.0f);
  build::Sprite(rays, "rays", glm::vec4(0.4f, 0.8f, 1.0f, 0.8f));
  rays.SetActive(false);
  auto& nosNeedle = build::Widget(s, nb, "NosNeedle", {{0.5f, 0.5f}, {0, 0}, {8, 8}});
  AddAnimation(nb, {clips::NosClick()});
  nb.AddComponent<AudioSource>();
  auto& nosc = nb.AddComponent<ZR_NosButton>();
  nosc.Fillbar = &bar;
  nosc.Rays = &rays;
  nosc.Needle = &nosNeedle.transform();
  // A full gauge (0.85) drains to 0.09 in 1.6 s: 120 degrees at 75 degrees a second.
  nosc.NeedleRotation = 120.0f;
  nosc.needleSpeed = 75.0f;
  nosc.fill_diff = 0.76f / 120.0f;
  nosc.myMeter = rig.meter;
  nosc.NosAudio = sounds::Nitrous();
  nosc.NosAmount = amount.GetComponent<UILabel>();
  nosc.PlayerActivator = rig.playerActivator;
  rig.nos = &nosc;
  nb.SetActive(false);
  rig.meter->NOS_Button = rig.nosButton;
  rig.meter->NosButton = &nosc;

  // Progress: both cars' share of the strip.
  rig.progressPanel = &build::Widget(s, hud, "ProgressPanel", {{0.5f, 1.0f}, {0.0f, -70.0f}, {640.0f, 60.0f}});
  auto bar2 = [&](const char* name, float y, glm::vec4 tint, const char* label) {
    auto& back = build::Widget(s, *rig.progressPanel, std::string(name) + "Back", {{0.5f, 0.5f}, {0, y}, {560, 18}});
    build::Sprite(back, "bar_bg", glm::vec4(1, 1, 1, 0.25f));
    auto& fillObject = build::Fill(s, back, name, 2.0f);
    UISprite& f = build::Sprite(fillObject, "bar_fill", tint);
    f.fillMethod = FillMethod::Horizontal;
    f.fillOrigin = FillOrigin::Left;
    f.SetFillAmount(0.0f);
    build::Text(s, back, std::string(name) + "Tag", {{0.0f, 0.5f}, {-104, 0}, {90, 24}}, label, 20.0f, tint, TextAlign::MiddleRight);
    return &f;
  };
  rig.playerFill = bar2("PlayerFill", 14.0f, colors::kCyan, "YOU");
  rig.enemyFill = bar2("EnemyFill", -14.0f, colors::kPink, "RIVAL");
  rig.progressPanel->SetActive(false);

  rig.timerPanel = &build::Widget(s, hud, "TimerPanel", {{0.5f, 1.0f}, {0.0f, -16.0f}, {260.0f, 50.0f}});
  build::Sprite(*rig.timerPanel, "panel", colors::kShade);
  auto& timerLabel = build::Fill(s, *rig.timerPanel, "TimerLabel");
  build::Label(timerLabel, "00:00:00", 38.0f, colors::kWhite);
  auto& rt = rig.timerPanel->AddComponent<RaceTimer>();
  rt.myTimerLabel = timerLabel.GetComponent<UILabel>();
  rig.timer = &rt;
  rig.timerPanel->SetActive(false);

  // The opponent's own meter drives its shifts; nobody looks at it.
  auto& enemyMeter = s.CreateObject("EnemyMeter");
  auto& enemyFill = enemyMeter.AddComponent<UISprite>();
  enemyFill.SetFillAmount(EnemyMeterScript::kRestFill);
  enemyFill.alpha = 0.0f;
  auto& enemyNeedle = s.CreateObject("EnemyNeedle", &enemyMeter);
  auto& em = enemyMeter.AddComponent<EnemyMeterScript>();
  em.GasFill = &enemyFill;
  em.Needle = &enemyNeedle.transform();
  em.carActivator = rig.enemyActivator;
  rig.enemyMeter = &em;
  rig.enemyGasFill = &enemyFill;
}

void BuildCountdown(RaceRig& rig) {
  // Index 0 is the start signal.
  const char* texts[] = {"GO!", "1", "2", "3"};
  for (int i = 0; i < 4; ++i) {
    auto& label = build::Text(*rig.scene, *rig.hud, std::string("Count_") + texts[i], {{0.5f, 0.5f}, {0, 80}, {400, 200}},
                              texts[i], i == 0 ? 170.0f : 190.0f, i == 0 ? colors::kPerfect : colors::kWhite);
    label.GetComponent<UILabel>()->italic = true;
    AddAnimation(label, {clips::PanelPop("Pop", 0.3f)}, true);
    label.SetActive(false);
    rig.countdownLabels.push_back(&label);
  }
}

void BuildTutorial(RaceRig& rig, Starter& starter) {
  Scene& s = *rig.scene;
  rig.tutorialBlocker = &build::Panel(s, *rig.hud, "TutorialBlocker", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, glm::vec4(0, 0, 0, 0.45f));
  rig.tutorialBlocker->SetActive(false);
  const char* steps[] = {
      "Hold the GAS PEDAL to rev. Keep the needle in the GREEN zone when the light turns green for a perfect launch.",
      "Tap SHIFT when the needle reaches the GREEN zone. Amber is early, red is late.",
      "A perfect shift makes your car pull much harder in the next gear.",
      "Tap NITROUS once for a burst of speed. Use it after a good shift!"};
  for (int i = 0; i < 4; ++i) {
    auto& panel = build::Panel(s, *rig.hud, "Step_" + std::to_string(i + 1), {{0.5f, 0.5f}, {0, 40}, {760, 300}}, colors::kViolet);
    auto& title = build::Text(s, panel, "Title", {{0.5f, 1.0f}, {0, -36}, {700, 50}}, "HOW TO RACE", 40.0f, colors::kCyan);
    title.GetComponent<UILabel>()->italic = true;
    auto& body = build::Text(s, panel, "Text", {{0.5f, 0.5f}, {0, 10}, {680, 150}}, steps[i], 30.0f, colors::kWhite);
    body.GetComponent<UILabel>()->bold = false;
    UIButton& ok = build::Button(s, panel, "Ok", {{0.5f, 0.0f}, {0, 24}, {220, 70}}, "GOT IT", colors::kPink, "Shift");
    ok.onClick += [&starter] { starter.TutorialLearned(); };
    panel.SetActive(false);
    rig.tutorialSteps.push_back(&panel);
  }
}

void BuildPause(RaceRig& rig) {
  Scene& s = *rig.scene;
  GameObject& hud = *rig.hud;
  auto& menu = build::Panel(s, hud, "PauseMenu", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, glm::vec4(0.02f, 0.02f, 0.08f, 0.8f));
  auto& card = build::Panel(s, menu, "Card", {{0.5f, 0.5f}, {0, 0}, {520, 380}}, colors::kNavy);
  auto& title = build::Text(s, card, "Title", {{0.5f, 1.0f}, {0, -50}, {480, 70}}, "PAUSED", 56.0f, colors::kWhite);
  title.GetComponent<UILabel>()->italic = true;
  UIButton& resume = build::Button(s, card, "Resume", {{0.5f, 0.5f}, {0, 10}, {320, 80}}, "RESUME", colors::kPink, "Back");
  UIButton& leave = build::Button(s, card, "MainMenu", {{0.5f, 0.0f}, {0, 50}, {320, 80}}, "MAIN MENU", colors::kViolet);

  auto& prompt = build::Panel(s, hud, "Prompt", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, glm::vec4(0.02f, 0.02f, 0.08f, 0.8f));
  auto& pcard = build::Panel(s, prompt, "Card", {{0.5f, 0.5f}, {0, 0}, {600, 300}}, colors::kNavy);
  build::Text(s, pcard, "Question", {{0.5f, 1.0f}, {0, -70}, {560, 100}}, "Leave the race?\nThe race will not pay.", 34.0f,
              colors::kWhite);
  UIButton& yes = build::Button(s, pcard, "Yes", {{0.5f, 0.0f}, {-130, 40}, {220, 80}}, "LEAVE", colors::kPink);
  UIButton& no = build::Button(s, pcard, "No", {{0.5f, 0.0f}, {130, 40}, {220, 80}}, "STAY", colors::kViolet, "Back");

  UIButton& pause = build::Button(s, hud, "PauseButton", {{0.0f, 1.0f}, {24, -24}, {84, 84}}, "II", colors::kViolet, "Back");
  rig.pauseButton = &pause.gameObject();
  auto& pauser = rig.pauseButton->AddComponent<PauseResume>();
  pauser.isPauseButton = true;
  pauser.PauseMenu = &menu;
  pauser.Prompt = &prompt;
  auto& resumer = resume.gameObject().AddComponent<PauseResume>();
  resumer.PauseMenu = &menu;
  resumer.Prompt = &prompt;
  leave.onClick += [&resumer] { resumer.MainMenu(); };
  yes.onClick += [&resumer] { resumer.Yes_MainMenu(); };
  no.onClick += [&resumer] { resumer.No_MainMenu(); };
  menu.SetActive(false);
  prompt.SetActive(false);
}

// One line of the summary's rewards: a caption and a value that rolls, then lands.
GameObject& RewardRow(Scene& s, GameObject& parent, const char* name, float y, const char* caption, LabelTypes type,
                      float delay, Summary& summary, UILabel*& label, glm::vec4 tint = colors::kWhite) {
  auto& row = build::Widget(s, parent, name, {{0.5f, 1.0f}, {0, y}, {520, 34}});
  build::Text(s, row, "Caption", {{0.0f, 0.5f}, {0, 0}, {320, 34}}, caption, 26.0f, colors::kDim, TextAlign::MiddleLeft);
  auto& value = build::Widget(s, row, "Value", {{1.0f, 0.5f}, {0, 0}, {200, 34}});
  label = &build::Label(value, "0", 28.0f, tint, TextAlign::MiddleRight);
  auto& roll = value.AddComponent<GetTime>();
  roll.labeltypes = type;
  roll.myDelay = delay;
  roll.myLoaclVal = {"10", "45", "120", "305", "760", "15", "990", "60"};
  roll.summary = &summary;
  if (type == LabelTypes::OverAll) {
    auto& coins = value.AddComponent<AudioSource>();
    coins.clip = sounds::Coins();
    coins.loop = true;
  }
  row.SetActive(false);
  return row;
}

void BuildFinishAndSummary(RaceRig& rig) {
  Scene& s = *rig.scene;
  GameObject& hud = *rig.hud;
  rig.finishBackground = &build::Panel(s, hud, "FinishBackground", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, glm::vec4(0.03f, 0.0f, 0.1f, 0.45f));
  rig.finishBackground->GetComponent<UISprite>()->raycastTarget = false;
  rig.finishBackground->SetActive(false);
  rig.winBanner = &build::Text(s, hud, "WinSprite", {{0.5f, 0.5f}, {0, 150}, {900, 160}}, "YOU WIN!", 120.0f, colors::kPerfect);
  rig.winBanner->GetComponent<UILabel>()->italic = true;
  AddAnimation(*rig.winBanner, {clips::PanelPop("Pop", 0.35f)}, true);
  rig.winBanner->SetActive(false);
  rig.loseBanner = &build::Text(s, hud, "LoseSprite", {{0.5f, 0.5f}, {0, 150}, {900, 160}}, "YOU LOSE", 120.0f, colors::kLate);
  rig.loseBanner->GetComponent<UILabel>()->italic = true;
  AddAnimation(*rig.loseBanner, {clips::PanelPop("Pop", 0.35f)}, true);
  rig.loseBanner->SetActive(false);

  // The summary panel.
  auto& stats = build::Panel(s, hud, "GameStats", {{0.5f, 0.5f}, {0, 0}, {1180, 660}}, glm::vec4(0.05f, 0.06f, 0.17f, 1.0f));
  rig.summary = &stats;
  auto& sm = stats.AddComponent<Summary>();
  auto& playerWin = build::Text(s, stats, "PlayerWin", {{0.5f, 1.0f}, {0, -46}, {800, 80}}, "VICTORY", 64.0f, colors::kPerfect);
  playerWin.GetComponent<UILabel>()->italic = true;
  auto& enemyWin = build::Text(s, stats, "EnemyWin", {{0.5f, 1.0f}, {0, -46}, {800, 80}}, "DEFEAT", 64.0f, colors::kLate);
  enemyWin.GetComponent<UILabel>()->italic = true;
  sm.PlayerWin = &playerWin;
  sm.EnemyWin = &enemyWin;

  auto carCard = [&](const char* name, float x, glm::vec4 tint, UILabel*& carName, UILabel*& category, UILabel*& score) {
    auto& card = build::Panel(s, stats, name, {{0.5f, 1.0f}, {x, -150}, {340, 170}}, colors::kViolet);
    carName = &build::Label(build::Widget(s, card, "Name", {{0.5f, 1.0f}, {0, -28}, {320, 40}}), "", 28.0f, tint);
    category = &build::Label(build::Widget(s, card, "Class", {{0.0f, 0.0f}, {40, 30}, {60, 60}}), "", 48.0f, colors::kGold);
    score = &build::Label(build::Widget(s, card, "Score", {{1.0f, 0.0f}, {-20, 40}, {200, 40}}), "", 30.0f, colors::kWhite,
                          TextAlign::MiddleRight);
    return &card;
  };
  carCard("PlayerCard", -390.0f, colors::kCyan, sm.PlayerCarName, sm.PlayeCarCategory, sm.PlayerCarScore);
  carCard("EnemyCard", 390.0f, colors::kPink, sm.EnemyCarName, sm.EnemyCarCategory, sm.EnemyCarScore);
  build::Text(s, stats, "Versus", {{0.5f, 1.0f}, {0, -150}, {200, 80}}, "VS", 60.0f, colors::kWhite);

  // One picture per car; the summary shows the one raced.
  auto& pictures = build::Widget(s, stats, "Pictures", {{0.5f, 1.0f}, {-300, -330}, {420, 150}});
  for (size_t i = 0; i < rig.content->catalog.cars.size(); ++i) {
    auto& p = build::Fill(s, pictures, "Car_" + std::to_string(i));
    build::Sprite(p, "car_" + std::to_string(i), glm::vec4(1.0f));
    p.SetActive(false);
    sm.PlayerCars.push_back(&p);
  }
  for (const PoliceCarData& cop : rig.content->catalog.police) {
    auto& p = build::Fill(s, pictures, "Cop_" + std::to_string(cop.season));
    build::Sprite(p, "police_" + std::to_string(cop.season), glm::vec4(1.0f));
    p.SetActive(false);
    sm.CopCars.push_back(&p);
  }

  auto& rewards = build::Widget(s, stats, "Rewards", {{0.5f, 1.0f}, {250, -318}, {520, 230}});
  sm.RewardCoinsGO = {
      &RewardRow(s, rewards, "VinylRow", 0, "Vinyl bonus", LabelTypes::Vinyl, 0.3f, sm, sm.VinylReward),
      &RewardRow(s, rewards, "RaceRow", -36, "Race reward", LabelTypes::RaceReward, 0.4f, sm, sm.RaceReward),
      &RewardRow(s, rewards, "ShiftRow", -72, "Perfect shifts", LabelTypes::PerfectShift, 0.5f, sm, sm.PerfectShift),
      &RewardRow(s, rewards, "StartRow", -108, "Perfect start", LabelTypes::PerfectStart, 0.6f, sm, sm.PerfectStart),
      &RewardRow(s, rewards, "GoldRow", -144, "Gold", LabelTypes::Gold, 0.7f, sm, sm.GoldReward, colors::kGold),
      &RewardRow(s, rewards, "TotalRow", -186, "TOTAL", LabelTypes::OverAll, 1.0f, sm, sm.OverallReward, colors::kCyan),
  };
  // The race time rolls like a slot machine, then lands.
  auto& time = build::Widget(s, stats, "RaceTime", {{0.5f, 1.0f}, {0, -262}, {420, 50}});
  build::Label(time, "", 40.0f, colors::kWhite);
  auto& gt = time.AddComponent<GetTime>();
  gt.labeltypes = LabelTypes::TimeDuraction;
  gt.myDelay = 1.2f;
  gt.myLoaclVal = {"00:08:07", "00:11:02", "00:13:09", "00:09:04", "00:12:06", "00:10:01"};
  gt.summary = &sm;

  auto& best = build::Text(s, stats, "BestTime", {{1.0f, 1.0f}, {-40, -30}, {300, 50}}, "NEW BEST TIME!", 30.0f, colors::kGold,
                           TextAlign::MiddleRight);
  best.SetActive(false);
  sm.BestTimeObject = &best;
  auto& goldNote = build::Text(s, stats, "GoldCollected", {{0.0f, 1.0f}, {40, -30}, {300, 50}}, "GOLD COLLECTED", 30.0f,
                               colors::kGold, TextAlign::MiddleLeft);
  goldNote.SetActive(false);
  sm.GoldCollectedObject = &goldNote;

  UIButton& cont = build::Button(s, stats, "Continue", {{0.5f, 0.0f}, {160, 26}, {280, 84}}, "CONTINUE", colors::kPink, "Shift");
  cont.onClick += [&sm] { sm.Continue(); };
  UIButton& retry = build::Button(s, stats, "Retry", {{0.5f, 0.0f}, {-160, 26}, {280, 84}}, "RETRY", colors::kViolet, "Back");
  retry.onClick += [&sm] { sm.RetryMission(); };
  sm.RetryButton = &retry.gameObject();
  stats.SetActive(false);
}

}  // namespace

void BuildRaceScene(Scene& s, const GameContent& content, RaceVenue venue) {
  RaceRig rig;
  rig.content = &content;
  rig.venue = venue;
  rig.scene = &s;

  BuildSharedObjects(s);

  // The activators come first: every other race component looks for the cars they switch on.
  auto& playerActivatorObject = s.CreateObject("PlayerActivator");
  rig.playerActivator = &playerActivatorObject.AddComponent<CarActivator>();
  auto& playerHolder = playerActivatorObject.AddComponent<ActivatedCar>();
  auto& enemyActivatorObject = s.CreateObject("EnemyActivator");
  rig.enemyActivator = &enemyActivatorObject.AddComponent<CarActivator>();
  rig.enemyActivator->isAI = true;
  auto& enemyHolder = enemyActivatorObject.AddComponent<ActivatedCar>();
  auto& cinematics = s.CreateObject("Cinematics");
  AddAnimation(cinematics, {clips::CopEffect()});
  rig.playerActivator->Cinematics = &cinematics;

  BuildWorld(rig);
  BuildCameras(rig);

  rig.hud = &build::Canvas(s, "RaceHUD", 10);
  BuildMeter(rig);
  BuildControls(rig);
  BuildCars(rig);
  BuildCountdown(rig);

  // Engine sound: its pitch follows the rev meter.
  auto& engineAudio = s.CreateObject("EngineAudio");
  engineAudio.SetTag("EngineAudio");
  auto& engineSource = engineAudio.AddComponent<AudioSource>();
  engineSource.clip = sounds::EngineLoop();
  engineSource.loop = true;
  engineSource.mute = true;
  engineSource.volume = 0.8f;
  engineSource.playOnAwake = true;
  auto& carAudio = engineAudio.AddComponent<ZR_CarAudio>();
  carAudio.EngineSource = &engineSource;
  carAudio.GasFill = rig.meter->GasFill;

  rig.tireSkid = &s.CreateObject("TireSkidSound");
  rig.tireSkid->AddComponent<AudioSource>().clip = sounds::TireSqueal();
  rig.music = &s.CreateObject("Music");
  auto& music = rig.music->AddComponent<AudioSource>();
  music.clip = sounds::Music();
  music.loop = true;
  music.volume = 0.3f;  // under the engine

  auto& starter = rig.mainCamera->AddComponent<Starter>();
  starter.countMax = 3;
  starter.LabelsObjs = rig.countdownLabels;
  starter.UIContents = {rig.pedalPanel, rig.meterPanel, rig.progressPanel, rig.timerPanel};
  starter.NosButton = rig.nosButton;
  starter.GearButton = rig.gearButton;
  starter.myMeter = rig.meterPanel;
  starter.GasFill = rig.meter->GasFill;
  starter.EnemyFill = rig.enemyFill;
  starter.PlayerFill = rig.playerFill;
  starter.FininshLine = rig.finish;
  starter.Timer = rig.timerPanel;
  starter.TireSkidSound = rig.tireSkid;
  starter.Music = rig.music;
  starter.NosButtonScript = rig.nosButton;
  starter.PlayerActivator = &playerHolder;
  starter.EnemyActivator = &enemyHolder;
  BuildTutorial(rig, starter);
  starter.Step_1 = rig.tutorialSteps[0];
  starter.Step_2 = rig.tutorialSteps[1];
  starter.Step_3 = rig.tutorialSteps[2];
  starter.Step_4 = rig.tutorialSteps[3];
  starter.TutorialBlocker = rig.tutorialBlocker;

  BuildPause(rig);
  BuildFinishAndSummary(rig);

  auto configureFinish = [&](GameObject& o, bool camTrigger) {
    auto& f = o.AddComponent<FinishLine>();
    f.camTrigger = camTrigger;
    f.FinishCam = rig.finishCam;
    f.myMeter = rig.meter;
    f.EnemyMeter = rig.enemyMeter;
    f.MeterSpeed = 160.0f;
    f.WinClip = sounds::Win();
    f.LoseClip = sounds::Lose();
    f.UIContents = {rig.pedalPanel, rig.meterPanel, rig.progressPanel, rig.timerPanel, rig.gearButton, rig.nosButton};
    f.EnemyFill = rig.enemyFill;
    f.PlayerFill = rig.playerFill;
    f.FinishBackground = rig.finishBackground;
    f.WinSprite = rig.winBanner;
    f.LoseSprite = rig.loseBanner;
    f.GameStats = rig.summary;
    f.StatsCam = rig.statsCam;
    f.Timer = rig.timer;
    f.AdDelay = 2.5f;
    f.PauseButton = rig.pauseButton;
    f.PlayerActivator = rig.playerActivator;
    if (!camTrigger) o.AddComponent<AudioSource>();
  };
  configureFinish(*rig.finish, false);
  configureFinish(*rig.camTrigger, true);

  // The tutorial race dresses car 13 in a bright livery.
  auto& firstRun = s.CreateObject("FirstRun");
  auto& fr = firstRun.AddComponent<FirstRun>();
  if (rig.playerBodies.size() > 13) fr.CarMaterial = rig.playerBodies[13];
  fr.CarColor = colors::kCyan;
  fr.VinylColor = colors::kPink;
  fr.Vinyl = "vinyl_flames";
}

}  // namespace zr

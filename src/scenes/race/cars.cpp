// The race cars: every catalogue car as the player's (in its saved paint and vinyl) and as the
// opponent's (in a random one), the police cars in their livery, the activators that switch on
// the two that race, and the tutorial race's livery.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/sounds.h"
#include "cars/car_visuals.h"
#include "content/game_content.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/scroll_car_env.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"
#include "race/finish/first_run.h"
#include "race/setup/activated_car.h"
#include "race/setup/car_activator.h"
#include "scenes/race/race_parts.h"
#include "scenes/race/race_rig.h"
#include "scenes/ui_build.h"

namespace zr::racescene {
namespace {

namespace colors = build::colors;

std::vector<glm::vec4> Palette(const RaceRig& rig) { return build::PaletteColours(rig.content->palette); }

// The player's car wears its saved paint and vinyl.
void DressFromSave(RaceRig& rig, GameObject& car, const CarData& data) {
  // The material comes from the car's ScrollCarEnv, which PlayerCar adds, so this must run on a
  // car PlayerCar has already made. It is the same material that sits in rig.playerBodies.
  auto& looks = car.AddComponent<GetCarVisuals>();
  looks.mymaterial = car.GetComponent<ScrollCarEnv>()->CarBody;
  looks.colours = Palette(rig);
  for (const VinylData& v : data.vinyls) looks.myTextures.push_back(VinylTextureName(v.pattern));
  looks.OldCarName = car.GetComponent<ZR_DragCarController>()->OldCarName;
  looks.StockColorID = data.StockColorID;
}

// A race shows two of the scene's cars, so each car's model (body, glass, lights, wheels, flames)
// is built when the car is first switched on. The counts are the objects each model builder
// makes, in the order they make them.
constexpr size_t kBodyObjects = 8;                        // Anim, Body, Glass, Lights, four wheels
// 8 + 3 = 11 for a catalogue car; a police car passes one extra for its light bar, making 12.
// Adding or removing a CreateObject call in a model builder means changing these counts too.
constexpr size_t kPlayerModelObjects = kBodyObjects + 3;  // two nitrous flames and the speed streaks

// Body, glass and lights hang under Anim, while the wheels hang directly under the root, so the
// start, shift and brake clips play on the shell without carrying the wheels along. The returned
// Anim is what both controllers keep.
GameObject& CarBody(Scene& s, GameObject& root, const std::string& mesh, const CarShape& shape,
                    std::shared_ptr<Material> body, const char* colliderTag) {
  auto& anim = s.CreateObject("Anim", &root);
  AddAnimation(anim, {clips::CarStart(), clips::CarShift(), clips::CarBrake()});
  auto& bodyObject = s.CreateObject("Body", &anim);
  // The tag goes on the object that holds the collider; the root carries its own tag, Player or
  // Enemy.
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
  // Raising the centre by half the height stands the box on the ground: a height of 1.4 gives a
  // centre at 0.7 and a box from 0 to 1.4.
  collider.center = {0.0f, shape.height * 0.5f, 0.0f};

  // Wheels are set 0.05 in from the body's sides, and the axles at about a third of the length
  // each way. A car 1.8 wide and 4 long gets x = 0.85, front z = 1.32 and rear z = -1.28.
  const float x = shape.width * 0.5f - 0.05f, zf = shape.length * 0.33f, zr = -shape.length * 0.32f;
  const glm::vec3 wheels[] = {
      {-x, shape.wheelSize, zf}, {x, shape.wheelSize, zf}, {-x, shape.wheelSize, zr}, {x, shape.wheelSize, zr}};
  for (const glm::vec3& w : wheels) {
    // The four wheels share this name on purpose: the model builders of both kinds of car find
    // them by it among the root's direct children. Renaming or reparenting them would leave the
    // controllers' Wheeles lists empty.
    auto& wheel = s.CreateObject("Wheel", &root);
    wheel.transform().localPosition = w;
    AddMesh(wheel, mesh + "_wheel", Lit(glm::vec4(1.0f), "wheel"));
    AddAnimation(wheel, {clips::WheelRotate()});
  }
  return anim;
}

// Places the pair 0.2 behind the tail, so a car 4 long has them at z = -2.2. Both start switched
// off, and the caller hands the list to its controller's NosEffect.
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

// Takes the fields one by one by reference so that the player's and the opponent's controllers,
// which are different types, can share it. MaxSpeed and MeterUp are left to the callers.
void SetTuning(std::vector<int>& gearSpeed, float& brake, float& rate, float& early, float& perfect, float& late,
               const CarTuning& t) {
  gearSpeed.assign(t.GearSpeed.begin(), t.GearSpeed.end());
  brake = t.BrakePower;
  rate = t.RMP_Multiplier;
  early = t.Early_multiplier;
  perfect = t.Perfect_multiplier;
  late = t.late_multiplier;
}

// `extra` adds `extraObjects` more objects to the model after the rest.
GameObject& PlayerCar(RaceRig& rig, const std::string& name, const std::string& key, const std::string& mesh,
                      const CarTuning& tuning, const CarShape& shape, const glm::vec4& paint,
                      std::function<void(GameObject&)> extra = {}, size_t extraObjects = 0) {
  // The root, controller, sound and body material are made at once, and just the visible model
  // waits. That lets the rest of the setup dress the material and wire the car before any mesh
  // exists.
  Scene& s = *rig.scene;
  const StripData& strip = rig.content->tuning.strip;
  auto& car = s.CreateObject(name);
  car.SetTag("Player");
  car.transform().localPosition = {strip.playerLaneX, 0.0f, strip.startZ};
  auto body = BodyMaterial(paint);

  auto& c = car.AddComponent<ZR_DragCarController>();
  c.CarName = key;
  c.OldCarName = key;
  SetTuning(c.GearSpeed, c.BrakePower, c.RMP_Multiplier, c.Early_multiplier, c.Perfect_multiplier, c.late_multiplier,
            tuning);
  c.MaxSpeed = tuning.MaxSpeed;
  c.MeterUp = tuning.MeterUp;
  c.Nos_Multiplier = tuning.Nos_Multiplier;
  // The finish, progress fill and activator are read from the rig now, not when the race starts,
  // so BuildActivators and BuildHud have to come before the cars, and rig.finish must already be
  // set.
  c.FinisObj = &rig.finish->transform();
  c.PosFill = rig.playerFill;
  c.carActivator = rig.enemyActivator;

  auto& shiftSound = car.AddComponent<AudioSource>();
  shiftSound.clip = sounds::Shift();

  auto& env = car.AddComponent<ScrollCarEnv>();
  env.CarBody = body;
  env.SideTex = "env_side";
  env.TopTex = "env_top";
  env.Miami_Cube = "env_sharp";
  env.Miami_Blur = "env_blur";

  // The order of this list matters: BuildCars takes its last entry as the car just made, and
  // BuildFirstRun picks one by position.
  rig.playerBodies.push_back(body);
  car.SetActive(false);
  // The builder runs after this function has returned, so mesh, shape and body are captured by
  // value. The scene and the controller are captured by reference and must still exist when the
  // car is first switched on.
  s.BuildWhenFirstActive(car, kPlayerModelObjects + extraObjects,
                         [&s, &c, mesh, shape, body, extra = std::move(extra)](GameObject& root) {
                           // Anim, Wheeles, NosEffect and SpeedFx are filled in here, so they are
                           // not ready before the car's first activation.
                           c.Anim = &CarBody(s, root, mesh, shape, body, "PlayerCar");
                           for (GameObject* w : root.children())
                             if (w->name() == "Wheel") c.Wheeles.push_back(w);
                           c.NosEffect = Flames(s, root, shape);
                           auto& fx = s.CreateObject("SpeedFx", &root);
                           auto streaks = Glow(glm::vec4(1, 1, 1, 0.35f));
                           streaks->SetTexture("_MainTex", "speed_streak");
                           AddMesh(fx, "speed_streaks", streaks);
                           fx.SetActive(false);
                           c.SpeedFx = &fx;
                           // Runs last, so the extra objects follow the standard eleven, in the
                           // order the count assumes.
                           if (extra) extra(root);
                         });
  return car;
}

// Follows PlayerCar's pattern with the AI controller, but adds no shift sound, ScrollCarEnv,
// flames or speed streaks, which is why its model count is the bare kBodyObjects.
GameObject& OpponentCar(RaceRig& rig, const CarData& data) {
  Scene& s = *rig.scene;
  const StripData& strip = rig.content->tuning.strip;
  auto& car = s.CreateObject("EnemyCar_" + std::to_string(data.id));
  car.SetTag("Enemy");
  car.transform().localPosition = {strip.opponentLaneX, 0.0f, strip.startZ};
  auto body = BodyMaterial(ToColor(data.StockColor));

  auto& c = car.AddComponent<ZR_DragAIController>();
  SetTuning(c.GearSpeed, c.BrakePower, c.RMP_Multiplier, c.Early_multiplier, c.Perfect_multiplier, c.late_multiplier,
            data.race);
  c.MaxSpeed = data.race.MaxSpeed;
  c.MeterUp = data.race.MeterUp;
  c.isEasy = data.opponent.isEasy;
  c.isMedium = data.opponent.isMedium;
  c.isBoss = data.opponent.isBoss;
  c.FinisObj = &rig.finish->transform();
  c.PosFill = rig.enemyFill;
  c.GasFill = rig.enemyGasFill;
  // This meter and its gas fill are made by BuildHud, another reason the screen is built before
  // the cars.
  c.myMeter = rig.enemyMeter;
  // The activators are crossed: an opponent holds the player's, and a player's car holds the
  // opponent's.
  c.PlayerActivator = rig.playerActivator;

  // A random paint and vinyl each race.
  const PaletteData& palette = rig.content->palette;
  auto& looks = car.AddComponent<GetCustomizationData>();
  looks.CarsColours = Palette(rig);
  for (VinylPattern v : palette.opponentVinyls) looks.Vinyls.push_back(VinylTextureName(v));
  // The same material goes to the body mesh later, so a paint chosen before the model exists still
  // shows on it.
  looks.myMaterial = body;
  looks.CopColor = ToColor(palette.police);
  car.SetActive(false);
  s.BuildWhenFirstActive(car, kBodyObjects,
                         [&s, &c, mesh = "car_" + std::to_string(data.id), shape = data.shape, body](GameObject& root) {
                           c.Anim = &CarBody(s, root, mesh, shape, body, "EnemyCar");
                           for (GameObject* w : root.children())
                             if (w->name() == "Wheel") c.Wheeles.push_back(w);
                         });
  return car;
}

}  // namespace

// Runs before BuildHud and BuildCars, since both copy these pointers out of the rig. The
// activators stay without cars until the end of BuildCars.
void BuildActivators(RaceRig& rig) {
  Scene& s = *rig.scene;
  auto& playerActivatorObject = s.CreateObject("PlayerActivator");
  rig.playerActivator = &playerActivatorObject.AddComponent<CarActivator>();
  rig.playerHolder = &playerActivatorObject.AddComponent<ActivatedCar>();
  auto& enemyActivatorObject = s.CreateObject("EnemyActivator");
  rig.enemyActivator = &enemyActivatorObject.AddComponent<CarActivator>();
  rig.enemyActivator->isAI = true;
  rig.enemyHolder = &enemyActivatorObject.AddComponent<ActivatedCar>();
  auto& cinematics = s.CreateObject("Cinematics");
  AddAnimation(cinematics, {clips::CopEffect()});
  rig.playerActivator->Cinematics = &cinematics;
}

// Catalogue cars come first, then police, then opponents. Player and opponent lists both follow
// the catalogue's order, so the same index in each means the same catalogue entry.
void BuildCars(RaceRig& rig) {
  const CarCatalogData& catalog = rig.content->catalog;
  for (const CarData& data : catalog.cars) {
    GameObject& car = PlayerCar(rig, "PlayerCar_" + std::to_string(data.id), data.CarName,
                                "car_" + std::to_string(data.id), data.race, data.shape, ToColor(data.StockColor));
    DressFromSave(rig, car, data);
    rig.playerCars.push_back(&car);
  }
  for (const PoliceCarData& cop : catalog.police) {
    Scene& s = *rig.scene;
    // The position is worked out now and stored in the lambda, which runs only when the police
    // car's model is built.
    auto lightBar = [&s, at = LightBarPosition(cop.shape)](GameObject& root) {
      auto& bar = s.CreateObject("LightBar", &root);
      bar.transform().localPosition = at;
      AddMesh(bar, "light_bar", Unlit("light_bar"));
    };
    GameObject& car = PlayerCar(rig, "CopCar_" + std::to_string(cop.season), cop.name,
                                "police_" + std::to_string(cop.season), cop.race, cop.shape, ToColor(cop.StockColor),
                                lightBar, 1);
    // The force's livery rides on every police car.
    const std::shared_ptr<Material>& livery = rig.playerBodies.back();
    // The last body is the one PlayerCar has just added, so the livery has to be applied before
    // another car is made.
    livery->SetTexture("_DecalTex", "vinyl_police");
    livery->SetTexture("_DecalMask", "vinyl_mask");
    livery->SetColor("_DecalColor", glm::vec4(1.0f));
    livery->SetFloat("_decalPower", 1.0f);
    rig.copCars.push_back(&car);
  }
  for (const CarData& car : catalog.cars) rig.enemyCars.push_back(&OpponentCar(rig, car));

  // Handed over only once all three lists are complete.
  rig.playerActivator->Cars = rig.playerCars;
  rig.playerActivator->CopCars = rig.copCars;
  rig.enemyActivator->Cars = rig.enemyCars;
  // Names go in the same order as copCars, so an index fits both lists.
  for (const PoliceCarData& cop : catalog.police) rig.playerActivator->CopNames.emplace_back(cop.name, cop.classLetter);
}

void BuildFirstRun(RaceRig& rig) {
  // The tutorial race dresses car 13 in a bright livery.
  auto& firstRun = rig.scene->CreateObject("FirstRun");
  auto& fr = firstRun.AddComponent<FirstRun>();
  // Needs BuildCars to have run. 13 is a position in the list, not a car id, and needs at least 14
  // bodies; with fewer, CarMaterial is left unset here.
  if (rig.playerBodies.size() > 13) fr.CarMaterial = rig.playerBodies[13];
  fr.CarColor = colors::kCyan;
  fr.VinylColor = colors::kPink;
  fr.Vinyl = VinylTextureName(VinylPattern::Flames);
}

}  // namespace zr::racescene

// The race scene's builders and the rig they share: each builder adds its part of the scene and
// leaves in the rig what later parts wire to. BuildRaceScene calls them in this order; the order is
// the scene's creation order, which lookups by name and tag follow.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/race_scene.h"

namespace zr {

class ActivatedCar;
class CarActivator;
class EnemyMeterScript;
class GameObject;
class Material;
class MeterScript;
class RaceTimer;
class Starter;
class UISprite;
class ZR_NosButton;

namespace racescene {

struct RaceRig {
  const GameContent* content = nullptr;
  RaceVenue venue = RaceVenue::NightStrip;
  Scene* scene = nullptr;

  // Activators
  CarActivator* playerActivator = nullptr;
  CarActivator* enemyActivator = nullptr;
  ActivatedCar* playerHolder = nullptr;
  ActivatedCar* enemyHolder = nullptr;

  // World and cameras
  GameObject* finish = nullptr;
  GameObject* camTrigger = nullptr;
  GameObject* camTarget = nullptr;
  GameObject* pivot = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* finishCam = nullptr;
  GameObject* statsCam = nullptr;
  GameObject* tireSkid = nullptr;
  GameObject* music = nullptr;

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

  // Start, tutorial, finish and summary
  Starter* starter = nullptr;
  std::vector<GameObject*> tutorialSteps;
  GameObject* tutorialBlocker = nullptr;
  GameObject* winBanner = nullptr;
  GameObject* loseBanner = nullptr;
  GameObject* finishBackground = nullptr;
  GameObject* summary = nullptr;

  // Cars, indexed like the catalogue
  std::vector<GameObject*> playerCars;
  std::vector<GameObject*> enemyCars;
  std::vector<GameObject*> copCars;
  std::vector<std::shared_ptr<Material>> playerBodies;  // catalogue cars, then police cars

  // The player-facing text under `key` in the content's texts.
  std::string Text(std::string_view key) const;
};

// hud.cpp: while the mission record names a run to replay, its driver and the REPLAY mark.
void BuildReplay(RaceRig& rig);
// cars.cpp: the two activators (every other race component looks for the cars they switch on).
void BuildActivators(RaceRig& rig);
// world.cpp: light, strip, scenery, start lights, finish line and sky.
void BuildWorld(RaceRig& rig);
// world.cpp: the chase and intro camera, the finish and summary cameras, the finish camera trigger.
void BuildCameras(RaceRig& rig);
// hud.cpp: the HUD canvas, the rev meter and the race controls.
void BuildHud(RaceRig& rig);
// cars.cpp: every catalogue car as the player's and as the opponent's, and the police cars.
void BuildCars(RaceRig& rig);
// hud.cpp: the countdown labels.
void BuildCountdown(RaceRig& rig);
// world.cpp: the engine sound, the tyre squeal and the music.
void BuildRaceAudio(RaceRig& rig);
// tutorial_pause.cpp: the start sequence on the main camera and the tutorial panels it opens.
void BuildStarter(RaceRig& rig);
// tutorial_pause.cpp: the pause button, the pause menu and the leave prompt.
void BuildPause(RaceRig& rig);
// summary.cpp: the finish banners and the summary panel.
void BuildSummary(RaceRig& rig);
// summary.cpp: the finish line and the finish camera trigger, wired to everything above.
void BuildFinishLines(RaceRig& rig);
// cars.cpp: the tutorial race's livery.
void BuildFirstRun(RaceRig& rig);
// ghost.cpp: the ghost of the player's best run with this car.
void BuildGhost(RaceRig& rig);

}  // namespace racescene
}  // namespace zr

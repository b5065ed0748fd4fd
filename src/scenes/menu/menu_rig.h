// What the menu scene's builders share: the scene, its data objects, the menu manager and every
// screen root. BuildMenuScene makes the canvas, `Menues`, the cameras, the pop-up shells and the
// empty roots first; each screen builder fills its roots (or makes them and stores them here), and
// the manager is wired from the rig last.
#pragma once

#include "scenes/menu/profile_objects.h"

namespace zr {

class GameObject;
class MenuManager;
class Scene;
struct GameContent;

struct MenuRig {
  Scene* scene = nullptr;
  const GameContent* content = nullptr;
  ProfileObjects profile;
  MenuManager* menu = nullptr;  // exists (inactive wiring) before any screen builder runs

  // Cameras and shared objects
  GameObject* Menu_Cam = nullptr;
  GameObject* Rig_Cam = nullptr;
  GameObject* audioManager = nullptr;  // "AudioManager"
  GameObject* raceNowAudio = nullptr;  // "RaceNowAudio"
  GameObject* canvas = nullptr;
  GameObject* background = nullptr;    // the flat menus' backdrop (hidden by the 3D car screens)
  GameObject* menues = nullptr;        // `Menues`: the parent of every screen
  GameObject* popUps = nullptr;        // the canvas layer above `Menues` for pop-ups

  // Screens under `Menues`
  GameObject* MainMenu = nullptr;
  GameObject* TopBar = nullptr;
  GameObject* FreeRewardButton = nullptr;
  GameObject* LocalStatMenu = nullptr;
  GameObject* SettingsMenu = nullptr;
  GameObject* Assistant_1st_Menu = nullptr;
  GameObject* FirstRun = nullptr;
  GameObject* Failed = nullptr;
  GameObject* FirstTime = nullptr;

  GameObject* MenuRace = nullptr;  // the race panel; `RaceMenu` is its child
  GameObject* RaceMenu = nullptr;
  GameObject* RaceSubMenu = nullptr;
  GameObject* BossRaceMenu = nullptr;
  GameObject* StreetRaceMenu = nullptr;
  GameObject* RankingMenu = nullptr;
  GameObject* MostwantedMenu = nullptr;
  GameObject* CriminalMenu = nullptr;

  GameObject* CarsMenu = nullptr;  // carries PurchaseCarMenu; the 3D car panels go inside
  GameObject* GarageMenu = nullptr;
  GameObject* GarageMenuChild = nullptr;
  GameObject* CarShowCaseMenu = nullptr;
  GameObject* CustomizationMenu = nullptr;
  GameObject* CarUpgradesMenu = nullptr;
  GameObject* MenuButtons = nullptr;
  GameObject* myCarDetails = nullptr;
  GameObject* CarUpgradeMenu = nullptr;   // MyCarUpgradeMenu
  GameObject* CarCustomizeMenu = nullptr;
  GameObject* HistoryMenu = nullptr;

  // Outside `Menues` (they hide it while open)
  GameObject* VideoAddViewPopUp = nullptr;
  GameObject* GoldExchangeMenu = nullptr;
  GameObject* SilverExchangeMenu = nullptr;

  // Pop-up shells: an empty glass panel with its close button; their owners fill the contents
  GameObject* HireMechanicPopUp = nullptr;
  GameObject* OutOfCOinsPopUp = nullptr;
  GameObject* PowerAlreadyActivatedPopUp = nullptr;
  GameObject* QuitGamePopUp = nullptr;
  GameObject* OutofSilverCoinPopUp = nullptr;
  GameObject* QuickBoostPopUp = nullptr;
  GameObject* UpgradeReqPopUp = nullptr;
  GameObject* ChangeCarPopUp = nullptr;
};

}  // namespace zr

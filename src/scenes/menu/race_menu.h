// The race menu screens: `MenuRace` with the season screen `RaceMenu` (RaceMenuBehaviour), the
// street, ranking and most-wanted sub-menus inside `RaceSubMenu`, the boss card `BossRaceMenu`
// with the ladder portraits, and the contents of the change-car and upgrade prompts.
#pragma once

#include "menus/race/game_button_behaviour.h"

namespace zr {

class BossRaceSubMenuBehaviour;
class GameObject;
class MenuManager;
class OponentLockBehaviour;
class RaceMenuBehaviour;
class Scene;
class UIButton;
struct GameContent;
struct MenuRig;
struct ProfileObjects;

struct RaceMenuScreen {
  GameObject* MenuRace = nullptr;
  GameObject* RaceMenu = nullptr;
  GameObject* RaceSubMenu = nullptr;
  GameObject* BossRaceMenu = nullptr;  // also the race menu's BossBattleMenu
  GameObject* StreetRaceMenu = nullptr;
  GameObject* RankingMenu = nullptr;
  GameObject* MostwantedMenu = nullptr;
  GameObject* CriminalMenu = nullptr;
  GameObject* TopTimer = nullptr;
  RaceMenuBehaviour* racemenu = nullptr;
  OponentLockBehaviour* ladder = nullptr;
};

// What the race menu is built from and wired to. The prompts are the menu manager's shells; a
// missing one is built here.
struct RaceMenuInputs {
  Scene* scene = nullptr;
  const GameContent* content = nullptr;
  const ProfileObjects* profile = nullptr;
  MenuManager* manager = nullptr;
  GameObject* parent = nullptr;  // Menues
  GameObject* changeCarPopUp = nullptr;
  GameObject* upgradeReqPopUp = nullptr;
  GameObject* popUpParent = nullptr;  // where missing prompts go
  GameObject* menuRace = nullptr;     // `MenuRace` when it exists already; else it is made
};

RaceMenuScreen BuildRaceMenu(const RaceMenuInputs& in);
// The same from the menu scene's rig; the race screens' roots are stored back in it.
RaceMenuScreen BuildRaceMenuScreens(MenuRig& rig);

// Gives a button (of the main menu, say) the race menu's button behaviour of kind `kind`;
// `mainPanel` is the panel whose switcher opens the next screen.
GameButtonBehaviour& AddGameButton(UIButton& button, GameButtonBehaviour::MyButton kind, const RaceMenuScreen& screen,
                                   MenuManager* manager, GameObject* mainPanel);

}  // namespace zr

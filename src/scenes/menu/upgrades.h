// The upgrade screen: the seven kind cards, the kind on screen with its stage, price and buy
// button, and the stat bars with the next stage's preview.
#pragma once

namespace zr {

class GameObject;
class MenuManager;
class MyCarUpgradeMenu;
class Scene;
struct GameContent;
struct MenuRig;
struct ProfileObjects;

struct UpgradeScreen {
  GameObject* root = nullptr;  // the panel carrying the screen's component
  MyCarUpgradeMenu* menu = nullptr;
};

// Builds the screen inside `root` (which it leaves hidden), working on the catalogue's current car.
// `outOfCoins` is the prompt a purchase short of silver shows.
UpgradeScreen BuildUpgradeScreen(Scene& scene, GameObject& root, const GameContent& content,
                                 const ProfileObjects& profile, MenuManager* menumanager, GameObject* outOfCoins);

}  // namespace zr

namespace zr {

// The menu scene's upgrade screen on the rig's `CarUpgradeMenu` (made under `Menues` when the
// rig has none), with the rig's menu manager and out-of-coins prompt.
UpgradeScreen BuildUpgradeScreens(MenuRig& rig);

}  // namespace zr

// The paint and vinyl screen of the menu scene, built under the rig's customise root.
#pragma once

namespace zr {

class CarCustomizeMenu;
class GameObject;
struct MenuRig;

struct CustomizeScreen {
  CarCustomizeMenu* menu = nullptr;
  GameObject* screen = nullptr;  // `CarCustomizeMenu`: carries the component and the switcher
  GameObject* root = nullptr;    // the screen's widgets inside it
};

// Fills the rig's `CarCustomizeMenu` (made under `Menues` when the rig has none) and leaves it
// hidden; the rig's `CustomizationMenu` is set to that same screen.
CustomizeScreen BuildCustomizeScreen(MenuRig& rig);

}  // namespace zr

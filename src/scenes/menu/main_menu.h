// The main menu: garage, showroom and race, statistics and the race history, the sound and music
// toggles, the two external pages and quit.
#pragma once

namespace zr {

class UIButton;
struct MenuRig;

// Fills the rig's `MainMenu` (made under `Menues`) and the toggle icons of the manager. Returns
// the race button, which the race menu's button behaviour is given once that menu exists.
UIButton& BuildMainMenu(MenuRig& rig);

}  // namespace zr

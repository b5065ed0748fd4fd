// The settings screen under `Menues`, and its button on the main menu.
#pragma once

namespace zr {

struct MenuRig;

void BuildSettingsScreen(MenuRig& rig);

}  // namespace zr

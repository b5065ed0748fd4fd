// The pop-ups' shells above `Menues`: a shade over the screen and a close button; each owner
// fills its own. The quit pop-up is filled here.
#pragma once

namespace zr {

class GameObject;
struct MenuRig;

void BuildPopUpShells(MenuRig& rig);

}  // namespace zr

// The shops' screens: the reward pop-up with its three videos and collected screen, the two
// exchange screens with their offers, the quick-boost offer and its already-active notice, and
// the free-reward buttons on the top bar and the out-of-coins pop-up. Fills the shells of
// popups.cpp; runs after the race menu (whose prompt operations the boost pop-ups use).
#pragma once

namespace zr {

struct MenuRig;

void BuildShops(MenuRig& rig);

}  // namespace zr

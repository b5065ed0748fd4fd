// The history screen: the recorded runs from the store, their time slips measured on the race's
// own motion when a page shows them, and "watch" handing a run to the replay.
#pragma once

namespace zr {

struct MenuRig;

// Fills the rig's `HistoryMenu` (made under `Menues`) and wires its runs, figures and replay.
void BuildHistoryScreen(MenuRig& rig);

}  // namespace zr

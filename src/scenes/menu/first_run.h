// The first-run panel (the tutorial race's invitation, first time or after a loss) and the
// assistant screen that hands over the first car.
#pragma once

namespace zr {

struct MenuRig;

void BuildFirstRunPanel(MenuRig& rig);
void BuildAssistantScreen(MenuRig& rig);

}  // namespace zr

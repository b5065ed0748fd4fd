// The local statistics screen; the profile fills its labels when it opens.
#pragma once

namespace zr {

struct MenuRig;

void BuildLocalStats(MenuRig& rig);

}  // namespace zr

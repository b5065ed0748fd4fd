// The menu scene "Garage": every screen outside the race, the 3D car rig, and the manager that
// opens them.
#pragma once

namespace zr {

class Scene;
struct GameContent;

void BuildMenuScene(Scene& scene, const GameContent& content);

}  // namespace zr

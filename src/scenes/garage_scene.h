// A minimal "Garage" until the menus arrive: the profile's objects with the top bar, the current
// car and one button that starts a quick street race; it says on screen that it stands in for
// the menus.
#pragma once

namespace zr {

class Scene;
struct GameContent;

void BuildGarageScene(Scene& scene, const GameContent& content);

}  // namespace zr

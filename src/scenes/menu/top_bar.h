// The menu scene's top bar: the current car and its score, a marker on the player level, the
// three balances and the "GoldNotification" badge. The profile and the catalogue fill it.
#pragma once

namespace zr {

class GameObject;
class Scene;
class TopBarBeahviour;
class Texts;

// Builds "TopBar" across the top of `parent` (a canvas or a panel that fills one).
TopBarBeahviour& BuildTopBar(Scene& scene, GameObject& parent, const Texts& texts);

}  // namespace zr

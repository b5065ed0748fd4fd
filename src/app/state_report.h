// What `--state` prints at exit: where the game stands, as one JSON line.
#pragma once
#include <string>

namespace zr {

class Engine;

// {"scene", "menuPosition" (null outside the menu scene), "screens", "buttons", "coins", "gold",
// "tokens", "playerLevel", "currentCar":{"id","name"}}. Reads only: nothing is written to the store.
std::string StateJson(Engine& engine);

}  // namespace zr

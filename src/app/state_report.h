// What `--state` prints at exit: where the game stands, as one JSON line.
#pragma once
#include <string>

namespace zr {

class Engine;

// {"scene", "menuPosition" (null outside the menu scene), "screens", "buttons", "coins", "gold",
// "tokens", "playerLevel", "currentCar":{"id","name"}, "mostWanted":{"fileDate", "fileEnd",
// "currentCriminal", "slots":[{"id", "state" (closed, waiting, open or busted), "opens", "portrait"}]},
// "reminders":[{"title", "text", "due"}]}; moments as "YYYY-MM-DDTHH:MM:SS" or null. Reads only:
// nothing is written to the store.
std::string StateJson(Engine& engine);

}  // namespace zr

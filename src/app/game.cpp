#include "app/game.h"

namespace zr {

void RegisterGame(Engine&) {}

}  // namespace zr

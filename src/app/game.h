// Everything the zarvek program adds to a bare engine: its scenes and where it starts.
#pragma once

namespace zr {

class Engine;

void RegisterGame(Engine& engine);
// The scene the program opens with.
const char* StartSceneName();

}  // namespace zr

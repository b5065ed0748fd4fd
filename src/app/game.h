// Everything the zarvek program adds to a bare engine: its scenes and their start-up.
#pragma once

namespace zr {
class Engine;
void RegisterGame(Engine& engine);
}  // namespace zr

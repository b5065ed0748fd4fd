// Straight into a race from the command line: fills the mission record the way that race's
// launcher in the menus fills it, from the saved state and the data, and names the race scene.
#pragma once
#include <optional>
#include <string>

namespace zr {

class Engine;
struct GameContent;

struct RaceLaunch {
  bool ok = false;
  std::string error;  // why the current car may not enter, or what was wrong
  std::string scene;  // the race scene to load through the loader
};

// `race` is street, ranking, boss, mostwanted or firstrun; `win` replaces the win draw.
RaceLaunch LaunchRace(Engine& engine, const GameContent& content, const std::string& race, std::optional<bool> win);

}  // namespace zr

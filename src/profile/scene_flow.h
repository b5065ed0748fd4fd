// The game's scenes by name, and the one way to change scene: through the loader, which opens
// the scene named in its target (`Loading.Level`). Like the mission record, the target is a
// process-wide value that outlives every scene.
#pragma once
#include <string>
#include <string_view>

namespace zr {

class Engine;

namespace SceneNames {
inline constexpr const char* Splash = "Splash";
inline constexpr const char* Loader = "Loader";
inline constexpr const char* Garage = "Garage";  // the menu scene
inline constexpr const char* MiamiDrag = "Miami_Drag";
inline constexpr const char* Runway = "Runway";
}  // namespace SceneNames

struct SceneFlow {
  // The scene the loader opens next.
  static inline std::string LoaderTarget = SceneNames::Garage;
  // Back to the value the process starts with (tests run many "processes" in one).
  static void Reset() { LoaderTarget = SceneNames::Garage; }
};

// Names `target` as the loader's next scene and loads the loader.
void ChangeScene(Engine& engine, std::string_view target);

}  // namespace zr

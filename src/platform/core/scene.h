// A loaded scene: it owns its objects, in creation order.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace zr {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }

  // While a builder runs (or inside Spawn) nothing wakes; the objects wake together afterwards,
  // in creation order, so builders may set a component's fields after adding it.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& Spawn(std::string name, const std::function<void(GameObject&)>& build, GameObject* parent = nullptr);
  // Builds `parent`'s children the first time it is active in the hierarchy, just before its
  // components wake, and never while it stays inactive: a scene may hold many objects that a run
  // seldom shows. The next `count` places in creation order are kept for the objects `build`
  // creates, so they sit in lookups, trigger order and draw order exactly where building them now
  // would have put them; any past `count` go last, with a warning.
  void BuildWhenFirstActive(GameObject& parent, size_t count, std::function<void(GameObject&)> build);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  bool live() const { return live_; }
  bool deferring() const { return !live_ || defer_ > 0; }

 private:
  friend class Engine;
  friend class GameObject;

  void BeginDefer() { ++defer_; }
  void EndDefer();
  // Makes the scene live and wakes every active object.
  void Activate();
  void WakeActiveObjects();
  // Disables, then destroys, every object.
  void Unload();
  void RunPendingBuild(GameObject& parent);
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  void FreeDestroyed();

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool live_ = false;
  int defer_ = 0;
  // The places in creation order kept for the children being built now.
  struct Reserved {
    uint64_t next = 0, end = 0;
    const GameObject* parent = nullptr;
  } reserved_;
};

// Builds a scene's objects and components.
using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous load.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

}  // namespace zr

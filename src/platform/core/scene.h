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
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  void FreeDestroyed();

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool live_ = false;
  int defer_ = 0;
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

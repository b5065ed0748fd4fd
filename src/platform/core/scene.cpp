#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace zr {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  // Children before parents is not needed: objects hold plain pointers to each other only.
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ref.serial_ = engine_.nextSerial_++;
  objects_.push_back(std::move(object));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  if (!deferring() && ref.activeInHierarchy()) ref.ActivateComponents();
  return ref;
}

GameObject& Scene::Spawn(std::string name, const std::function<void(GameObject&)>& build, GameObject* parent) {
  BeginDefer();
  GameObject& object = CreateObject(std::move(name), parent);
  build(object);
  EndDefer();
  return object;
}

void Scene::EndDefer() {
  if (--defer_ == 0 && live_) WakeActiveObjects();
}

void Scene::Activate() {
  live_ = true;
  if (defer_ == 0) WakeActiveObjects();
}

void Scene::WakeActiveObjects() {
  // Index loop: a waking component may create objects.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.destroyed_ && o.activeInHierarchy()) o.ActivateComponents();
  }
}

void Scene::Unload() {
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->DeactivateComponents();
  for (auto& o : objects_) o->destroyed_ = true;
  for (size_t i = 0; i < objects_.size(); ++i) {
    for (auto& c : objects_[i]->components_) {
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      c->destroyed_ = true;
    }
  }
  live_ = false;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  return out;
}

void Scene::FreeDestroyed() {
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

}  // namespace zr

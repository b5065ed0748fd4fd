/*
 * Owns a scene's objects and decides when their components wake. While the scene is not live or a
 * defer count is held, new objects only join the list; dropping the last count on a live scene, or
 * Activate, wakes the active ones in list order. Postponed child builds use serials reserved in
 * advance to slot into that order. Unload shuts the objects down but leaves them in the list.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zr {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  // Children before parents is not needed: objects hold plain pointers to each other only.
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  if (reserved_.next < reserved_.end) {
    ref.serial_ = reserved_.next++;
    // Finds the place by serial: with 4 and 8 in the list, a kept serial 5 goes between them. This
    // needs the list sorted by serial.
    auto at = std::upper_bound(objects_.begin(), objects_.end(), ref.serial_,
                               [](uint64_t serial, const std::unique_ptr<GameObject>& o) { return serial < o->serial_; });
    objects_.insert(at, std::move(object));
  } else {
    if (reserved_.parent)
      Log::Warn("'", reserved_.parent->name(), "' builds more children than it kept places for; '", ref.name(),
                "' goes last in creation order");
    ref.serial_ = engine_.nextSerial_++;
    objects_.push_back(std::move(object));
  }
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

void Scene::BuildWhenFirstActive(GameObject& parent, size_t count, std::function<void(GameObject&)> build) {
  parent.pendingBuild_ = std::make_unique<GameObject::PendingBuild>(
      GameObject::PendingBuild{std::move(build), engine_.nextSerial_, count});
  // Keeps these serials from ordinary objects: at 10 with a count of 3, the build gets 10 to 12
  // and the next new object 13.
  engine_.nextSerial_ += count;
  if (deferring() || !parent.activeInHierarchy()) return;
  // Already awake: its new children wake now.
  RunPendingBuild(parent);
  for (size_t i = 0; i < parent.children_.size(); ++i)
    if (parent.children_[i]->activeSelf_) parent.children_[i]->ActivateTree();
}

void Scene::RunPendingBuild(GameObject& parent) {
  // Taken out of the parent first, so the build cannot be started a second time from within
  // itself. The outer range is saved and put back for nested builds.
  std::unique_ptr<GameObject::PendingBuild> pending = std::move(parent.pendingBuild_);
  const Reserved outer = reserved_;
  reserved_ = {pending->firstSerial, pending->firstSerial + pending->count, &parent};
  // The new objects wake with their parent's tree, not one by one as they are made.
  ++defer_;
  pending->build(parent);
  --defer_;
  reserved_ = outer;
}

void Scene::EndDefer() {
  // Of nested Spawns only the outermost wakes objects; before the scene is live the wake waits for
  // Activate.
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
      // Components that never woke get no OnDestroy, only the mark. The mark is set before the
      // call, so OnDestroy already sees it.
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

/*
 * Runs the object side of the lifecycle: changes to the active flag, the parent or the component
 * list end in walks that wake, enable or disable components. An object counts as active only if it
 * and its whole parent chain are switched on and not destroyed. Activation does nothing while the
 * scene defers it, and started components are handed to the engine's queue. Callbacks may change
 * the tree mid-walk, so the loops go by index and recheck state.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace zr {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this), life_(std::make_shared<Lifetime>()) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->destroyed_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent only the flag changes; the parent's own activation walk reaches this
  // object later.
  if (!parentActive) return;
  if (active) {
    ActivateTree();
  } else {
    DeactivateTree();
  }
}

void GameObject::ActivateTree() {
  if (scene_->deferring() || !activeInHierarchy()) return;
  ActivateComponents();
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->ActivateTree();
}

void GameObject::DeactivateTree() {
  DeactivateComponents();
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->DeactivateTree();
}

void GameObject::ActivateComponents() {
  if (scene_->deferring()) return;
  // Runs ahead of the loop, so deferred children are built before this object's components wake.
  if (pendingBuild_ && activeInHierarchy()) scene_->RunPendingBuild(*this);
  Engine& e = engine();
  for (size_t i = 0; i < components_.size(); ++i) {
    // A callback may deactivate the object part way through.
    if (!activeInHierarchy()) return;
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      // Set before the callback: if Awake adds a component, Attach walks this list again and must
      // not wake this one twice.
      c.awoken_ = true;
      e.Register(c);
      c.Awake();
      if (!activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.live_) {
      c.live_ = true;
      c.OnEnable();
      // OnEnable may have switched the component off again, hence the second look at live_. The
      // two start flags keep it from being queued twice.
      if (!c.started_ && !c.startQueued_ && c.live_) {
        c.startQueued_ = true;
        e.QueueStart(c);
      }
    }
  }
}

void GameObject::DeactivateComponents() {
  Engine& e = engine();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.awoken_) e.StopRoutines(c);
    if (c.live_) {
      c.live_ = false;
      c.OnDisable();
    }
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  components_.push_back(std::move(c));
  if (activeInHierarchy() && !scene_->deferring()) ActivateComponents();
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  bool wasActive = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  bool nowActive = activeInHierarchy();
  // Callbacks run only when the effective state changes; a move between two active parents
  // triggers none.
  if (wasActive && !nowActive) DeactivateTree();
  if (!wasActive && nowActive) ActivateTree();
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name_ == part && !c->destroyed_) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    // "Body/Wheel_FL" first matches "Body", leaving "Wheel_FL"; with no slash left, the path
    // empties and the loop ends. An empty path yields null.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::SendMessage(std::string_view op, const MessageArg& arg) {
  if (!activeInHierarchy()) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.destroyed_) c.Receive(op, arg);
  }
}

}  // namespace zr

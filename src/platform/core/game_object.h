// A scene object: name, tag, active flag, parent and children, transform and components.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/message.h"
#include "platform/core/transform.h"

namespace zr {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Keeps the local transform; a null parent makes it a root.
  void SetParent(GameObject* parent);
  GameObject* root();
  // A descendant by slash-separated path of names ("Body/Wheel_FL"), or null.
  GameObject* FindChild(std::string_view path) const;

  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  bool destroyed() const { return destroyed_; }
  uint64_t serial() const { return serial_; }
  Handle<GameObject> handle() const { return Handle<GameObject>(const_cast<GameObject*>(this), life_); }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    c->callbacks_ = Component::CallbacksOf<T>();
    Attach(std::move(c));
    return ref;
  }
  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Invokes the operation on every component of this object that has it. Inactive objects
  // receive nothing; having no receiver is not an error.
  void SendMessage(std::string_view op, const MessageArg& arg = {});

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;

  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  // Children built at the first activation (Scene::BuildWhenFirstActive).
  struct PendingBuild {
    std::function<void(GameObject&)> build;
    uint64_t firstSerial = 0;
    size_t count = 0;
  };

  void Attach(std::unique_ptr<Component> c);
  // Lifecycle walks; both skip everything while the scene defers activation.
  void ActivateTree();
  void DeactivateTree();
  void ActivateComponents();
  void DeactivateComponents();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyed_ = false;
  uint64_t serial_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Lifetime> life_;
  std::unique_ptr<PendingBuild> pendingBuild_;
};

// Shows or hides an object that the scene may have left unwired; a null object is skipped.
inline void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }

}  // namespace zr

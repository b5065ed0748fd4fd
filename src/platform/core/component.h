// Base of every behaviour: lifecycle callbacks, routines and operations received by name.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/message.h"
#include "platform/core/routine.h"

namespace zr {

class Engine;
class GameObject;
class Transform;
struct Time;
struct TriggerContact;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Its object is active in the hierarchy and the component is enabled.
  bool isActiveAndEnabled() const { return live_; }

  template <class T> T* GetComponent() const;

  template <class T = Component>
  Handle<T> handle() {
    return Handle<T>(static_cast<T*>(this), life_);
  }

  uint64_t StartRoutine(Routine routine);
  void StopRoutine(uint64_t id);
  void StopAllRoutines();

  // Invokes this component's operation of that name, if it has one; true when it had.
  bool Receive(std::string_view op, const MessageArg& arg);

 protected:
  // "when the component is created": once, at its object's first activation.
  virtual void Awake() {}
  // "when it becomes active": each time.
  virtual void OnEnable() {}
  // "before its first frame".
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnTriggerEnter(const TriggerContact& contact) { (void)contact; }

  // Registers an operation that other components reach by sending its name to this object.
  void On(std::string name, std::function<void()> op);
  void On(std::string name, std::function<void(const MessageArg&)> op);

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  friend class TriggerSystem;

  struct Operation {
    std::string name;
    std::function<void()> plain;
    std::function<void(const MessageArg&)> withArg;
  };

  GameObject* owner_ = nullptr;
  std::shared_ptr<Lifetime> life_;
  std::vector<Operation> operations_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;     // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
};

}  // namespace zr

// Component::GetComponent<T> is defined with GameObject; every user of a component sees it.
#include "platform/core/game_object.h"

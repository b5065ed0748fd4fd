// Base of every behaviour: lifecycle callbacks, routines and operations received by name.
#pragma once
#include <concepts>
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

  // The per-frame callbacks the engine keeps a visiting list for; a component joins only the
  // lists of those its type overrides, so one that overrides none costs nothing per frame.
  enum Callback : uint8_t {
    kUpdate = 1,
    kFixedUpdate = 2,
    kLateUpdate = 4,
    kApplicationPause = 8,
    kAllCallbacks = 15,
  };
  // Found at compile time by AddComponent<T>: `&T::Update` has the type `void (Component::*)()`
  // exactly when no class between T and Component declares an Update. An override this scope
  // may not name (a protected or private one) makes the expression ill-formed, which counts as
  // an override: a wrong guess can only cost a visit, never skip a callback.
  template <class T>
  static constexpr uint8_t CallbacksOf() {
    uint8_t bits = kAllCallbacks;
    if constexpr (requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) bits &= ~kUpdate;
    if constexpr (requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; }) bits &= ~kFixedUpdate;
    if constexpr (requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) bits &= ~kLateUpdate;
    if constexpr (requires { { &T::OnApplicationPause } -> std::same_as<void (Component::*)(bool)>; })
      bits &= ~kApplicationPause;
    return bits;
  }

  struct Operation {
    std::string name;
    std::function<void()> plain;
    std::function<void(const MessageArg&)> withArg;
  };

  GameObject* owner_ = nullptr;
  std::shared_ptr<Lifetime> life_;
  std::vector<Operation> operations_;
  uint8_t callbacks_ = kAllCallbacks;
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

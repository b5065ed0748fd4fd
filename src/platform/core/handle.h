// Weak references to objects and components: they read as null once the target is gone, so
// long-lived and cross-scene references never dangle.
#pragma once
#include <memory>

namespace zr {

// Each referable thing owns one of these; handles watch it.
struct Lifetime {};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target, const std::shared_ptr<Lifetime>& life) : target_(target), life_(life) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  void reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  T* target_ = nullptr;
  std::weak_ptr<Lifetime> life_;
};

}  // namespace zr

// A small list of callbacks a widget fires (click, press, release, finished). Handlers may
// connect and disconnect handlers, themselves included, while it fires.
#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace zr {

class UISignal {
 public:
  using Slot = std::function<void()>;

  // The id is for Disconnect. A handler connected while the signal fires runs from the next time.
  int Connect(Slot slot) {
    slots_.push_back({nextId_, std::move(slot)});
    return nextId_++;
  }
  UISignal& operator+=(Slot slot) {
    Connect(std::move(slot));
    return *this;
  }
  void Disconnect(int id) {
    for (Entry& e : slots_)
      if (e.id == id) e.fn = nullptr;
    if (firing_ == 0) Compact();
  }
  void Clear() {
    for (Entry& e : slots_) e.fn = nullptr;
    if (firing_ == 0) slots_.clear();
  }
  size_t size() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Entry& e) { return bool(e.fn); }));
  }

  void Emit() {
    ++firing_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!slots_[i].fn) continue;
      // A copy: a handler that connects another may grow the list under the call.
      Slot fn = slots_[i].fn;
      fn();
    }
    if (--firing_ == 0) Compact();
  }

 private:
  struct Entry {
    int id;
    Slot fn;
  };
  void Compact() {
    std::erase_if(slots_, [](const Entry& e) { return !e.fn; });
  }

  std::vector<Entry> slots_;
  int nextId_ = 1;
  int firing_ = 0;
};

}  // namespace zr

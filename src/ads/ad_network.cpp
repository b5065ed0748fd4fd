/*
 * Selects the house ads as the game's network and carries callbacks from any thread to the
 * engine's BeginFrame hook through a queue guarded by a mutex.
 */
#include "ads/ad_network.h"

#include <utility>

#include "ads/house_ads.h"

namespace zr {

AdNetwork& AdNetworkOf(Engine& engine) { return engine.Get<HouseAds>(); }

AdMainThread::AdMainThread(Engine& engine) {
  engine.AddHook(FramePhase::BeginFrame, [this] { Drain(); });
}

void AdMainThread::Post(std::function<void()> callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(callback));
}

size_t AdMainThread::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void AdMainThread::Drain() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty()) return;
    // The swap empties the queue under the lock, and the callbacks run after its release, so one
    // that calls Post doesn't deadlock.
    running_.swap(queue_);
  }
  // Callbacks posted while these run wait for the next frame.
  for (auto& callback : running_) callback();
  running_.clear();
}

}  // namespace zr

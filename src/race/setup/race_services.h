// Finding the shared components the race reports to: the ad manager and the timed reward, each
// on its object found by name in the loaded scenes.
#pragma once
#include "ads/add_manager.h"
#include "economy/reward_timer.h"
#include "platform/core/engine.h"

namespace zr::race {

// The first live one: a copy of "RewardSystem" built by a later scene removes itself at once.
template <class T>
T* FindShared(Engine& engine, std::string_view objectName) {
  T* found = nullptr;
  engine.ForEachObject([&](GameObject& o) {
    if (!found && !o.destroyed() && o.name() == objectName) found = o.GetComponent<T>();
  });
  return found;
}

// The flag is a scene value nothing sets; a loaded interstitial counts as ready too, so that
// showing the pause menu does not throw away the ad it is about to show.
inline bool InterstitialReady(const AddManager& m) {
  return m.IsInterstisialsAdReady || (m.interstitial && m.interstitial->CanShowAd());
}

inline AddManager* FindAdManager(Engine& engine) { return FindShared<AddManager>(engine, AddManager::kObjectName); }
inline RewardTimer* FindRewardTimer(Engine& engine) { return FindShared<RewardTimer>(engine, RewardTimer::kObjectName); }

}  // namespace zr::race

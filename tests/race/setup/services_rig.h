// The shared objects a race reports to, for fixture scenes: "AdManager" on the house ads, and
// "RewardSystem" with a countdown strip that records being played out.
#pragma once
#include "ads/add_manager.h"
#include "ads/house_ads.h"
#include "economy/reward_timer.h"
#include "platform/core/engine.h"

namespace zr::test {

// Counts the "ReverseAnim" the reward timer sends to close its strip.
class PlayOutProbe : public Component {
 public:
  int playedOut = 0;

 protected:
  void Awake() override {
    On("ReverseAnim", [this] { ++playedOut; });
  }
};

struct ServicesRig {
  AddManager* ads = nullptr;
  RewardTimer* reward = nullptr;
  GameObject* bottom = nullptr;
  PlayOutProbe* bottomProbe = nullptr;
};

inline ServicesRig BuildServices(Scene& s) {
  ServicesRig rig;
  rig.ads = &s.CreateObject(AddManager::kObjectName).AddComponent<AddManager>();
  GameObject& system = s.CreateObject(RewardTimer::kObjectName);
  rig.reward = &system.AddComponent<RewardTimer>();
  rig.bottom = &s.CreateObject("BottomBase");
  rig.bottomProbe = &rig.bottom->AddComponent<PlayOutProbe>();
  rig.reward->BottomBase = rig.bottom->handle();
  return rig;
}

inline HouseAds& HouseAdsOf(Engine& e) { return e.Get<HouseAds>(); }

}  // namespace zr::test

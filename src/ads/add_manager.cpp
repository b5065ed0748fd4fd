/*
 * Drives the ads through a chain of callbacks: the consent update in Start leads to the form, the
 * form to StartUp, and StartUp requests both ad kinds. A loaded ad is given events that request
 * its successor, so its slot is refilled after use. A watched video only sets rewardClosed; Update
 * then pays according to isGoldVideo and isToken, which were set when the video was asked for.
 * Callbacks hold a weak handle and check it first, because the manager may be gone by the time
 * they run.
 */
#include "ads/add_manager.h"

#include "ads/reward_pop_up.h"
#include "economy/reward_timer.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "profile/player/game_data.h"

namespace zr {
namespace {

void Ignore() {}
void IgnoreValue(const AdValue&) {}

// A newer load replaces the held ad. An unused one is destroyed; one already shown is only let
// go, so the network can still deliver its closing events.
template <class Ad>
void Replace(std::shared_ptr<Ad>& held, std::shared_ptr<Ad> fresh) {
  // The comparison with fresh keeps an ad from being destroyed just before it is stored again.
  if (held && held != fresh && held->CanShowAd()) held->Destroy();
  held = std::move(fresh);
}

// What both full-screen kinds do with their events: the bookkeeping ones are ignored; once the ad
// closes, the one held in `slot` is dropped and the next loaded, then `afterClose` runs; a show
// that fails loads the next.
template <class Ad>
void ReloadAfterUse(FullScreenAdEvents& events, Handle<AddManager> self, std::shared_ptr<Ad> AddManager::*slot,
                    void (AddManager::*request)(), void (*afterClose)(AddManager&) = nullptr) {
  // Functions that do nothing, rather than unset ones: calling an empty std::function throws.
  events.OnAdPaid = IgnoreValue;
  events.OnAdImpressionRecorded = Ignore;
  events.OnAdClicked = Ignore;
  events.OnAdFullScreenContentOpened = Ignore;
  events.OnAdFullScreenContentClosed = [self, slot, request, afterClose] {
    AddManager* m = self.get();
    if (!m) return;
    // Dropping the ad frees this very closure; nothing of it may be read after that.
    const auto next = request;
    const auto then = afterClose;
    if (std::shared_ptr<Ad>& held = m->*slot) {
      held->Destroy();
      held.reset();
    }
    (m->*next)();
    if (then) then(*m);
  };
  // The slot is left alone here: RequestInterstitial destroys the failed ad itself, while a
  // rewarded one stays until Replace puts its successor in.
  events.OnAdFullScreenContentFailed = [self, request](const AdError&) {
    if (AddManager* m = self.get()) (m->*request)();
  };
}

}  // namespace

// Looked up on first use and kept, so every later call goes to the same network.
AdNetwork& AddManager::network() {
  if (!network_) network_ = &AdNetworkOf(engine());
  return *network_;
}

// ------------------------------------------------------------------------------ consent, start-up

void AddManager::Start() {
  Handle<AddManager> self = handle<AddManager>();
  ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  network().UpdateConsentInfo(parameters, [self](const MaybeAdError& error) {
    AddManager* m = self.get();
    if (!m) return;
    // An error ends the chain: no form is shown and StartUp doesn't run.
    if (error) {
      Log::Error("ad consent information could not be updated: ", error->message);
      return;
    }
    m->network().LoadAndShowConsentFormIfRequired([self](const MaybeAdError& formError) {
      AddManager* m = self.get();
      if (!m) return;
      if (formError) {
        Log::Error("ad consent form failed: ", formError->message);
        return;
      }
      // A form dismissed without error doesn't by itself mean consent, so the network is asked
      // before anything is loaded.
      if (m->network().CanRequestAds()) m->StartUp();
    });
  });
}

void AddManager::StartUp() {
  network().Initialize([](const InitializationStatus& status) {
    for (const AdapterStatus& adapter : status.adapters) (void)adapter;
  });
  RequestInterstitial();
  RequestRewardBasedVideo();
  // The timer may not be found here; PayReward looks again.
  if (!rewardTimer) {
    if (GameObject* o = engine().Find(RewardTimer::kObjectName))
      if (RewardTimer* t = o->GetComponent<RewardTimer>()) rewardTimer = t->handle<RewardTimer>();
  }
}

// ------------------------------------------------------------------------------ interstitial

void AddManager::RequestInterstitial() {
  // Drops even an unused ad before the new one is there, so the slot stays empty until the load
  // succeeds.
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  Handle<AddManager> self = handle<AddManager>();
  AdRequest request;
  network().LoadInterstitial(FullScreenID, request, [self](std::shared_ptr<InterstitialAd> ad, const MaybeAdError& error) {
    AddManager* m = self.get();
    if (!m) {
      // With the manager gone nobody would hold the ad, so it is destroyed on arrival.
      if (ad) ad->Destroy();
      return;
    }
    if (!ad || error) {
      Log::Error("interstitial ad failed to load an ad with error : ", error ? error->message : "no ad");
      return;
    }
    // The events are set before the ad goes into the slot, so it can't be shown without them.
    ReloadAfterUse(ad->events, self, &AddManager::interstitial, &AddManager::RequestInterstitial);
    Replace(m->interstitial, std::move(ad));
  });
}

void AddManager::ShowAd() { ShowInterstitialNow(); }
void AddManager::ShowAdMobInterstatial() { ShowInterstitialNow(); }
void AddManager::ShowBanner() { ShowInterstitialNow(); }

// Without a ready ad this call shows nothing; it only requests one for a later call.
void AddManager::ShowInterstitialNow() {
  if (interstitial && interstitial->CanShowAd()) {
    interstitial->Show();
  } else {
    RequestInterstitial();
  }
  isAdMobAd = false;
}

// The slot is tested again each frame, because a reload can empty it during the wait.
Routine AddManager::DelayAddCall() {
  while (!interstitial || !interstitial->CanShowAd()) co_await NextFrame{};
  interstitial->Show();
}

// ------------------------------------------------------------------------------ rewarded video

void AddManager::RequestRewardBasedVideo() {
  // Unlike the interstitial, the held video stays usable until a new one arrives, and a failed
  // load leaves it in place.
  Handle<AddManager> self = handle<AddManager>();
  AdRequest request;
  network().LoadRewarded(RewardedID, request, [self](std::shared_ptr<RewardedAd> ad, const MaybeAdError& error) {
    AddManager* m = self.get();
    if (!m) {
      if (ad) ad->Destroy();
      return;
    }
    if (!ad || error) return;
    ReloadAfterUse(ad->events, self, &AddManager::rewardBasedVideo, &AddManager::RequestRewardBasedVideo,
                   [](AddManager& manager) { manager.engine().Get<AudioSystem>().SetListenerPaused(false); });
    // Runs after the closing event's reload, so the listener is unpaused even when no further
    // video can be loaded.
    Replace(m->rewardBasedVideo, std::move(ad));
  });
}

// Clears the token flag so that at most one flag is set. With false both are clear, and PayReward
// pays coins.
void AddManager::ShowUnityRewrdedVideo(bool isGold) {
  isGoldVideo = isGold;
  isToken = false;
  ShowRewardedNow();
}

void AddManager::ShowTokenRewardVideo(bool istoken) {
  isToken = istoken;
  isGoldVideo = false;
  ShowRewardedNow();
}

// If no video is ready, this requests one and returns; it isn't shown by itself once loaded.
void AddManager::ShowRewardedNow() {
  if (!rewardBasedVideo || !rewardBasedVideo->CanShowAd()) {
    RequestRewardBasedVideo();
    return;
  }
  Handle<AddManager> self = handle<AddManager>();
  // Only marks the reward as earned; the payment waits for Update, where a missing profile can be
  // retried.
  rewardBasedVideo->Show([self](const AdReward&) {
    if (AddManager* m = self.get()) m->rewardClosed = true;
  });
}

bool AddManager::CheckAdvertisment() {
  if (rewardBasedVideo && rewardBasedVideo->CanShowAd()) return true;
  RequestRewardBasedVideo();
  return false;
}

void AddManager::ShowInspector() {
  network().OpenAdInspector([](const MaybeAdError&) {});
}

// ------------------------------------------------------------------------------ payout

void AddManager::Update() {
  if (rewardClosed) PayReward();
}

// Pays one earned reward. The profile is searched for anew on each call, and without one
// rewardClosed stays set, so Update tries again next frame.
void AddManager::PayReward() {
  GameObject* profile = engine().Find(GameData::kObjectName);
  datamanager = profile ? profile->GetComponent<GameData>() : nullptr;
  if (!datamanager) {
    // Kept pending, not dropped: the next scene with a profile pays it.
    if (!payoutWaiting_)
      Log::Warn("rewarded video: no player profile on '", GameData::kObjectName,
                "' to pay through; the reward waits for one");
    // Set after the check above, so the retries in the following frames don't repeat the warning.
    // Finding a profile clears it, and a later wait warns again.
    payoutWaiting_ = true;
    return;
  }
  payoutWaiting_ = false;
  // Gold is tested first, then tokens; coins are what remains when neither flag is set.
  if (isGoldVideo) {
    datamanager->IncGold(kGoldReward);
    ShowCollected(Paid::Gold, kGoldReward);
  } else if (isToken) {
    const int tokens = engine().random().Range(kTokenRewardMin, kTokenRewardEnd);
    datamanager->IncToken(tokens);
    ShowCollected(Paid::Tokens, tokens);
  } else {
    const int coins = engine().random().Range(kSilverRewardMin, kSilverRewardEnd);
    datamanager->IncCoin(coins);
    ShowCollected(Paid::Coins, coins);
  }
  // Repeats StartUp's search, which may have found no timer or not have run at all if consent
  // failed.
  if (!rewardTimer) {
    if (GameObject* o = engine().Find(RewardTimer::kObjectName))
      if (RewardTimer* t = o->GetComponent<RewardTimer>()) rewardTimer = t->handle<RewardTimer>();
  }
  if (RewardTimer* t = rewardTimer.get()) t->GetAdsCount();
  // Cleared only after paying, since the early return above relies on it staying set.
  rewardClosed = false;
}

void AddManager::ShowCollected(Paid kind, int amount) {
  Log::Info("rewarded video paid ", amount, " ", kind == Paid::Gold ? "gold" : kind == Paid::Tokens ? "tokens" : "coins");
  // The pop-up the video was chosen on; a scene without the menus has none and only pays.
  GameObject* object = engine().Find(RewardPopUp::kObjectName);
  RewardPopUp* popUp = object ? object->GetComponent<RewardPopUp>() : nullptr;
  if (!popUp) return;
  // Switched off and on again so that a pop-up still open goes through a fresh activation too.
  object->SetActive(false);
  object->SetActive(true);
  // Comes after the activation and before the collected amount, which is shown last.
  popUp->ShowContent();
  if (kind == Paid::Tokens)
    popUp->ShowTokenCollected(amount);
  else
    popUp->ShowRewardCollected(kind == Paid::Gold, amount);
}

}  // namespace zr

// What the game asks of an advertising network: user consent, start-up, one interstitial and one
// rewarded format, and the ad inspector — shaped like a phone ad SDK so one can stand behind it.
// Today our own house ads do (house_ads.h).
//
// Threads: a network never runs a callback inside the call that asked for it. It hands each one
// to AdMainThread, which runs it at the start of a later frame on the game's main thread; a
// phone SDK posts from its own threads the same way.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace zr {

struct AdError {
  int code = 0;
  std::string message;
};
using MaybeAdError = std::optional<AdError>;

struct AdRequest {
  std::vector<std::string> keywords;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

struct AdapterStatus {
  std::string name;
  bool ready = false;
  std::string description;
};
struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct AdReward {
  std::string type;
  double amount = 0.0;
};

// Events of a full-screen ad; whoever holds the ad sets the ones it wants.
struct FullScreenAdEvents {
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  FullScreenAdEvents events;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  // Drops the ad and its events; it can no longer be shown.
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  FullScreenAdEvents events;
  virtual bool CanShowAd() const = 0;
  // `onUserEarnedReward` runs only if the video plays to its end.
  virtual void Show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
  virtual void Destroy() = 0;
};

class AdNetwork {
 public:
  using ErrorCallback = std::function<void(const MaybeAdError&)>;
  using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, const MaybeAdError&)>;
  using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, const MaybeAdError&)>;

  virtual ~AdNetwork() = default;

  // --- consent
  virtual void UpdateConsentInfo(const ConsentRequestParameters& parameters, ErrorCallback onDone) = 0;
  // Shows the consent form when the last update said one is needed; `onDismissed` runs either way.
  virtual void LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed) = 0;
  virtual bool CanRequestAds() const = 0;

  // --- start-up
  virtual void Initialize(std::function<void(const InitializationStatus&)> onDone) = 0;

  // --- formats
  virtual void LoadInterstitial(std::string_view adUnitId, const AdRequest& request, InterstitialLoaded onLoaded) = 0;
  virtual void LoadRewarded(std::string_view adUnitId, const AdRequest& request, RewardedLoaded onLoaded) = 0;

  // --- diagnostics
  virtual void OpenAdInspector(ErrorCallback onClosed) = 0;
};

// The network the game's ads come from: house ads until a phone SDK is wired in here.
AdNetwork& AdNetworkOf(Engine& engine);

// Callbacks handed over to the main thread; they run at the start of the next frame, oldest first.
class AdMainThread : public EngineService {
 public:
  explicit AdMainThread(Engine& engine);

  // Any thread.
  void Post(std::function<void()> callback);
  size_t pending() const;

 private:
  void Drain();

  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;  // guarded by mutex_
  std::vector<std::function<void()>> running_;
};

}  // namespace zr

// Our own ad network: full-screen house ads for the game's own cars and events, drawn as a screen
// over everything (a root object "HouseAdScreen" kept across scene loads). Loads finish after a
// short delay of real time counted in engine frames, so headless runs repeat exactly, and can be
// made to fail; a rewarded video earns only when its countdown runs out; a consent form can be
// asked for once per run. No network traffic, nothing saved.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network.h"
#include "platform/core/handle.h"

namespace zr {

class GameObject;
class HouseInterstitial;
class HouseRewarded;
class UILabel;

class HouseAds : public EngineService, public AdNetwork {
 public:
  struct Settings {
    bool failAllLoads = false;
    double loadDelaySeconds = 0.5;  // real time from a load request to its answer
    double videoSeconds = 5.0;      // a rewarded video's length
    bool consentRequired = false;   // the first consent update asks for the form
    bool failConsentUpdate = false;
    bool failAllShows = false;      // every show reports full-screen failed
  };
  // The defaults, with failAllLoads set by ZARVEK_ADS_FAIL=1 (read once per process).
  static Settings DefaultSettings();

  static constexpr const char* kScreenName = "HouseAdScreen";
  static constexpr int kScreenSortingOrder = 1000;

  enum class Showing { Nothing, Interstitial, RewardedVideo, ConsentForm, Inspector };
  enum class Consent { Unknown, Required, NotRequired, Obtained, Denied };

  explicit HouseAds(Engine& engine);
  ~HouseAds() override;
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  Settings settings = DefaultSettings();

  // --- AdNetwork
  void UpdateConsentInfo(const ConsentRequestParameters& parameters, ErrorCallback onDone) override;
  void LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed) override;
  bool CanRequestAds() const override;
  void Initialize(std::function<void(const InitializationStatus&)> onDone) override;
  void LoadInterstitial(std::string_view adUnitId, const AdRequest& request, InterstitialLoaded onLoaded) override;
  void LoadRewarded(std::string_view adUnitId, const AdRequest& request, RewardedLoaded onLoaded) override;
  void OpenAdInspector(ErrorCallback onClosed) override;

  // --- the screen's buttons (also reachable by clicking them)
  // Closes whatever full-screen ad or inspector is up.
  void CloseScreen();
  void AnswerConsent(bool accept);

  // --- state, for tests and the autoplay driver
  Showing showing() const { return showing_; }
  Consent consent() const { return consent_; }
  GameObject* screen() const;
  bool initialized() const { return initialized_; }
  int loadsRequested() const { return loadsRequested_; }
  int pendingLoads() const { return static_cast<int>(loads_.size()); }
  double videoSecondsLeft() const { return videoLeft_; }
  bool videoFinished() const { return videoDone_; }

 private:
  friend class HouseInterstitial;
  friend class HouseRewarded;

  struct PendingLoad {
    double secondsLeft = 0.0;
    bool fail = false;
    std::string adUnitId;
    InterstitialLoaded onInterstitial;
    RewardedLoaded onRewarded;
  };

  void Advance(double seconds);
  void Post(std::function<void()> callback);
  void Queue(PendingLoad load);
  void ShowInterstitial(const std::shared_ptr<HouseInterstitial>& ad);
  void ShowRewarded(const std::shared_ptr<HouseRewarded>& ad, std::function<void(const AdReward&)> onEarned);
  // Why a full-screen show cannot happen now, or empty.
  std::string ShowBlocker(bool canShow) const;
  void BuildScreen(Showing kind, std::string_view title, std::string_view body);
  void TearDownScreen();
  void SetCountdownText(int seconds);

  Engine& engine_;
  std::vector<PendingLoad> loads_;
  int loadsRequested_ = 0;
  bool initialized_ = false;
  Consent consent_ = Consent::Unknown;

  Showing showing_ = Showing::Nothing;
  Handle<GameObject> screen_;
  Handle<UILabel> countdown_;
  int shownSeconds_ = -1;
  std::shared_ptr<HouseInterstitial> shownInterstitial_;
  std::shared_ptr<HouseRewarded> shownRewarded_;
  std::function<void(const AdReward&)> onEarned_;
  ErrorCallback onConsentDismissed_;
  ErrorCallback onInspectorClosed_;
  double videoLeft_ = 0.0;
  bool videoDone_ = false;
};

}  // namespace zr

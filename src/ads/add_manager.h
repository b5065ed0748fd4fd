// The game's only door to advertising, on the object "AdManager": asks for consent, starts the
// network, keeps one interstitial and one rewarded video loaded, shows them on request and pays a
// watched video (2 gold, 1 token or 600-998 coins) in its per-frame step. Network callbacks only
// store ads or raise the reward flag.
#pragma once
#include <memory>
#include <string>

#include "ads/ad_network.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace zr {

class GameData;
class RewardTimer;

class AddManager : public Component {
 public:
  static constexpr const char* kObjectName = "AdManager";
  static constexpr int kGoldReward = 2;
  static constexpr int kTokenRewardMin = 1;  // token draw: kTokenRewardMin .. kTokenRewardEnd - 1
  static constexpr int kTokenRewardEnd = 2;
  static constexpr int kSilverRewardMin = 600;  // silver draw: kSilverRewardMin .. kSilverRewardEnd - 1
  static constexpr int kSilverRewardEnd = 999;

  GameData* datamanager = nullptr;  // the "DataManager" profile, looked up again at each payout

 private:
  bool isGoldVideo = false;

 public:
  bool IsInterstisialsAdReady = false;
  static inline bool isAdMobAd = false;
  std::string FullScreenID = "house-interstitial";
  std::string RewardedID = "house-rewarded";
  std::string SplashID;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewardBasedVideo;

 private:
  bool isToken = false;
  bool rewardClosed = false;

 public:
  std::string appId = "com.zarvek.dragracing";
  // Weak: the timer lives across scenes, this manager only in one.
  Handle<RewardTimer> rewardTimer;

  // All three show the interstitial; there is no banner format.
  void ShowAd();
  void ShowAdMobInterstatial();
  void ShowBanner();
  void RequestInterstitial();
  void ShowUnityRewrdedVideo(bool isGold);
  void ShowTokenRewardVideo(bool istoken);
  // Whether a rewarded video can be shown now; when not, one is requested.
  bool CheckAdvertisment();
  void RequestRewardBasedVideo();
  void ShowInspector();
  // Waits frame after frame until the interstitial can show, then shows it. Nothing starts it.
  Routine DelayAddCall();

 protected:
  void Start() override;
  void Update() override;

 private:
  void StartUp();
  void ShowInterstitialNow();
  void ShowRewardedNow();
  void PayReward();
  enum class Paid { Gold, Coins, Tokens };
  // The reward pop-up reopens and shows what was collected.
  void ShowCollected(Paid kind, int amount);
  AdNetwork& network();

  AdNetwork* network_ = nullptr;
  bool payoutWaiting_ = false;  // a watched video waits for a profile to pay through (warned once)
};

}  // namespace zr

/*
 * Runs the ad manager, the availability badge and the inspector button against house ads, with
 * time advanced frame by frame. AdWorld puts the ad settings in place before it loads the menu
 * scene, because the manager asks for its first two ads during its first frames. A test then shows
 * an ad through the manager, lets simulated time pass and taps the on-screen buttons. Outcomes are
 * read from the network's load counter, the saved balances, the reward timer's count and the
 * logged problems. Ad events reach the manager in later frames, so checks on reloads run a frame
 * or two first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/add_manager.h"
#include "ads/check_ads.h"
#include "ads/house_ads.h"
#include "ads/load_ad_insperctor.h"
#include "economy/reward_timer.h"
#include "platform/audio/audio_system.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "support/harness.h"

namespace zr::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The waits in the tests are chosen around these times: a load takes 0.25 s, or 15 frames, and a
// video lasts 1 s, or 60 frames. Changing either one moves the point at which the checks below
// hold.
HouseAds::Settings Quick() {
  HouseAds::Settings s;
  s.failAllLoads = false;
  s.loadDelaySeconds = 0.25;
  s.videoSeconds = 1.0;
  return s;
}

// A menu scene with the ad manager, the reward system and (unless told) the player profile that
// pays, on house ads with the given settings.
struct AdWorld {
  test::Harness h{1, false};
  // Filled in by the Garage builder while the scene loads, so it is still null when beforeLoad
  // runs. The scene owns the component, and the pointer is of no use once another scene has
  // replaced Garage.
  AddManager* ads = nullptr;
  RewardTimer* timer = nullptr;

  explicit AdWorld(HouseAds::Settings settings = Quick(), const std::function<void(Scene&)>& extra = {},
                   const std::function<void(AdWorld&)>& beforeLoad = {}, bool withProfile = true) {
    house().settings = settings;
    // The builder is stored in the engine and runs after registration, so it takes its own copies
    // of extra and withProfile. It also holds this, so an AdWorld has to stay where it was
    // constructed.
    h.engine().RegisterScene("Garage", [this, extra, withProfile](Scene& s) {
      ads = &s.CreateObject(AddManager::kObjectName).AddComponent<AddManager>();
      timer = &s.CreateObject(RewardTimer::kObjectName).AddComponent<RewardTimer>();
      if (withProfile) s.CreateObject(GameData::kObjectName).AddComponent<GameData>();
      if (extra) extra(s);
    });
    h.engine().RegisterScene("Race", [](Scene& s) { s.CreateObject("Hud"); });
    // Runs when the settings are in force but no manager exists yet, which lets a test take the
    // screen before the consent form is due.
    if (beforeLoad) beforeLoad(*this);
    h.Load("Garage");
  }
  HouseAds& house() { return h.engine().Get<HouseAds>(); }
  bool Click(std::string_view name) {
    GameObject* o = h.engine().Find(name);
    return o && h.engine().Get<ScriptedInput>().ClickObject(*o);
  }
  // The pointer is tested first because the manager holds none until the first load has answered,
  // nor after a failed load.
  bool RewardedReady() { return ads->rewardBasedVideo && ads->rewardBasedVideo->CanShowAd(); }
  bool InterstitialReady() { return ads->interstitial && ads->interstitial->CanShowAd(); }
  // Runs until both formats are held (the first loads after start-up).
  void WaitForAds() {
    ASSERT_TRUE(h.RunUntil([&] { return RewardedReady() && InterstitialReady(); }, 2.0, "both ads loaded"));
  }
  // Balances come from the saved keys and not from the GameData component, so these checks also
  // prove that a payment was stored.
  int Coins() { return h.prefs().GetInt(keys::Coins); }
  int Gold() { return h.prefs().GetInt(keys::Gold); }
  int Tokens() { return h.prefs().GetInt(keys::Tokens); }
  bool AudioPaused() { return h.engine().Get<AudioSystem>().listenerPaused(); }
};

TEST(AddManager, StartsTheNetworkAndLoadsOneAdOfEachFormatAfterTheLoadDelay) {
  AdWorld w;
  w.h.RunFrames(3);
  EXPECT_TRUE(w.house().initialized());
  EXPECT_EQ(w.house().loadsRequested(), 2);
  EXPECT_FALSE(w.ads->interstitial);
  EXPECT_FALSE(w.ads->rewardBasedVideo);
  const double start = w.h.time().time;
  w.WaitForAds();
  // The clock is read three frames after the start, when the loads are already running, so about
  // 0.2 s of the 0.25 s remain. Four frames of tolerance, about 0.067 s, cover those three and one
  // of rounding.
  EXPECT_NEAR(w.h.time().time - start, 0.25, 4 * kFrame);
  EXPECT_TRUE(w.ads->CheckAdvertisment());
  EXPECT_EQ(w.house().loadsRequested(), 2) << "a ready video asks for nothing";
  EXPECT_EQ(w.ads->rewardTimer.get(), w.timer);
  EXPECT_TRUE(w.h.problems().empty());
}

TEST(AddManager, ConsentDecidesWhetherTheManagerStartsAndLoads) {
  struct Case {
    const char* name;
    bool required;
    bool failUpdate;
    bool busy;                   // another screen is up when the form would show
    std::optional<bool> accept;  // the player's answer on the form
    bool starts;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"not needed", false, false, false, std::nullopt, true, nullptr},
      {"accepted", true, false, false, true, true, nullptr},
      {"declined", true, false, false, false, false, nullptr},
      {"update failed", true, true, false, std::nullopt, false, "ad consent information could not be updated"},
      {"form failed", true, false, true, std::nullopt, false, "ad consent form failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HouseAds::Settings settings = Quick();
    settings.consentRequired = c.required;
    settings.failConsentUpdate = c.failUpdate;
    AdWorld w(settings, {}, [&](AdWorld& world) {
      // The inspector occupies the screen before the manager starts, so the consent form cannot be
      // shown and reports an error.
      if (c.busy) world.house().OpenAdInspector([](const MaybeAdError&) {});
    });
    w.h.RunFrames(3);
    if (c.accept) {
      EXPECT_EQ(w.house().showing(), HouseAds::Showing::ConsentForm);
      EXPECT_EQ(w.house().loadsRequested(), 0) << "nothing loads while the form waits";
      // Two seconds is eight times the load delay, so a manager that went ahead without waiting
      // for the answer would be caught here.
      w.h.RunFor(2.0);
      EXPECT_FALSE(w.house().initialized());
      ASSERT_TRUE(w.Click(*c.accept ? "Accept" : "Decline"));
      EXPECT_EQ(w.house().showing(), HouseAds::Showing::Nothing);
    }
    w.h.RunFor(1.0);
    EXPECT_EQ(w.house().initialized(), c.starts);
    EXPECT_EQ(w.house().loadsRequested(), c.starts ? 2 : 0);
    EXPECT_EQ(w.RewardedReady() && w.InterstitialReady(), c.starts);
    if (c.logged) {
      EXPECT_TRUE(w.h.Logged(c.logged));
    } else {
      EXPECT_TRUE(w.h.problems().empty());
    }
    // The race scene still asks for interstitials itself.
    w.ads->RequestInterstitial();
    // Half a second covers the 0.25 s load. The request is answered even in the cases where the
    // manager did not start, so the consent outcome holds back only the loads made at start-up.
    w.h.RunFor(0.5);
    EXPECT_TRUE(w.InterstitialReady());
  }
}

TEST(AddManager, EachInterstitialEntryShowsTheHeldAdAndClosingItLoadsAFreshOne) {
  const std::vector<std::pair<const char*, void (AddManager::*)()>> entries{
      {"ShowAd", &AddManager::ShowAd},
      {"ShowAdMobInterstatial", &AddManager::ShowAdMobInterstatial},
      {"ShowBanner", &AddManager::ShowBanner}};
  for (const auto& [name, show] : entries) {
    SCOPED_TRACE(name);
    AdWorld w;
    w.WaitForAds();
    // This flag is static and outlives each AdWorld, so it is set again on every pass. Otherwise
    // the check after the second show could pass on the value left by the first.
    AddManager::isAdMobAd = true;
    (w.ads->*show)();
    EXPECT_FALSE(AddManager::isAdMobAd);
    EXPECT_EQ(w.house().showing(), HouseAds::Showing::Interstitial);
    ASSERT_NE(w.house().screen(), nullptr);
    EXPECT_FALSE(w.InterstitialReady()) << "shown once";
    w.h.RunFor(0.5);
    EXPECT_EQ(w.house().loadsRequested(), 2) << "nothing reloads while it shows";

    ASSERT_TRUE(w.Click("Close"));
    EXPECT_EQ(w.house().showing(), HouseAds::Showing::Nothing);
    // The close event is delivered in a later frame, and only then does the manager drop the old
    // ad and ask for the third load.
    w.h.RunFrames(2);
    EXPECT_EQ(w.house().loadsRequested(), 3);
    EXPECT_EQ(w.ads->interstitial, nullptr) << "the closed one is destroyed";
    ASSERT_TRUE(w.h.RunUntil([&] { return w.InterstitialReady(); }, 1.0, "a fresh interstitial"));
  }
}

TEST(AddManager, FailedLoadsAreLoggedForInterstitialsOnlyAndRetriedWhenAnAdIsAskedFor) {
  HouseAds::Settings settings = Quick();
  settings.failAllLoads = true;
  AdWorld w(settings);
  w.h.RunFor(1.0);
  EXPECT_FALSE(w.ads->interstitial);
  EXPECT_FALSE(w.ads->rewardBasedVideo);
  ASSERT_EQ(w.h.problems().size(), 1u) << "rewarded load failures are silent";
  EXPECT_TRUE(w.h.Logged("interstitial ad failed to load an ad with error : no house ad to fill 'house-interstitial'"));

  // Asked for while nothing is loaded: nothing shows, nothing pays, a new load starts.
  w.ads->ShowAd();
  w.ads->ShowUnityRewrdedVideo(false);
  EXPECT_FALSE(w.ads->CheckAdvertisment());
  // Two loads come from start-up and one from each of the three calls above, as asking for an ad
  // that is not there starts a load.
  EXPECT_EQ(w.house().loadsRequested(), 5);
  EXPECT_EQ(w.house().showing(), HouseAds::Showing::Nothing);
  w.h.RunFor(1.0);
  EXPECT_EQ(w.Coins(), 0);
  // Only the retried interstitial adds a problem to the first one. The two rewarded retries fail
  // without a log line.
  EXPECT_EQ(w.h.problems().size(), 2u);

  w.house().settings.failAllLoads = false;
  // Loads succeed again from here, but this call only starts one. Its ad is ready 0.25 s later, so
  // the same call shows something only after the wait below.
  w.ads->ShowAd();
  EXPECT_FALSE(w.ads->CheckAdvertisment());
  EXPECT_EQ(w.house().showing(), HouseAds::Showing::Nothing) << "this time nothing is ready";
  w.h.RunFor(0.5);
  EXPECT_TRUE(w.ads->CheckAdvertisment());
  w.ads->ShowAd();
  EXPECT_EQ(w.house().showing(), HouseAds::Showing::Interstitial);
}

TEST(AddManager, AShowThatFailsLoadsAFreshAdAndPaysNothing) {
  AdWorld w;
  w.WaitForAds();
  // Switched on only after both ads are held, so the failure happens at the show and not at the
  // load.
  w.house().settings.failAllShows = true;
  w.ads->ShowAd();
  w.ads->ShowTokenRewardVideo(true);
  EXPECT_EQ(w.house().showing(), HouseAds::Showing::Nothing);
  w.h.RunFrames(2);
  EXPECT_EQ(w.house().loadsRequested(), 4) << "each failed event reloads its format";
  w.h.RunFor(1.0);
  EXPECT_EQ(w.Tokens(), 0);
}

TEST(AddManager, AVideoWatchedToItsEndPaysItsKindOnceAndCountsForTheTimedReward) {
  struct Case {
    const char* name;
    std::function<void(AddManager&)> show;
    std::function<int(AdWorld&)> balance;
    int least, most;
  };
  // Each case pairs a way of showing the video with the balance it must change and the inclusive
  // range of the payout. Gold and token are fixed amounts, and silver is drawn at random.
  const std::vector<Case> cases{
      {"gold", [](AddManager& m) { m.ShowUnityRewrdedVideo(true); }, [](AdWorld& w) { return w.Gold(); }, 2, 2},
      {"silver", [](AddManager& m) { m.ShowUnityRewrdedVideo(false); }, [](AdWorld& w) { return w.Coins(); }, 600, 998},
      {"token", [](AddManager& m) { m.ShowTokenRewardVideo(true); }, [](AdWorld& w) { return w.Tokens(); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdWorld w;
    w.WaitForAds();
    c.show(*w.ads);
    EXPECT_EQ(w.house().showing(), HouseAds::Showing::RewardedVideo);
    EXPECT_TRUE(w.AudioPaused()) << "the video's sound takes over";
    w.h.RunFor(0.5);
    EXPECT_EQ(c.balance(w), 0) << "nothing before the end";
    // Together with the 0.5 s above this makes 1.1 s, which passes the end of the 1 s video and
    // leaves about six frames for the payout to arrive.
    w.h.RunFor(0.6);
    EXPECT_TRUE(w.house().videoFinished());
    const int paid = c.balance(w);
    EXPECT_GE(paid, c.least);
    EXPECT_LE(paid, c.most);
    // The sum of all three balances equals the one that was paid, so the other two must still be
    // zero.
    EXPECT_EQ(w.Gold() + w.Coins() + w.Tokens(), paid) << "only its own currency";
    EXPECT_EQ(w.timer->AdsCount, 1);
    EXPECT_TRUE(w.h.Logged("rewarded video paid"));

    ASSERT_TRUE(w.Click("Close"));
    w.h.RunFrames(2);
    EXPECT_FALSE(w.AudioPaused());
    EXPECT_EQ(w.house().loadsRequested(), 3);
    w.h.RunFor(1.0);
    EXPECT_EQ(c.balance(w), paid) << "paid once";
    EXPECT_TRUE(w.RewardedReady()) << "a fresh video";
  }
}

TEST(AddManager, EachVideoPaysTheKindLastAskedForAndSilverStaysWithinItsRange) {
  HouseAds::Settings settings = Quick();
  // No load delay and a video of three frames keep the 42 views below short.
  settings.loadDelaySeconds = 0.0;
  settings.videoSeconds = 0.05;
  AdWorld w(settings);
  // Shows one video and waits for its payout by watching the sum of all balances, so it works for
  // each currency. It must close the video at the end, since the close is what loads the next one.
  // A failed ASSERT leaves only this lambda and not the test.
  auto watch = [&](const std::function<void()>& show) {
    ASSERT_TRUE(w.h.RunUntil([&] { return w.RewardedReady(); }, 1.0, "a video"));
    const int before = w.Gold() + w.Coins() + w.Tokens();
    show();
    ASSERT_TRUE(w.h.RunUntil([&] { return w.Gold() + w.Coins() + w.Tokens() != before; }, 1.0, "the payout"));
    ASSERT_TRUE(w.Click("Close"));
  };
  watch([&] { w.ads->ShowUnityRewrdedVideo(true); });
  watch([&] { w.ads->ShowTokenRewardVideo(true); });
  EXPECT_EQ(w.Tokens(), 1) << "a token video after a gold one pays a token";
  EXPECT_EQ(w.Gold(), 2);
  // Both start outside the allowed range, so the first payout replaces them: 700 would give a
  // least and a most of 700.
  int least = 999, most = 0;
  for (int i = 0; i < 40; ++i) {
    const int before = w.Coins();
    watch([&] { w.ads->ShowUnityRewrdedVideo(false); });
    least = std::min(least, w.Coins() - before);
    most = std::max(most, w.Coins() - before);
  }
  EXPECT_GE(least, 600);
  EXPECT_LE(most, 998);
  EXPECT_EQ(w.Gold(), 2);
  EXPECT_EQ(w.Tokens(), 1);
  // One gold, one token and 40 silver videos have been paid, yet the counter stops at two.
  EXPECT_EQ(w.timer->AdsCount, 2) << "the timed reward counts two videos a cycle";
}

TEST(AddManager, AVideoWatchedWithNoProfileToPayThroughWaitsForOneAndIsPaidOnce) {
  AdWorld w(Quick(), {}, {}, false);
  w.WaitForAds();
  w.ads->ShowUnityRewrdedVideo(true);
  // The video ends after 1 s, so the payment stays due for about 30 frames. That is long enough to
  // show that the warning is not repeated each frame.
  w.h.RunFor(1.5);
  ASSERT_TRUE(w.house().videoFinished());
  EXPECT_FALSE(w.h.prefs().HasKey(keys::Gold)) << "nothing paid, nothing faked";
  EXPECT_EQ(w.timer->AdsCount, 0) << "not counted before it is paid";
  ASSERT_EQ(w.h.problems().size(), 1u) << "one warning, not one a frame";
  EXPECT_TRUE(w.h.Logged("no player profile on 'DataManager'"));

  // The profile appears while the finished video is still on screen, and the payment goes through
  // without the player closing it.
  GameData& profile = w.h.engine().activeScene()->CreateObject(GameData::kObjectName).AddComponent<GameData>();
  w.h.RunFrames(2);
  EXPECT_EQ(w.Gold(), 2);
  EXPECT_EQ(profile.CurrentGoldCoins, 2);
  EXPECT_EQ(w.timer->AdsCount, 1);
  w.h.RunFor(1.0);
  EXPECT_EQ(w.Gold(), 2) << "paid once";
  EXPECT_EQ(w.h.problems().size(), 1u);
}

TEST(AddManager, AVideoClosedBeforeItsEndPaysNothing) {
  AdWorld w;
  w.WaitForAds();
  w.ads->ShowUnityRewrdedVideo(true);
  w.h.RunFor(0.5);
  EXPECT_GT(w.house().videoSecondsLeft(), 0.0);
  ASSERT_TRUE(w.Click("Close"));
  // Covers both the half second that was left of the video and the 0.25 s reload, so a late payout
  // would show up here.
  w.h.RunFor(2.0);
  EXPECT_EQ(w.Gold(), 0);
  EXPECT_EQ(w.timer->AdsCount, 0);
  EXPECT_FALSE(w.AudioPaused());
  EXPECT_TRUE(w.RewardedReady());
}

TEST(AddManager, DelayAddCallShowsTheInterstitialOnceItCanBeShown) {
  AdWorld w;
  // Started while the first loads are still running, without WaitForAds, because the routine has
  // to do the waiting itself. At 0.1 s the 0.25 s load cannot have answered.
  w.ads->StartRoutine(w.ads->DelayAddCall());
  w.h.RunFor(0.1);
  EXPECT_EQ(w.house().showing(), HouseAds::Showing::Nothing);
  ASSERT_TRUE(w.h.RunUntil([&] { return w.house().showing() == HouseAds::Showing::Interstitial; }, 1.0, "the show"));
}

TEST(AddManager, LoadsThatAnswerAfterTheSceneIsGoneAreDropped) {
  AdWorld w;
  // The limit of 0.2 s is below the load delay, so both loads are still open when the scene is
  // replaced. Their answers then arrive with the manager gone, and must neither be kept waiting
  // nor log a problem.
  ASSERT_TRUE(w.h.RunUntil([&] { return w.house().pendingLoads() == 2; }, 0.2, "the first loads"));
  ASSERT_TRUE(w.h.engine().LoadSceneNow("Race"));
  w.h.RunFor(1.0);
  EXPECT_EQ(w.house().pendingLoads(), 0);
  EXPECT_TRUE(w.h.problems().empty());
}

// A reward button with the availability badge under it.
struct Badge {
  GameObject* button = nullptr;
  GameObject* notify = nullptr;
  void Build(Scene& s) {
    button = &s.CreateObject("RewardButton");
    notify = &s.CreateObject("VideoBadge", button);
    button->AddComponent<CheckAds>().NotifyVideo = notify;
  }
};

TEST(CheckAds, TheBadgeFollowsAvailabilityWithinItsRecheckTime) {
  HouseAds::Settings settings = Quick();
  settings.failAllLoads = true;
  // Declared before the world because the scene builder writes into it through a reference.
  Badge b;
  AdWorld w(settings, [&](Scene& s) { b.Build(s); });
  w.h.RunFrames(1);
  EXPECT_FALSE(b.notify->activeSelf());
  w.h.RunFor(1.0);
  w.house().settings.failAllLoads = false;
  // The test makes no request of its own here. The badge's periodic check asks the manager for a
  // video, and that starts the load which now succeeds.
  ASSERT_TRUE(w.h.RunUntil([&] { return w.RewardedReady(); }, 4.0, "a video"));
  const double ready = w.h.time().time;
  ASSERT_TRUE(w.h.RunUntil([&] { return b.notify->activeSelf(); }, 4.0, "the badge"));
  // The badge may have checked just before the video became ready, so it can lag by one whole
  // recheck period, plus a frame.
  EXPECT_LE(w.h.time().time - ready, CheckAds::kRecheckSeconds + kFrame);

  // Hidden while the video is used up, then shown again: it checks at once.
  b.button->SetActive(false);
  w.ads->ShowUnityRewrdedVideo(true);
  w.h.RunFor(0.2);
  b.button->SetActive(true);
  // The badge was on when its button was hidden, and activeSelf reads its own flag and not its
  // parent's. It is off without a frame having run, so the check happens as the button is enabled.
  EXPECT_FALSE(b.notify->activeSelf());
}

TEST(LoadAdInsperctor, ItsButtonOpensTheInspectorAndClosingItChangesNothing) {
  AdWorld w(Quick(), [](Scene& s) {
    GameObject& o = s.CreateObject("InspectorButton");
    o.AddComponent<UIRect>().Place({0.0f, 0.0f}, {100.0f, 100.0f}, {120.0f, 80.0f});
    o.AddComponent<UISprite>("button").raycastTarget = true;
    o.AddComponent<UIButton>();
    o.AddComponent<LoadAdInsperctor>();
  });
  w.WaitForAds();
  ASSERT_TRUE(w.Click("InspectorButton"));
  EXPECT_EQ(w.house().showing(), HouseAds::Showing::Inspector);
  ASSERT_TRUE(w.Click("Close"));
  w.h.RunFor(0.5);
  EXPECT_EQ(w.house().showing(), HouseAds::Showing::Nothing);
  EXPECT_TRUE(w.RewardedReady() && w.InterstitialReady());
  // The count is still the two loads from start-up, so the inspector neither used up a held ad nor
  // caused a reload.
  EXPECT_EQ(w.house().loadsRequested(), 2);
}

}  // namespace
}  // namespace zr::test

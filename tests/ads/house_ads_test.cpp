/*
 * Checks the house ad network directly, without the ad manager: when its callbacks run, how a
 * rewarded video counts down, how a full-screen ad outlives a scene change, and how consent is
 * asked for. Network builds an engine with two plain scenes and known timings, and the tests call
 * HouseAds and advance frames until the answers arrive. Callbacks are queued and not run inside
 * the call, so a test has to run frames before it looks at a result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/house_ads.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_label.h"
#include "support/harness.h"

namespace zr::test {
namespace {

struct Network {
  test::Harness h{1, false};
  // Initialised from h, so it has to stay declared after it.
  HouseAds& ads = h.engine().Get<HouseAds>();
  Network() {
    ads.settings = HouseAds::Settings{};
    ads.settings.failAllLoads = false;
    ads.settings.loadDelaySeconds = 0.5;
    ads.settings.videoSeconds = 3.0;
    h.engine().RegisterScene("A", [](Scene& s) { s.CreateObject("Thing"); });
    h.engine().RegisterScene("B", [](Scene& s) { s.CreateObject("Other"); });
    h.Load("A");
  }
  // Runs frames until the load answers and hands the ad to the caller, or returns null if none
  // came within 2 s.
  std::shared_ptr<RewardedAd> LoadRewarded() {
    std::shared_ptr<RewardedAd> held;
    ads.LoadRewarded("unit", {}, [&](std::shared_ptr<RewardedAd> ad, const MaybeAdError&) { held = std::move(ad); });
    h.RunUntil([&] { return held != nullptr; }, 2.0, "the load");
    return held;
  }
  std::string Countdown() {
    GameObject* o = h.engine().Find("Countdown");
    return o ? o->GetComponent<UILabel>()->text() : "";
  }
};

TEST(HouseAds, CallbacksRunAtTheStartOfALaterFrameNeverInsideTheCall) {
  Network n;
  std::vector<std::string> order;
  n.ads.UpdateConsentInfo({}, [&](const MaybeAdError& e) { order.push_back(e ? "consent error" : "consent"); });
  n.ads.Initialize([&](const InitializationStatus& s) { order.push_back("init " + s.adapters.at(0).name); });
  n.ads.LoadInterstitial("", {}, [&](std::shared_ptr<InterstitialAd> ad, const MaybeAdError& e) {
    order.push_back(!ad && e ? "no unit: " + e->message : "loaded");
  });
  EXPECT_TRUE(order.empty());
  n.h.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"consent", "init HouseAds"}));
  // The load's answer waits out the 0.5 s delay even when it is an error, so it comes after the
  // two callbacks that needed one frame.
  n.h.RunFor(0.6);
  EXPECT_EQ(order.back(), "no unit: no ad unit identifier");
}

TEST(HouseAds, ARewardedVideoCountsDownInRealTimeAndEarnsOnlyAtItsEnd) {
  Network n;
  std::shared_ptr<RewardedAd> ad = n.LoadRewarded();
  ASSERT_TRUE(ad && ad->CanShowAd());
  int earned = 0;
  ad->Show([&](const AdReward&) { ++earned; });
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_EQ(n.Countdown(), "REWARD IN 3");
  n.h.time().timeScale = 0.0f;  // a paused game does not stop the video
  n.h.RunFor(1.5);
  // The seconds left are rounded up: 3 - 1.5 leaves 1.5, shown as 2. The next 1.6 s bring the
  // total to 3.1 and pass the end.
  EXPECT_EQ(n.Countdown(), "REWARD IN 2");
  EXPECT_EQ(earned, 0);
  n.h.RunFor(1.6);
  EXPECT_EQ(n.Countdown(), "REWARD EARNED");
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(n.ads.showing(), HouseAds::Showing::RewardedVideo) << "up until the player closes it";

  ad->Show([&](const AdReward&) { ++earned; });
  bool failed = false;
  // Attaching the handler after the second Show is still in time, because the failure is delivered
  // in the next frame.
  ad->events.OnAdFullScreenContentFailed = [&](const AdError&) { failed = true; };
  n.h.RunFrames(1);
  EXPECT_TRUE(failed) << "an ad shows once";
}

TEST(HouseAds, AFullScreenAdStaysUpAcrossASceneLoadUntilClosed) {
  Network n;
  std::shared_ptr<InterstitialAd> held;
  n.ads.LoadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, const MaybeAdError&) { held = std::move(ad); });
  ASSERT_TRUE(n.h.RunUntil([&] { return held != nullptr; }, 2.0));
  bool closed = false;
  held->events.OnAdFullScreenContentClosed = [&] { closed = true; };
  held->Show();
  ASSERT_TRUE(n.h.engine().LoadSceneNow("B"));
  n.h.RunFor(1.0);
  ASSERT_NE(n.ads.screen(), nullptr);
  EXPECT_TRUE(n.h.engine().Get<ScriptedInput>().ClickObject(*n.h.engine().Find("Close")));
  n.h.RunFrames(2);
  EXPECT_TRUE(closed);
  EXPECT_EQ(n.h.engine().Find(HouseAds::kScreenName), nullptr);
}

TEST(HouseAds, TheConsentFormNeedsAnUpdateFirstAndIsAskedOnlyOnce) {
  Network n;
  n.ads.settings.consentRequired = true;
  MaybeAdError error;
  // No consent update has been made yet, so this call must answer with an error and not a form.
  n.ads.LoadAndShowConsentFormIfRequired([&](const MaybeAdError& e) { error = e; });
  n.h.RunFrames(1);
  ASSERT_TRUE(error);
  n.ads.UpdateConsentInfo({}, [](const MaybeAdError&) {});
  n.ads.LoadAndShowConsentFormIfRequired([&](const MaybeAdError& e) { error = e; });
  EXPECT_EQ(n.ads.showing(), HouseAds::Showing::ConsentForm);
  EXPECT_FALSE(n.ads.CanRequestAds());
  n.ads.AnswerConsent(true);
  n.h.RunFrames(1);
  EXPECT_FALSE(error);
  EXPECT_TRUE(n.ads.CanRequestAds());
  // Repeats the update and the request while consent is still required. No form comes up, as the
  // answer already given is kept.
  n.ads.UpdateConsentInfo({}, [](const MaybeAdError&) {});
  n.ads.LoadAndShowConsentFormIfRequired([](const MaybeAdError&) {});
  EXPECT_EQ(n.ads.showing(), HouseAds::Showing::Nothing) << "the answer holds for the run";
  EXPECT_EQ(n.ads.consent(), HouseAds::Consent::Obtained);
}

}  // namespace
}  // namespace zr::test

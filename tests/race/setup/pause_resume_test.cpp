// Pausing the race by its button and by the app, resuming, and leaving for the menu.
#include <gtest/gtest.h>

#include "menus/loading.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "race/setup/pause_resume.h"
#include "race/setup/services_rig.h"
#include "support/harness.h"
#include "profile/mission_manager.h"

namespace zr::test {
namespace {

// Builds a race scene with a pause button, a menu that holds the resume button, and a prompt. Both
// buttons carry a PauseResume wired to the same menu and prompt; isPauseButton tells them apart.
// Load runs the builder, so the pointers are set before each test body starts.
class PauseResumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine().RegisterScene("Loader", [this](Scene&) { timeScaleWhenLeaving = h.time().timeScale; });
    h.engine().RegisterScene("Race", [this](Scene& s) {
      services = test::BuildServices(s);
      GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<UICanvas>();
      GameObject& pauseButton = s.CreateObject("PauseButton", &canvas);
      pauseButton.AddComponent<UIRect>().Place({1.0f, 1.0f}, {-80.0f, -80.0f}, {100.0f, 100.0f});
      pauseButton.AddComponent<UIButton>();
      pause = &pauseButton.AddComponent<PauseResume>();
      pause->isPauseButton = true;
      menu = &s.CreateObject("PauseMenu", &canvas);
      prompt = &s.CreateObject("Prompt", &canvas);
      // A child of the menu, so it is inactive, and cannot be clicked, until the menu opens.
      GameObject& resumeButton = s.CreateObject("ResumeButton", menu);
      resumeButton.AddComponent<UIRect>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f});
      resumeButton.AddComponent<UIButton>();
      resume = &resumeButton.AddComponent<PauseResume>();
      for (PauseResume* p : {pause, resume}) {
        p->PauseMenu = menu;
        p->Prompt = prompt;
      }
      // Hidden last, once everything is wired up.
      menu->SetActive(false);
      prompt->SetActive(false);
    });
    h.Load("Race");
    h.RunFrames(1);
  }
  // Loading keeps static state, such as the level set below, that would otherwise reach the next
  // test.
  void TearDown() override { Loading::Reset(); }
  // Running and Frozen each ask for time, sound and menu together, so a half-finished change
  // satisfies neither.
  bool Running() { return h.time().timeScale == 1.0f && !audio().listenerPaused() && !menu->activeSelf(); }
  bool Frozen() { return h.time().timeScale == 0.0f && audio().listenerPaused() && menu->activeSelf(); }
  AudioSystem& audio() { return h.engine().Get<AudioSystem>(); }

  test::Harness h;
  PauseResume* pause = nullptr;
  PauseResume* resume = nullptr;
  GameObject* menu = nullptr;
  GameObject* prompt = nullptr;
  // Starts at a value no time scale has, so a Loader scene that was never built is not mistaken
  // for success.
  float timeScaleWhenLeaving = -1.0f;
  test::ServicesRig services;
};

TEST_F(PauseResumeTest, ButtonPausesAndResumeButtonRestarts) {
  EXPECT_TRUE(Running());
  ASSERT_TRUE(h.Click("PauseButton"));
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(pause->isPausedValue());
  const double before = h.time().time;
  h.RunFor(0.5);
  // Game time follows the time scale, so half a second of frames at scale 0 adds exactly nothing.
  EXPECT_EQ(h.time().time, before);
  ASSERT_TRUE(h.Click("ResumeButton"));
  EXPECT_TRUE(Running());
  EXPECT_FALSE(pause->isPausedValue());
}

TEST_F(PauseResumeTest, ButtonPauseShowsTheInterstitialAndMovesTheRewardStrip) {
  HouseAds& ads = test::HouseAdsOf(h.engine());
  // An ad takes time to load; pausing earlier would have nothing to show.
  ASSERT_TRUE(h.RunUntil([&] { return services.ads->interstitial && services.ads->interstitial->CanShowAd(); }, 5.0,
                         "an interstitial loaded"));
  EXPECT_EQ(pause->rewardTimer, services.reward);
  ASSERT_TRUE(h.Click("PauseButton"));
  // Opening the menu wakes the resume button, which must not throw the loaded ad away.
  EXPECT_EQ(ads.showing(), HouseAds::Showing::Interstitial);
  EXPECT_EQ(services.bottomProbe->playedOut, 1);
  // The full-screen ad is closed before the resume button is clicked.
  ads.CloseScreen();
  h.RunFrames(1);  // the resume button, shown with the menu, looks up the timer before its first frame
  EXPECT_EQ(resume->rewardTimer, services.reward);
  // Switched off by hand, so that finding it active afterwards proves resuming turned it on.
  services.bottom->SetActive(false);
  ASSERT_TRUE(h.Click("ResumeButton"));
  EXPECT_TRUE(Running());
  EXPECT_TRUE(services.bottom->activeSelf());
}

TEST_F(PauseResumeTest, ButtonPauseInAReplayShowsNoInterstitial) {
  HouseAds& ads = test::HouseAdsOf(h.engine());
  ASSERT_TRUE(h.RunUntil([&] { return services.ads->interstitial && services.ads->interstitial->CanShowAd(); }, 5.0,
                         "an interstitial loaded"));
  MissionManager::ReplayRunId = 3;
  const bool clicked = h.Click("PauseButton");
  // Put back before the assertion, because a failed ASSERT leaves the test at once and the static
  // id would stay set.
  MissionManager::ReplayRunId = 0;
  ASSERT_TRUE(clicked);
  EXPECT_TRUE(Frozen());
  // An ad was ready, so the replay alone is what held it back.
  EXPECT_EQ(ads.showing(), HouseAds::Showing::Nothing);
}

TEST_F(PauseResumeTest, AppPauseShowsNoInterstitial) {
  HouseAds& ads = test::HouseAdsOf(h.engine());
  h.RunUntil([&] { return services.ads->interstitial && services.ads->interstitial->CanShowAd(); }, 5.0);
  h.engine().SetApplicationPaused(true);
  h.engine().SetApplicationPaused(false);
  // Coming back to the app does not resume the race; it stays frozen behind the menu.
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(ads.showing(), HouseAds::Showing::Nothing);
  EXPECT_EQ(services.bottomProbe->playedOut, 0);
}

TEST_F(PauseResumeTest, AppPauseFreezesBehindTheMenuAndOnlyTheResumeButtonRestarts) {
  // The second round pauses a race that is already frozen, which must change nothing.
  for (int round = 0; round < 2; ++round) {
    h.engine().SetApplicationPaused(true);
    EXPECT_TRUE(Frozen());
    h.engine().SetApplicationPaused(false);
    EXPECT_TRUE(Frozen());
    h.RunFrames(5);
    EXPECT_TRUE(Frozen());
  }
  // This flag follows the button only; a pause by the app leaves it false.
  EXPECT_FALSE(pause->isPausedValue());
  ASSERT_TRUE(h.Click("ResumeButton"));
  EXPECT_TRUE(Running());
}

TEST_F(PauseResumeTest, AppPauseStillWorksAfterAButtonPauseWasResumed) {
  ASSERT_TRUE(h.Click("PauseButton"));
  ASSERT_TRUE(h.Click("ResumeButton"));
  // The race was resumed through the other button's component, and the app pause must still work
  // after that.
  h.engine().SetApplicationPaused(true);
  h.engine().SetApplicationPaused(false);
  EXPECT_TRUE(Frozen());
}

TEST_F(PauseResumeTest, AppPauseWhilePausedByTheButtonKeepsTheMenu) {
  ASSERT_TRUE(h.Click("PauseButton"));
  // The app pause lands on top of the button's pause, and one click on resume has to undo both.
  h.engine().SetApplicationPaused(true);
  h.engine().SetApplicationPaused(false);
  EXPECT_TRUE(Frozen());
  ASSERT_TRUE(h.Click("ResumeButton"));
  EXPECT_TRUE(Running());
}

TEST_F(PauseResumeTest, LeavingAsksFirstAndRestoresTimeBeforeTheSceneChanges) {
  ASSERT_TRUE(h.Click("PauseButton"));
  // MainMenu swaps the menu for the prompt, No_MainMenu swaps them back, and only Yes_MainMenu
  // leaves the race.
  pause->MainMenu();
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(prompt->activeSelf());
  pause->No_MainMenu();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(prompt->activeSelf());
  pause->MainMenu();
  // Another level is set first, so that "Garage" can only come from Yes_MainMenu.
  Loading::Level = "Miami_Drag";
  pause->Yes_MainMenu();
  EXPECT_EQ(Loading::Level, "Garage");
  // Checked before any further frame runs: time and sound are restored by the call itself, and the
  // scene changes in the next frame.
  EXPECT_EQ(h.time().timeScale, 1.0f);
  EXPECT_FALSE(audio().listenerPaused());
  h.RunFrames(1);
  EXPECT_EQ(h.engine().activeScene()->name(), "Loader");
  EXPECT_EQ(timeScaleWhenLeaving, 1.0f);
}

}  // namespace
}  // namespace zr::test

/*
 * Runs the reward cycle in hand-built menu and race scenes and checks it from the first menu to
 * the paid claim. `RewardWorld` loads the menu scene through the harness, and `BuildRewardSystem`
 * wires a `RewardTimer` to its panels, labels and icons. The tests report tasks to the timer, let
 * frames run, then read the results from those objects, the saved values and the log. A reward
 * needs four tasks: the countdown, a ranking win, a street race win and two videos. The helpers
 * expect `StartCycle` first and `EndCountdown` once the cycle is running.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "economy/reward_timer.h"
#include "economy/time_reward_manager.h"
#include "platform/device/screen.h"
#include "platform/anim/animation.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/new_anim_speed.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// One frame at 60 per second. Waits end on a frame boundary, so the timing checks allow a frame or
// two.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kPop = 0.5f;  // length of the panels' play-in clip
// A notice shows for its 3.7 s, then plays out over its clip.
constexpr double kNoticeShown = RewardTimer::kNoticeSeconds + kPop;

// A panel like the game's notices: plays in when shown and, on "ReverseAnim", plays out and
// hides itself (or `hides` instead).
GameObject& PopPanel(Scene& s, const std::string& name, GameObject* parent, bool active, GameObject* hides = nullptr) {
  GameObject& o = s.CreateObject(name, parent);
  Animation& anim = o.AddComponent<Animation>();
  // The clip is not left to start by itself; it is named to `NewAnimSpeed` below, the component
  // that also plays it out.
  anim.playAutomatically = false;
  auto clip = AnimationClip::Create("Pop", kPop);
  clip->SetCurve("", CurveTarget::Transform, "localScale.x", AnimationCurve::Linear(0.0f, 0.0f, kPop, 1.0f));
  anim.AddClip(clip);
  NewAnimSpeed& out = o.AddComponent<NewAnimSpeed>();
  out.Anim = "Pop";
  // With a parent given, the end of the play-out hides that object instead of the panel. The claim
  // popup uses this to take the whole claim menu away.
  if (hides) {
    out.HasParentOff = true;
    out.Parent = hides;
  }
  // Set last, when the clip and the component's settings are already in place.
  o.SetActive(active);
  return o;
}

// One "RewardSystem" as a builder makes it: the timer and, under it, its menus, notices,
// icons and the race strip.
struct RewardParts {
  // Plain pointers into the scene, owning nothing. They are good only while the objects live,
  // which for a second RewardSystem is not long, since it removes itself.
  RewardTimer* timer = nullptr;
  GameObject *menu, *claimMenu, *claimPopup, *timerBase, *claimButton, *bottomBase;
  GameObject *activated, *countdownDone, *videos, *ranking, *street, *ready;
  UILabel *text, *menuText, *bottomText;
  std::array<UISprite*, 4> icons{};
};

// The order is objects first, then the timer's fields, because the handles are taken from objects
// that must already exist.
RewardParts BuildRewardSystem(Scene& s) {
  RewardParts p;
  GameObject& root = s.CreateObject(RewardTimer::kObjectName);
  RewardTimer& t = root.AddComponent<RewardTimer>();
  p.timer = &t;
  auto label = [&](const char* name, GameObject* parent) {
    UILabel& l = s.CreateObject(name, parent).AddComponent<UILabel>();
    return &l;
  };
  p.menu = &s.CreateObject("RewardMenu", &root);
  p.menu->SetActive(false);
  p.timerBase = &s.CreateObject("TimerBase", p.menu);
  p.claimButton = &s.CreateObject("ClaimButton", p.menu);
  // Hidden on its own, apart from the menu: the timer base and the claim button share the menu and
  // trade places when the reward becomes claimable.
  p.claimButton->SetActive(false);
  p.menuText = label("MenuCountdown", p.timerBase);
  // The position is the task: 0 countdown, 1 ranking, 2 street race, 3 videos. The tests look
  // icons up by these numbers.
  for (size_t i = 0; i < p.icons.size(); ++i)
    p.icons[i] = &s.CreateObject("Icon" + std::to_string(i), p.menu).AddComponent<UISprite>("tick");
  p.claimMenu = &s.CreateObject("ClaimMenu", &root);
  p.claimMenu->SetActive(false);
  // Active inside a hidden menu, so it appears as soon as the menu is shown. When it plays out it
  // hides the menu, not itself.
  p.claimPopup = &PopPanel(s, "ClaimPopup", p.claimMenu, true, p.claimMenu);
  p.text = label("StatusLine", &root);
  p.activated = &PopPanel(s, "ActivatedNotify", &root, false);
  p.countdownDone = &PopPanel(s, "TaskCompleted", &root, false);
  p.videos = &PopPanel(s, "VideoAdsCompleted", &root, false);
  p.ranking = &PopPanel(s, "RankingCompleted", &root, false);
  p.street = &PopPanel(s, "StreetRaceCompleted", &root, false);
  p.ready = &PopPanel(s, "ReadyToClaim", &root, false);
  p.bottomBase = &PopPanel(s, "BottomBase", &root, false);
  p.bottomText = label("BottomTimer", p.bottomBase);

  t.TextLabel = p.text->handle<UILabel>();
  t.RewardMenuTextLabel = p.menuText->handle<UILabel>();
  t.ActivatedNotify = p.activated->handle();
  t.TaskCompleted = p.countdownDone->handle();
  t.VideoAdsCompleted = p.videos->handle();
  t.RankingCompleted = p.ranking->handle();
  t.StreetRaceCompleted = p.street->handle();
  t.ReadyToClaim = p.ready->handle();
  t.RewardMenu = p.menu->handle();
  t.ClaimMenu = p.claimMenu->handle();
  t.ClaimMenuPopup = p.claimPopup->handle();
  t.TimerBase = p.timerBase->handle();
  t.ClaimButton = p.claimButton->handle();
  // Must keep the order of the icons above, since the timer tints them by index.
  for (UISprite* icon : p.icons) t.DoneIcons.push_back(icon->handle<UISprite>());
  t.BottomTimer = p.bottomText->handle<UILabel>();
  t.BottomBase = p.bottomBase->handle();
  return p;
}

// A stand-in menu scene ("Garage": the reward system, a screen with a status panel and, when
// asked, the player profile that pays) and race scene ("Race").
struct RewardWorld {
  // Declared first, so it is built before the other members and destroyed after them.
  test::Harness h{1, false};
  std::vector<RewardParts> builds;  // one per Garage load; the first is the one that lives
  TimeRewardManager* status = nullptr;
  GameObject* blocker = nullptr;
  UILabel* caption = nullptr;
  UILabel* statusTimer = nullptr;
  GameData* profile = nullptr;

  // The scene builder keeps `this` and runs on each load of "Garage", so a world must stay where
  // it was made. After a reload the panel, blocker and labels are those of the new scene, while
  // `r()` and `t()` still give the first reward system.
  explicit RewardWorld(bool miniTimer = false, bool withProfile = false) {
    h.engine().RegisterScene("Garage", [this, miniTimer, withProfile](Scene& s) {
      // Adding an element may move the vector's contents, so a reference obtained from `r()` must
      // not be kept across a load of this scene. Pointers to the scene objects themselves are not
      // affected by that.
      builds.push_back(BuildRewardSystem(s));
      if (withProfile) profile = &s.CreateObject(GameData::kObjectName).AddComponent<GameData>();
      GameObject& screen = s.CreateObject("MainMenu");
      blocker = &s.CreateObject("Blocker", &screen);
      blocker->SetActive(false);
      GameObject& panel = s.CreateObject("StatusPanel", &screen);
      status = &panel.AddComponent<TimeRewardManager>();
      status->Blocker = blocker;
      status->MiniTimer = miniTimer;
      caption = &s.CreateObject("Caption", &panel).AddComponent<UILabel>();
      statusTimer = &s.CreateObject("Timer", &panel).AddComponent<UILabel>();
      status->CheckLabel = caption;
      status->StatusTimerLabel = statusTimer;
      // Without a profile the panel gets none, which is the case the test of the unpaid claim
      // relies on.
      if (profile) status->creditManager = profile->handle<GameData>();
    });
    h.engine().RegisterScene("Race", [](Scene& s) { s.CreateObject("Hud"); });
    h.Load("Garage");
  }
  RewardParts& r() { return builds.front(); }
  RewardTimer& t() { return *builds.front().timer; }
  // The cast is needed only because the harness has no const access to its time; nothing is
  // changed through it.
  double now() const { return const_cast<RewardWorld*>(this)->h.time().time; }
  // Game time from now to the end of the first frame after which `done` holds; -1 if never.
  double When(const std::function<bool()>& done, double maxSeconds = 10.0) {
    const double start = now();
    // The -1 for a wait that ran out fails both the `ASSERT_GE(..., 0.0)` of the helpers and the
    // `EXPECT_NEAR` of the tests.
    return h.engine().RunUntil(done, maxSeconds) ? now() - start : -1.0;
  }
  // A failed assertion here leaves only this helper; the test that called it goes on, already
  // marked as failed.
  void StartCycle() { ASSERT_GE(When([&] { return t().Activated; }), 0.0); }
  // The video report is made twice because the task takes two videos. The countdown is left open
  // so that a test can choose when the last task completes.
  void CompleteAllButCountdown() {
    t().RankingTaskCompleted();
    t().RaceTaskCompleted();
    t().GetAdsCount();
    t().GetAdsCount();
  }
  // Shortens the wait from 900 s to 0.1 s, about six frames, but still lets the timer finish by
  // its own update. The cycle must be running, or the countdown never ends.
  void EndCountdown() {
    t().TimeLeft = 0.1f;
    ASSERT_GE(When([&] { return t().TimerCompleted; }), 0.0);
  }
  int LiveTimers() {
    int n = 0;
    h.engine().ForEachObject([&](GameObject& o) {
      // Skips objects already marked as destroyed, which the engine may still visit.
      if (!o.destroyed() && o.GetComponent<RewardTimer>()) ++n;
    });
    return n;
  }
};

// Exact comparison: an icon is given one of the timer's two colours unchanged, with no blending.
bool Tinted(const UISprite* icon, const glm::vec4& color) { return icon->color == color; }

TEST(RewardTimer, FreshStartOpensTheMenuOnceThenStartsTheCycleAfterOneAndAHalfSeconds) {
  RewardWorld w;
  w.h.RunFrames(1);
  EXPECT_TRUE(w.t().MenuShown);
  EXPECT_TRUE(w.r().menu->activeSelf()) << "the first status panel opens the reward menu";
  EXPECT_TRUE(w.blocker->activeSelf());
  EXPECT_EQ(w.caption->text(), "CHECK STATUS");
  EXPECT_EQ(w.h.engine().Get<Screen>().targetFrameRate, 300);
  EXPECT_FALSE(w.t().Activated);
  EXPECT_FALSE(w.r().activated->activeSelf());

  // One frame ran before the measurement began, so it is added back to count from the start of the
  // scene.
  const double activatedAt = w.When([&] { return w.t().Activated; }) + kFrame;
  EXPECT_NEAR(activatedAt, 1.5, kFrame + 1e-6);
  EXPECT_TRUE(w.r().activated->activeSelf());
  EXPECT_FLOAT_EQ(w.t().TimeLeft, 900.0f);
  // Two frames leave about 899.97 s. With the second that the display adds this is 900.97, which
  // is 15 minutes, 0 seconds and 9 tenths: "15:00:09". The last pair is tenths written with two
  // digits.
  w.h.RunFrames(2);
  for (const UILabel* label : {w.r().text, w.r().menuText, w.r().bottomText, w.statusTimer})
    EXPECT_EQ(label->text(), "15:00:09");
  for (const UISprite* icon : w.r().icons) EXPECT_TRUE(Tinted(icon, w.t().NotCompletedColor));

  // The notice has been up for two frames by now, so the remaining wait is slightly under 4.2 s;
  // the tolerance covers that.
  EXPECT_NEAR(w.When([&] { return !w.r().activated->activeSelf(); }), kNoticeShown, 2 * kFrame + 1e-6);
  EXPECT_EQ(w.h.prefs().size(), 0u) << "nothing of the cycle is saved: a restart begins afresh";
}

TEST(RewardTimer, CountdownTextShowsOneSecondAheadInMinutesSecondsAndTenths) {
  struct Case {
    float timeLeft;
    int minutes, seconds, tenths;
  };
  // One second is added before the split. 61.25 becomes 62.25, so 1 minute, 2 seconds, 2 tenths;
  // 59 becomes 60 and carries into the minutes; -0.01 becomes 0.99, so 0 seconds and 9 tenths.
  for (const Case& c : std::vector<Case>{{899.98f, 15, 0, 9},
                                         {899.0f, 15, 0, 0},
                                         {59.0f, 1, 0, 0},
                                         {61.25f, 1, 2, 2},
                                         {0.05f, 0, 1, 0},
                                         {-0.01f, 0, 0, 9}}) {
    SCOPED_TRACE(c.timeLeft);
    // Starting from -1, which no case expects, makes an output that was never written show up as a
    // mismatch.
    int m = -1, s = -1, t = -1;
    RewardTimer::FormatCountdown(c.timeLeft, m, s, t);
    EXPECT_EQ(m, c.minutes);
    EXPECT_EQ(s, c.seconds);
    EXPECT_EQ(t, c.tenths);
  }
}

TEST(RewardTimer, CountdownTaskCompletesOnceWhenFifteenMinutesOfGameTimeHaveRun) {
  RewardWorld w;
  w.StartCycle();
  w.h.RunFor(10.0);
  const float left = w.t().TimeLeft;
  const std::string shown = w.r().text->text();
  // With the time scale at 0 neither the countdown nor its text may move, however many frames
  // pass. The ten seconds run before the pause are why 890 are left to wait for afterwards.
  w.h.time().timeScale = 0.0f;  // a paused race
  w.h.RunFor(30.0);
  EXPECT_FLOAT_EQ(w.t().TimeLeft, left);
  EXPECT_EQ(w.r().text->text(), shown);
  w.h.time().timeScale = 1.0f;

  // TimeLeft is a float: 54 000 frame steps near 900 round off a few tenths of a second.
  EXPECT_NEAR(w.When([&] { return w.t().TimerCompleted; }, 1000.0), 890.0, 0.5);
  EXPECT_FALSE(w.t().Activated);
  EXPECT_FALSE(w.t().TimerOn);
  // Set to exactly 0, not left at the small negative value of the last step.
  EXPECT_FLOAT_EQ(w.t().TimeLeft, 0.0f);
  EXPECT_TRUE(w.r().countdownDone->activeSelf());
  EXPECT_TRUE(Tinted(w.r().icons[0], w.t().CompletedColor));
  // Not what the usual formatting would give: with its added second, 0 left would read "00:01:00".
  // The finished countdown therefore needs a text of its own.
  EXPECT_EQ(w.t().TimerTxt, "00:00:00");
  // The labels are compared one frame later, after they have had an update in which to take over
  // the text.
  w.h.RunFrames(1);
  for (const UILabel* label : {w.r().text, w.r().menuText, w.r().bottomText, w.statusTimer})
    EXPECT_EQ(label->text(), "00:00:00");
  EXPECT_FALSE(w.t().ToClaim) << "the other three tasks are still open";
}

TEST(RewardTimer, EachRaceTaskCompletesOnceAndShowsItsNoticeOnce) {
  struct Case {
    const char* name;
    std::function<void(RewardTimer&)> report;
    std::function<bool(RewardTimer&)> done;
    // A pointer to a member, because the world, and with it the notice, is created only inside the
    // loop.
    GameObject* RewardParts::*notice;
    int icon;
  };
  const std::vector<Case> cases{
      {"ranking", [](RewardTimer& t) { t.RankingTaskCompleted(); }, [](RewardTimer& t) { return t.RankingPlayed; },
       &RewardParts::ranking, 1},
      {"street", [](RewardTimer& t) { t.RaceTaskCompleted(); }, [](RewardTimer& t) { return t.StreetRacePlayed; },
       &RewardParts::street, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so one task's completion cannot leak into the next.
    RewardWorld w;
    w.StartCycle();
    GameObject* notice = w.r().*c.notice;
    c.report(w.t());
    EXPECT_TRUE(c.done(w.t()));
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(Tinted(w.r().icons[static_cast<size_t>(c.icon)], w.t().CompletedColor));
    // The first notice must be gone before the second report; otherwise one still showing could
    // not be told from one shown again.
    w.h.RunFor(kNoticeShown + 0.1);
    EXPECT_FALSE(notice->activeSelf());
    c.report(w.t());
    w.h.RunFrames(1);
    EXPECT_FALSE(notice->activeSelf()) << "a second win in the cycle shows nothing";
  }
}

// The count is the progress and `AdsWatched` the result: one video changes only the count, the
// second sets the flag, shows the notice and tints the icon.
TEST(RewardTimer, SecondVideoCompletesTheVideoTaskAndLaterOnesChangeNothing) {
  RewardWorld w;
  w.StartCycle();
  w.t().GetAdsCount();
  EXPECT_EQ(w.t().AdsCount, 1);
  EXPECT_FALSE(w.t().AdsWatched);
  EXPECT_FALSE(w.r().videos->activeSelf());
  EXPECT_TRUE(Tinted(w.r().icons[3], w.t().NotCompletedColor));

  w.t().GetAdsCount();
  EXPECT_EQ(w.t().AdsCount, 2);
  EXPECT_TRUE(w.t().AdsWatched);
  EXPECT_TRUE(w.r().videos->activeSelf());
  EXPECT_TRUE(Tinted(w.r().icons[3], w.t().CompletedColor));

  w.h.RunFor(kNoticeShown + 0.1);
  w.t().GetAdsCount();
  w.h.RunFrames(1);
  // The count stops at 2 once the task is done and does not keep growing.
  EXPECT_EQ(w.t().AdsCount, 2);
  EXPECT_FALSE(w.r().videos->activeSelf());
}

TEST(RewardTimer, AllFourTasksMakeTheRewardClaimableAndLaterReportsChangeNothing) {
  // The two kinds of status panel differ in the caption: the mini timer keeps "CHECK STATUS" when
  // the reward is ready, the full panel changes to "CLAIM NOW".
  for (bool mini : {false, true}) {
    SCOPED_TRACE(mini ? "mini timer" : "status panel");
    RewardWorld w(mini);
    w.StartCycle();
    w.r().menu->SetActive(false);  // the player closed the reward menu
    w.CompleteAllButCountdown();
    // Three tasks of four are not enough, so nothing may show before the countdown ends.
    EXPECT_FALSE(w.t().ToClaim);
    EXPECT_FALSE(w.r().ready->activeSelf());
    w.EndCountdown();
    EXPECT_TRUE(w.t().ToClaim);
    EXPECT_TRUE(w.t().Available);
    EXPECT_FALSE(w.r().timerBase->activeSelf());
    EXPECT_TRUE(w.r().claimButton->activeSelf());
    EXPECT_TRUE(w.r().ready->activeSelf());
    EXPECT_EQ(w.caption->text(), mini ? "CHECK STATUS" : "CLAIM NOW");

    w.h.RunFor(kNoticeShown + 0.1);
    w.t().RankingTaskCompleted();
    w.t().GetAdsCount();
    w.h.RunFrames(1);
    EXPECT_FALSE(w.r().ranking->activeSelf());
    EXPECT_FALSE(w.r().ready->activeSelf()) << "the ready notice is not shown again";
  }
}

TEST(RewardTimer, ClaimPaysPerPressThroughTheProfileAndOnlyActivateRewardStartsTheNextCycle) {
  RewardWorld w(false, true);
  w.h.prefs().SetInt(keys::Coins, 100);
  // The profile keeps its own balance, so it has to read the saved 100 before the claim. Each
  // claim then adds 3000: 3100 after the first, 6100 after the second.
  w.profile->UserPrefRead();
  w.StartCycle();
  w.CompleteAllButCountdown();
  w.EndCountdown();
  w.r().menu->SetActive(true);

  w.t().ClaimReward();
  EXPECT_EQ(w.h.prefs().GetInt(keys::Coins), 3100);
  EXPECT_EQ(w.profile->CurrentCoins, 3100);
  EXPECT_FALSE(w.r().menu->activeSelf());
  EXPECT_TRUE(w.r().claimMenu->activeSelf());
  // Claiming pays and changes screens but resets nothing. The task flags hold until
  // `ActivateReward`, which is why the second call below pays as well.
  EXPECT_TRUE(w.t().ToClaim);
  EXPECT_TRUE(w.t().RankingPlayed);
  w.t().ClaimReward();
  EXPECT_EQ(w.h.prefs().GetInt(keys::Coins), 6100) << "each press pays";

  w.t().ActivateReward();  // the claim screen's button
  EXPECT_TRUE(w.t().Activated);
  EXPECT_FALSE(w.t().ToClaim);
  EXPECT_TRUE(w.t().Available) << "left set until the next claimable cycle";
  EXPECT_FLOAT_EQ(w.t().TimeLeft, 900.0f);
  // Every task has to be cleared together with the count, or the new cycle would begin partly
  // done.
  EXPECT_FALSE(w.t().TimerCompleted || w.t().RankingPlayed || w.t().StreetRacePlayed || w.t().AdsWatched);
  EXPECT_EQ(w.t().AdsCount, 0);
  EXPECT_TRUE(w.r().timerBase->activeSelf());
  EXPECT_FALSE(w.r().claimButton->activeSelf());
  EXPECT_EQ(w.caption->text(), "CHECK STATUS");
  for (const UISprite* icon : w.r().icons) EXPECT_TRUE(Tinted(icon, w.t().NotCompletedColor));
  // The popup plays out for its half second and then hides the claim menu, so the menu's
  // disappearance marks the end of the clip.
  EXPECT_NEAR(w.When([&] { return !w.r().claimMenu->activeSelf(); }), kPop, 2 * kFrame) << "the claim screen plays out";

  w.t().GetAdsCount();
  EXPECT_EQ(w.t().AdsCount, 1) << "the new cycle counts from zero";
}

// The payment decides the rest: with nobody to pay, the call must leave the menu, the claim screen
// and the flags as they were, so that the player can press again.
TEST(RewardTimer, AClaimWithNoProfileToPayThroughPaysNothingAndStaysClaimable) {
  RewardWorld w;
  w.StartCycle();
  w.CompleteAllButCountdown();
  w.EndCountdown();
  w.r().menu->SetActive(true);
  w.t().ClaimReward();
  EXPECT_FALSE(w.h.prefs().HasKey(keys::Coins));
  EXPECT_TRUE(w.r().menu->activeSelf()) << "the claim button is still there";
  EXPECT_FALSE(w.r().claimMenu->activeSelf());
  EXPECT_TRUE(w.t().ToClaim);
  // Exactly one problem, so the failed claim is reported once and nothing else went wrong on the
  // way.
  ASSERT_EQ(w.h.problems().size(), 1u);
  EXPECT_TRUE(w.h.Logged("no player profile on 'DataManager'"));

  // A profile that was not handed over is still found by its name.
  GameData& profile = w.h.engine().activeScene()->CreateObject(GameData::kObjectName).AddComponent<GameData>();
  w.t().ClaimReward();
  // No coins were saved in this world, so the balance after the claim is the reward alone.
  EXPECT_EQ(profile.CurrentCoins, RewardTimer::kRewardCoins);
  EXPECT_TRUE(w.r().claimMenu->activeSelf());
}

TEST(RewardTimer, OneTimerLivesAcrossSceneLoadsAndEachMenuScreenHooksItUp) {
  RewardWorld w;
  // The address is kept to prove later that the same timer is still there, not an equal one made
  // by the reload.
  RewardTimer* first = &w.t();
  w.StartCycle();
  w.t().RankingTaskCompleted();
  w.r().menu->SetActive(false);
  w.h.RunFor(2.0);

  ASSERT_TRUE(w.h.engine().LoadSceneNow("Race"));
  EXPECT_EQ(w.LiveTimers(), 1);
  // The timer outlives the menu scene but the objects it points to do not. Its handles must read
  // as empty then, not as stale pointers.
  EXPECT_FALSE(w.t().blocker) << "the menu's blocker went with its scene";
  EXPECT_FALSE(w.t().RewardManager);
  const float left = w.t().TimeLeft;
  w.t().ShowBottom();
  w.h.RunFor(1.0);
  EXPECT_LT(w.t().TimeLeft, left) << "the countdown runs during races";
  EXPECT_TRUE(w.r().bottomBase->activeSelf());
  EXPECT_EQ(w.r().bottomText->text(), w.t().TimerTxt);
  // Reported from the race scene, with no menu screen to refresh; the flag must still be set when
  // the menu returns.
  w.t().RaceTaskCompleted();
  w.t().HideBottom();
  EXPECT_NEAR(w.When([&] { return !w.r().bottomBase->activeSelf(); }), kPop, 2 * kFrame);

  ASSERT_TRUE(w.h.engine().LoadSceneNow("Garage"));
  // Gives the new scene's objects time to start: the second reward system removes itself and the
  // new panel finds the surviving timer.
  w.h.RunFrames(2);
  EXPECT_EQ(w.builds.size(), 2u);
  EXPECT_EQ(w.LiveTimers(), 1) << "the second RewardSystem removed itself";
  EXPECT_EQ(w.h.engine().Find(RewardTimer::kObjectName)->GetComponent<RewardTimer>(), first);
  EXPECT_TRUE(first->RankingPlayed && first->StreetRacePlayed);
  // The link runs both ways and must lead to the new panel, since the old one was destroyed with
  // its scene.
  EXPECT_EQ(first->RewardManager.get(), w.status);
  EXPECT_EQ(w.status->rewardTimer.get(), first);
  EXPECT_FALSE(w.r().menu->activeSelf()) << "the menu opens by itself only once per run";
  EXPECT_FALSE(w.blocker->activeSelf());
  EXPECT_EQ(w.statusTimer->text(), first->TimerTxt);
  w.status->ShowStatus();
  EXPECT_TRUE(w.r().menu->activeSelf());
  EXPECT_TRUE(w.blocker->activeSelf()) << "the new screen's blocker";

  // The ranking and street race wins came before the reload, so two videos and the countdown
  // complete the set. The new panel's caption changes only if progress and links both survived.
  first->GetAdsCount();
  first->GetAdsCount();
  w.EndCountdown();
  EXPECT_EQ(w.caption->text(), "CLAIM NOW");
}

TEST(RewardTimer, AMenuScreenThatFindsNoRewardSystemWarnsAndCarriesOn) {
  // Uses the harness directly, because a `RewardWorld` would build the reward system that has to
  // be absent here.
  test::Harness h(1, false);
  UILabel* timerText = nullptr;
  h.engine().RegisterScene("Garage", [&](Scene& s) {
    GameObject& panel = s.CreateObject("StatusPanel");
    TimeRewardManager& status = panel.AddComponent<TimeRewardManager>();
    timerText = &panel.AddComponent<UILabel>("--");
    status.StatusTimerLabel = timerText;
  });
  h.Load("Garage");
  h.RunFor(1.0);
  EXPECT_TRUE(h.Logged("no RewardTimer"));
  // The label keeps its initial text: without a timer the panel has nothing to write and must not
  // clear it.
  EXPECT_EQ(timerText->text(), "--");
}

}  // namespace
}  // namespace zr::test

/*
 * Plays the opening of a race in a small scene and checks the intro, countdown, launch, tutorial
 * pauses and camera turns against times worked out beforehand. A test makes a StartWorld, which
 * stores the tutorial value, registers a scene built by BuildStartRig and loads it; the test then
 * advances the harness and reads the outcome from the rig's components and message recorders.
 * Stored values must be in place before the load, and scripted presses before the frame they fall
 * in. MissionManager's counts are static and outlive a scene, so the test of a second race dirties
 * them on purpose.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/input/scripted_input.h"
#include "profile/mission_manager.h"
#include "race/setup/activated_car.h"
#include "race/start/start_rig.h"
#include "support/harness.h"

namespace zr::test {
namespace {

using test::kFirstLabelAt;
using test::kIntroSeconds;
using test::StartRig;

constexpr double kFrame = 1.0 / 60.0;
// The opening starts in the first frame.
constexpr double kOpen = kFrame;

// The registered builder captures this and refills r on each load, so a StartWorld must stay where
// it was made, and pointers taken from r before a second load are stale.
struct StartWorld {
  test::Harness h{1, false};
  StartRig r;

  // `tutorial`: the value stored under "isTutorial" before the scene opens, none for absent.
  // `tweak` changes the rig before it wakes.
  explicit StartWorld(int countMax = 3, std::optional<int> tutorial = 1,
                      std::function<void(Scene&, StartRig&)> tweak = {}) {
    // An empty optional leaves the key absent, which is a different case from a stored 0: the
    // opening itself then has to write the key.
    if (tutorial) h.prefs().SetInt("isTutorial", *tutorial);
    h.engine().RegisterScene("RaceStart", [this, countMax, tweak](Scene& s) {
      r = test::BuildStartRig(s, countMax);
      if (tweak) tweak(s, r);
    });
    h.Load("RaceStart");
  }
  MeterScript& meter() { return *r.meter.meter; }
  double now() { return h.time().time; }
  // One second passes per label above Count0, and Count0 appears with the launch. With countMax 3
  // that is 1/60 + 4.5 + 3, about 7.517 s; with 0 it is about 4.517 s.
  double LaunchAt() const { return kOpen + kFirstLabelAt + r.starter->countMax; }
  ScriptedInput& input() { return h.engine().Get<ScriptedInput>(); }
};

TEST(Starter, IntroThenOneSecondPerLabelAndTheCarsLeaveOnTheSignal) {
  for (int countMax : {3, 0}) {
    SCOPED_TRACE(countMax);
    StartWorld w(countMax);
    // Stops one frame short of the intro's end, so the single frame run next pins the change to
    // that exact frame.
    w.h.RunFor(kOpen + kIntroSeconds - kFrame);
    EXPECT_FALSE(w.r.pedalPanel->activeSelf());
    EXPECT_TRUE(w.r.engineAudio->mute);
    w.h.RunFrames(1);
    EXPECT_TRUE(w.r.pedalPanel->activeSelf());
    EXPECT_FALSE(w.r.engineAudio->mute);
    EXPECT_TRUE(w.r.cameraAnim->IsPlaying("RaceCamIdle"));

    ASSERT_TRUE(w.h.RunUntil([&] { return w.meter().launched; }, 20.0));
    EXPECT_NEAR(w.now(), w.LaunchAt(), 1e-6);
    for (int i = 0; i <= countMax; ++i) {
      const test::ShownProbe& label = *w.r.labels[static_cast<size_t>(i)];
      ASSERT_EQ(label.shown.size(), 1u) << i;
      // With countMax 3, Count3 is due at about 4.517 s and Count0 at about 7.517 s.
      EXPECT_NEAR(label.shown[0], kOpen + kFirstLabelAt + (countMax - i), 1e-6) << i;
    }
    // The clip sits on layer 1 only when there are numbers to count through; with Count0 alone its
    // layer is 0.
    EXPECT_EQ(w.r.cameraAnim->GetState("CamStartFOV")->layer, countMax > 0 ? 1 : 0);

    // The launch itself.
    EXPECT_TRUE(w.r.meter.car->move);
    EXPECT_EQ(w.r.enemy->log().Count("EnableControls"), 1);
    EXPECT_EQ(w.r.timer->log().Count("StartTimer"), 1);
    EXPECT_TRUE(w.r.pedalOps->log().Exactly({"NoPress", "ReverseAnim"}));
    EXPECT_TRUE(w.r.nos->activeSelf());
    EXPECT_TRUE(w.r.meter.gearButton->activeSelf());
    EXPECT_TRUE(w.r.skid->isPlaying());
    EXPECT_TRUE(w.r.music->isPlaying());
    EXPECT_TRUE(w.r.cameraAudio->mute);

    // The camera goes over to the chase rig.
    EXPECT_EQ(w.r.camera->parent(), w.r.pivot);
    EXPECT_EQ(w.r.pivot->parent(), w.r.camTarget);
    EXPECT_EQ(w.r.pivot->transform().localPosition, glm::vec3(0.0f));
    EXPECT_TRUE(w.r.pivot->GetComponent<AnimSpeed>()->enabled());
    EXPECT_TRUE(w.r.cameraAnim->IsPlaying("CamToCar"));
    EXPECT_FLOAT_EQ(w.r.cameraAnim->GetState("CamToCar")->speed, 0.8f);

    // Count0 outlasts the signal by a second, and this further second also shows that the opponent
    // is not released twice.
    w.h.RunFor(1.0);
    EXPECT_EQ(w.r.labels[0]->hidden.size(), 1u);
    EXPECT_NEAR(w.r.labels[0]->hidden[0], w.LaunchAt() + 1.0, 1e-6);
    EXPECT_EQ(w.r.enemy->log().Count("EnableControls"), 1);
  }
}

// The pedal revs the needle during the countdown; the zone at the signal decides the start.
TEST(Starter, LaunchIsJudgedOnWhereThePedalHasTheNeedleAtTheSignal) {
  struct Case {
    const char* name;
    double framesHeld;  // before the signal, the signal's own frame included; 0: never touched
    int message;
    float phase;
  };
  const std::vector<Case> cases = {
      {"never touched", 0, -1, 0.1f},
      {"early", 36, 0, 0.1f},
      {"perfect", 41, 1, 0.1f},
      {"late", 46, 2, 0.1f},
      {"revved to the stop", 200, 2, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld w;
    // The half frame puts the press midway between two frames, so rounding cannot change which
    // frame sees it. For 41 held frames it falls 40.5 frames, or 0.675 s, before the signal; the
    // next frame is the first held and the signal's own is the 41st.
    if (c.framesHeld > 0) w.input().Press("GasPedal", w.LaunchAt() - (c.framesHeld - 0.5) * kFrame);
    ASSERT_TRUE(w.h.RunUntil([&] { return w.meter().launched; }, 20.0));
    // A message of -1 matches no index, so an untouched pedal requires all three texts to stay
    // hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.r.meter.Shown(i), i == c.message) << i;
    const ZR_DragCarController& car = *w.r.meter.car;
    const float rates[] = {car.Early_multiplier, car.Perfect_multiplier, car.late_multiplier};
    EXPECT_FLOAT_EQ(car.RMP_Multiplier, c.message < 0 ? 0.0f : rates[c.message]);
    EXPECT_EQ(MissionManager::isPerfectStart, c.message == 1);
    EXPECT_FLOAT_EQ(w.meter().shiftDelay, c.phase);
    EXPECT_FALSE(w.meter().padelShift);
  }
}

// The pedal is done at the start: lifting a finger held through the signal leaves the
// throttle of the running meter alone.
TEST(Starter, PedalReleasedAfterTheStartLeavesTheMeterAlone) {
  StartWorld w;
  // The press at 4.0 s comes after the panel opens at about 3.02 s, and the release one second
  // after the launch.
  w.input().Press("GasPedal", 4.0).Release("GasPedal", w.LaunchAt() + 1.0);
  ASSERT_TRUE(w.h.RunUntil([&] { return w.meter().launched; }, 20.0));
  w.h.RunFor(1.0 + 2 * kFrame);
  // Confirms that the release has really arrived; with the finger still down, the rising needle
  // below would prove nothing.
  ASSERT_FALSE(w.r.pedalPanel->GetComponent<UIButton>()->isPressed());
  EXPECT_TRUE(w.meter().isAccel);
  const float before = w.meter().RPMNeedleRotation;
  w.h.RunFor(0.2);
  EXPECT_GT(w.meter().RPMNeedleRotation, before);
}

TEST(Starter, TutorialRunsFromAnAbsentKeyAndFreezesOnEachPanel) {
  StartWorld w(3, std::nullopt);
  w.h.RunFrames(1);
  ASSERT_TRUE(w.h.prefs().HasKey("isTutorial"));
  EXPECT_EQ(w.h.prefs().GetInt("isTutorial"), 0);
  AudioSystem& audio = w.h.engine().Get<AudioSystem>();

  // One frame has already run, so this ends one frame before the ten-second mark and the first
  // panel must still be closed.
  w.h.RunFor(10.0 - kFrame);
  EXPECT_FALSE(w.r.steps[0]->activeSelf());
  EXPECT_EQ(w.r.starter->Step, 0);
  w.h.RunFrames(1);
  EXPECT_NEAR(w.now(), kOpen + 10.0, 1e-6);

  // Game seconds from one acknowledgement to the next panel. The first entry is never used,
  // because the run above already ends on step 1.
  const double waits[] = {0.0, 4.2, 2.2, 3.2};
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    if (step > 1) {
      w.h.RunFor(waits[step - 1] - kFrame);
      EXPECT_FALSE(w.r.steps[static_cast<size_t>(step - 1)]->activeSelf());
      w.h.RunFrames(1);
    }
    EXPECT_EQ(w.r.starter->Step, step);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.r.steps[static_cast<size_t>(i)]->activeSelf(), i == step - 1) << i;
    EXPECT_TRUE(w.r.blocker->activeSelf());
    EXPECT_EQ(w.h.time().timeScale, 0.0f);
    EXPECT_TRUE(audio.listenerPaused());

    // Frozen until acknowledged.
    const double frozenAt = w.now();
    // The harness keeps running frames, but at time scale 0 the game clock must not move at all,
    // hence the exact comparison.
    w.h.RunFor(5.0);
    EXPECT_EQ(w.now(), frozenAt);

    w.r.camera->SendMessage("TutorialLearned");
    for (GameObject* panel : w.r.steps) EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(w.r.blocker->activeSelf());
    EXPECT_EQ(w.h.time().timeScale, 1.0f);
    EXPECT_FALSE(audio.listenerPaused());
    // The key turns to 1 only with the fourth panel, so a tutorial broken off earlier is still
    // stored as 0.
    EXPECT_EQ(w.h.prefs().GetInt("isTutorial"), step == 4 ? 1 : 0);
  }
  w.h.RunFor(10.0);
  for (GameObject* panel : w.r.steps) EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(w.h.time().timeScale, 1.0f);
}

TEST(Starter, AnyStoredTutorialValueButZeroMeansNoTutorial) {
  for (int stored : {1, 2, -1}) {
    SCOPED_TRACE(stored);
    StartWorld w(3, stored);
    // Longer than the whole tutorial would need: 10 + 4.2 + 2.2 + 3.2 = 19.6 s of game time.
    w.h.RunFor(25.0);
    EXPECT_EQ(w.r.starter->Step, 0);
    for (GameObject* panel : w.r.steps) EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(w.h.time().timeScale, 1.0f);
    EXPECT_EQ(w.h.prefs().GetInt("isTutorial"), stored);
  }
}

TEST(Starter, CameraTurnsToALeadingOpponentAndBack) {
  const float p = 0.5f;
  struct Case {
    const char* name;
    float player, enemy;
    bool leadingBefore;
    bool leadingAfter;
    float clipSpeed;  // 0: the camera does not move
  };
  // Turning takes a lead of more than 0.02 and turning back one of less, so at exactly 0.02 the
  // camera keeps its side. Once the player's bar is at 0.75 or beyond, neither turn happens,
  // whatever the opponent's bar shows.
  const std::vector<Case> cases = {
      {"opponent pulls ahead", p, p + 0.03f, false, true, 0.8f},
      {"exactly 0.02 ahead, not yet turned", p, p + Starter::kLeadMargin, false, false, 0.0f},
      {"exactly 0.02 ahead, already turned", p, p + Starter::kLeadMargin, true, true, 0.0f},
      {"player draws level", p, p + 0.01f, true, false, -0.8f},
      {"far ahead past three quarters", 0.75f, 0.95f, false, false, 0.0f},
      {"level again past three quarters", 0.8f, 0.5f, true, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld w;
    w.h.RunFrames(1);
    AnimationState* onEnemy = w.r.cameraAnim->GetState("CamOnEnemy");
    // Zeroed so that any other speed afterwards was set by the Starter, and 0 means it left the
    // clip alone.
    onEnemy->speed = 0.0f;
    // Both flags have to agree beforehand, as they stand for a turn already made or not yet made.
    w.r.starter->fillCheck = w.r.starter->leadcheck = c.leadingBefore;
    w.r.playerFill->SetFillAmount(c.player);
    w.r.enemyFill->SetFillAmount(c.enemy);
    w.h.RunFrames(2);
    EXPECT_EQ(w.r.starter->fillCheck, c.leadingAfter);
    EXPECT_EQ(w.r.starter->leadcheck, c.leadingAfter);
    EXPECT_FLOAT_EQ(onEnemy->speed, c.clipSpeed);
    EXPECT_EQ(w.r.cameraAnim->IsPlaying("CamOnEnemy"), c.clipSpeed != 0.0f);
  }
}

TEST(Starter, OpponentWithoutItsTagIsTheOneItsActivatorSwitchedOn) {
  StartWorld w(0, 1, [](Scene& s, StartRig& r) {
    // Takes away the tag the opponent is normally found by, which leaves the activator's ActiveCar
    // as the way to it.
    r.enemy->gameObject().SetTag("Untagged");
    auto& holder = s.CreateObject("EnemyActivator").AddComponent<ActivatedCar>();
    holder.ActiveCar = &r.enemy->gameObject();
    r.starter->EnemyActivator = &holder;
  });
  ASSERT_TRUE(w.h.RunUntil([&] { return w.meter().launched; }, 20.0));
  EXPECT_EQ(w.r.starter->Enemy, &w.r.enemy->gameObject());
  EXPECT_EQ(w.r.enemy->log().Count("EnableControls"), 1);
}

TEST(Starter, ASecondRaceStartsWithNoPerfectsCounted) {
  StartWorld w;
  w.h.RunFor(1.0);
  // Leftovers as an earlier race would leave them; the first frame after the reload has to clear
  // both.
  MissionManager::perfectShifts = 3;
  MissionManager::isPerfectStart = true;
  w.h.Load("RaceStart");
  w.h.RunFrames(1);
  EXPECT_EQ(MissionManager::perfectShifts, 0);
  EXPECT_FALSE(MissionManager::isPerfectStart);
}

TEST(Starter, ManualLaunchFreesTheCarsAndLabelsTheNitrous) {
  for (bool hasNos : {true, false}) {
    SCOPED_TRACE(hasNos);
    // A count of 9 puts the signal at about 13.5 s, far beyond this test, so whatever starts here
    // was started by the manual launch.
    StartWorld w(9);
    w.h.RunFor(0.5);
    w.r.starter->SetNosLevel(hasNos);
    w.r.camera->SendMessage("Launch");
    EXPECT_TRUE(w.h.Logged("UserLaunched"));
    EXPECT_TRUE(w.r.starter->Launched);
    EXPECT_TRUE(w.r.meter.car->move);
    EXPECT_EQ(w.r.enemy->log().Count("EnableControls"), 1);
    EXPECT_TRUE(w.r.follow->enabled());
    EXPECT_TRUE(w.r.cameraAudio->mute);
    EXPECT_FALSE(w.r.cameraAnim->isPlaying());

    // The buttons are due 1.1 s after a manual launch: still hidden one frame before, shown by one
    // frame after.
    w.h.RunFor(1.1 - kFrame);
    EXPECT_FALSE(w.r.nos->activeSelf());
    w.h.RunFrames(2);
    EXPECT_TRUE(w.r.nos->activeSelf());
    EXPECT_TRUE(w.r.meter.gearButton->activeSelf());
    // With nitrous the label message carries 100; without it the message is still sent, but with
    // no argument.
    const test::Recorded label = hasNos ? test::Recorded{"SetNosLabel", 100} : test::Recorded{"SetNosLabel"};
    EXPECT_EQ(w.r.nosOps->log().events(), std::vector<test::Recorded>{label});
  }
}

TEST(GasPedal, BlipsWhenItOpensThenRevsWhileHeld) {
  StartWorld w;
  ASSERT_TRUE(w.h.RunUntil([&] { return w.r.pedalPanel->activeSelf(); }, 5.0));
  w.h.RunFrames(1);
  EXPECT_TRUE(w.meter().padelShift);
  EXPECT_TRUE(w.meter().isAccel);
  w.h.RunFor(GasPedal::kBlipSeconds);
  EXPECT_FALSE(w.meter().padelShift);
  EXPECT_FALSE(w.meter().isAccel);
  EXPECT_FALSE(w.meter().isTriggered);
  EXPECT_GT(w.r.meter.Fill(), MeterScript::kRestFill);
  // The blip works the throttle without counting as a touch, so a player who never presses is
  // still judged as not having touched the pedal.
  EXPECT_FALSE(w.r.pedal->touched());

  AnimationState* body = w.r.body->GetState("CarStart");
  // The harness presses by object name, GasPanel, while the scripted input in the tests above uses
  // the button's name, GasPedal.
  ASSERT_TRUE(w.h.Press("GasPanel"));
  EXPECT_TRUE(w.r.pedal->touched());
  EXPECT_TRUE(w.meter().padelShift);
  EXPECT_TRUE(w.meter().isAccel);
  EXPECT_TRUE(w.r.body->IsPlaying("CarStart"));
  EXPECT_FLOAT_EQ(body->speed, 3.0f);

  // At speed 3 the 0.5 s clip is over in about 0.17 s, so by the release it has ended and must be
  // started again from its end to run backwards.
  w.h.RunFor(0.3);
  ASSERT_TRUE(w.h.Release("GasPanel"));
  EXPECT_FALSE(w.meter().padelShift);
  EXPECT_FALSE(w.meter().isAccel);
  EXPECT_TRUE(w.r.body->IsPlaying("CarStart"));
  EXPECT_FLOAT_EQ(body->speed, -3.0f);
  EXPECT_FLOAT_EQ(body->normalizedTime(), 1.0f);  // settles back from the end
}

}  // namespace
}  // namespace zr::test

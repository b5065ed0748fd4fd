/*
 * Checks how an Animation moves its states through time and mixes them into the object. Clips
 * become states through AddClip, Play or CrossFade starts them by name, and each engine frame
 * advances time, fires the events passed and writes the pose. The tests step the engine by known
 * durations, then read the position, the state's time and weight, and the recorder's log. The last
 * test builds its own engine, because automatic play depends on settings made while the scene is
 * built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_system.h"

namespace zr::test {
namespace {

using AnimationPlaybackTest = AnimationFixture;

TEST_F(AnimationPlaybackTest, PositionCurveReachesMidThenEndAndOnceStops) {
  AnimationState* s = anim->AddClip(SlideClip("Slide"));
  ASSERT_TRUE(anim->Play("Slide"));
  engine.RunFor(0.5);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  EXPECT_TRUE(anim->IsPlaying("Slide"));
  EXPECT_NEAR(s->normalizedTime(), 0.5f, 1e-4f);

  // 1.05 s in total overshoots the end by a few frames; the state's time must be pinned to the
  // length, not left beyond it.
  engine.RunFor(0.55);
  EXPECT_EQ(x(), 10.0f);  // the final frame is applied exactly
  EXPECT_EQ(s->time, 1.0f);
  EXPECT_FALSE(anim->IsPlaying("Slide"));
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationPlaybackTest, WrapModesAfterTheEnd) {
  struct Case {
    WrapMode mode;
    double seconds;
    float x;
    bool playing;
  };
  // Loop at 1.25 s is 0.25 into its second pass, so x is 2.5. PingPong is then on its way back at
  // 0.75, so 7.5, and at 2.25 s it is going up again. Once and ClampForever leave the same pose
  // and differ only in whether the clip still counts as playing.
  const Case cases[] = {
      {WrapMode::Once, 1.25, 10.0f, false},        {WrapMode::Once, 2.25, 10.0f, false},
      {WrapMode::ClampForever, 1.25, 10.0f, true}, {WrapMode::ClampForever, 2.25, 10.0f, true},
      {WrapMode::Loop, 1.25, 2.5f, true},          {WrapMode::Loop, 2.25, 2.5f, true},
      {WrapMode::PingPong, 1.25, 7.5f, true},      {WrapMode::PingPong, 2.25, 2.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " after " << c.seconds << " s");
    // The clip's wrap mode is what new states start with.
    AnimationState* s = anim->AddClip(SlideClip("Slide", c.mode));
    EXPECT_EQ(s->wrapMode, c.mode);
    // Each row adds a clip under the same name, and Play must pick up the newest one and start it
    // from zero, whatever the previous row left behind.
    anim->Play("Slide");
    engine.RunFor(c.seconds);
    EXPECT_NEAR(x(), c.x, 1e-3f);
    EXPECT_EQ(anim->IsPlaying("Slide"), c.playing);
  }
}

TEST_F(AnimationPlaybackTest, PlayStartsForwardsFromTheStartAndBackwardsFromWhereItIsOrTheEnd) {
  struct Case {
    float speed;
    float timeBefore;
    float startTime;
  };
  const Case cases[] = {
      {1.0f, 0.6f, 0.0f},   // forwards always restarts
      {0.0f, 0.6f, 0.0f},
      {-1.0f, 0.6f, 0.6f},  // backwards carries on from where it is...
      {-1.0f, 2.0f, 2.0f},  // ...including the end ("speed -1, normalizedTime 1, Play")
      {-1.0f, 0.0f, 2.0f},  // ...or jumps to the end when at the start
  };
  AnimationState* s = anim->AddClip(SlideClip("Slide", WrapMode::Once, 2.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " from " << c.timeBefore);
    // One state serves all rows, so speed and time are set by hand before each Play.
    s->speed = c.speed;
    s->time = c.timeBefore;
    anim->Play("Slide");
    // No frame has run yet: Play itself sets the start time and the full weight.
    EXPECT_EQ(s->time, c.startTime);
    EXPECT_TRUE(anim->IsPlaying("Slide"));
    EXPECT_EQ(s->weight, 1.0f);
  }
}

TEST_F(AnimationPlaybackTest, BackwardsFromTheEndFiresTheEventAtZeroOnly) {
  auto clip = SlideClip("Slide");
  clip->AddEvent(0.0f, "AtStart");
  clip->AddEvent(1.0f, "AtEnd");
  AnimationState* s = anim->AddClip(clip);
  recorder->Listen("AtStart");
  recorder->Listen("AtEnd");

  // Set before Play, since a backwards Play keeps the current time unless it is at the start.
  s->speed = -1.0f;
  s->SetNormalizedTime(1.0f);
  anim->Play("Slide");
  engine.RunFor(0.25);
  EXPECT_NEAR(x(), 7.5f, 1e-3f);
  EXPECT_TRUE(recorder->log().empty()) << "the event where playback starts must not fire";

  // Time stops at 0 instead of going negative, and the event there fires as playback arrives. The
  // one at the end was only the starting point and never fires.
  engine.RunFor(1.0);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(s->time, 0.0f);
  EXPECT_FALSE(anim->IsPlaying("Slide"));
  EXPECT_TRUE(recorder->log().Exactly({"AtStart"}));
}

TEST_F(AnimationPlaybackTest, EventsFireOncePerPass) {
  struct Case {
    WrapMode mode;
    float eventTime;
    int fired;  // in 3.2 s of a 1 s clip
  };
  // An event at the time where playback starts does not fire, which is why Once gives 0 at 0.0.
  // Loop passes 0.5 at 0.5, 1.5 and 2.5 s, and its ends at 1, 2 and 3 s, so each counts 3.
  const Case cases[] = {
      {WrapMode::Once, 0.5f, 1},         {WrapMode::Once, 1.0f, 1},         {WrapMode::Once, 0.0f, 0},
      {WrapMode::ClampForever, 0.5f, 1}, {WrapMode::ClampForever, 1.0f, 1}, {WrapMode::ClampForever, 0.0f, 0},
      {WrapMode::Loop, 0.5f, 3},         {WrapMode::Loop, 1.0f, 3},         {WrapMode::Loop, 0.0f, 3},
      // Up to 1 s, down to 2 s, up to 3 s: a middle event on every leg, each end at each turn.
      {WrapMode::PingPong, 0.5f, 3},     {WrapMode::PingPong, 1.0f, 2},     {WrapMode::PingPong, 0.0f, 1},
  };
  recorder->Listen("Tick");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " event at " << c.eventTime);
    auto clip = SlideClip("Slide", c.mode);
    clip->AddEvent(c.eventTime, "Tick", 7);
    anim->AddClip(clip);
    // The recorder is shared by all rows, so its log is emptied to count this row alone.
    recorder->log().Clear();
    anim->Play("Slide");
    engine.RunFor(3.2);
    // Loop, PingPong and ClampForever do not end by themselves, so they are stopped before the
    // next row.
    anim->Stop();
    EXPECT_EQ(recorder->log().Count("Tick"), c.fired);
    for (const MessageArg& arg : recorder->log().ValuesOf("Tick")) EXPECT_EQ(arg, MessageArg(7));
  }
}

TEST_F(AnimationPlaybackTest, AnEventHandlerCanReverseTheClipThatFiredIt) {
  auto clip = SlideClip("Pop");
  clip->AddEvent(1.0f, "ReverseAnim");
  AnimationState* s = anim->AddClip(clip);
  // The handler runs while the clip is being advanced, so Play has to cope with a call from inside
  // the update. Played backwards from the end, the state keeps its time, and the event there is
  // now the starting point, which is why it is counted only once.
  recorder->Listen("ReverseAnim", [&] {
    s->speed = -s->speed;
    anim->Play("Pop");
  });

  anim->Play("Pop");
  engine.RunFor(1.5);
  // Within a frame's travel (10 / 60): the end may be reached on frame 60 or 61.
  EXPECT_NEAR(x(), 5.0f, 0.2f);
  EXPECT_TRUE(anim->IsPlaying("Pop"));
  // 0.5 s of the way back is still left; 0.6 s covers it, and the clip stops at its start.
  engine.RunFor(0.6);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_FALSE(anim->IsPlaying("Pop"));
  EXPECT_EQ(recorder->log().Count("ReverseAnim"), 1);
}

TEST_F(AnimationPlaybackTest, AnEventThatDeactivatesItsObjectStopsTheAnimation) {
  auto clip = SlideClip("Hide");
  clip->AddEvent(0.5f, "Deactivate");
  anim->AddClip(clip);
  recorder->Listen("Deactivate", [&] { panel->SetActive(false); });
  anim->Play("Hide");
  engine.RunFor(1.0);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(anim->isPlaying());
  // The pose stays where the event struck, about 0.5 s in, give or take one frame.
  EXPECT_NEAR(x(), 5.0f, 0.2f);
  EXPECT_EQ(engine.Get<AnimationSystem>().animationCount(), 0u);

  // Shown again, it plays its default clip from the start.
  anim->playAutomatically = true;
  recorder->log().Clear();
  // No default was set, so the only clip added is used. 2.5 after 0.25 s shows that it began again
  // at 0 and did not carry on from 0.5 s.
  panel->SetActive(true);
  engine.RunFor(0.25);
  EXPECT_TRUE(anim->IsPlaying("Hide"));
  EXPECT_NEAR(x(), 2.5f, 1e-3f);
}

TEST_F(AnimationPlaybackTest, TimeScaleZeroFreezesUnlessTheAnimationRunsOnUnscaledTime) {
  AnimationState* s = anim->AddClip(SlideClip("Slide"));
  auto fade = HoldClip("Fade", "localPosition.y", 1.0f);
  // On its own layer and driving y, the fade neither stops Slide nor disturbs x.
  anim->AddClip(fade)->layer = 1;
  anim->Play("Slide");
  anim->CrossFade("Fade", 0.5f);
  engine.RunFor(0.25);
  const float frozenX = x();
  const float frozenWeight = anim->GetState("Fade")->weight;
  EXPECT_NEAR(frozenX, 2.5f, 1e-3f);

  engine.time().timeScale = 0.0f;
  engine.RunFor(1.0);
  // Exact equality: with no time passing, neither the pose nor the weight may drift at all.
  EXPECT_EQ(x(), frozenX);
  EXPECT_NEAR(s->time, 0.25f, 1e-4f);
  EXPECT_EQ(anim->GetState("Fade")->weight, frozenWeight) << "fades freeze too";
  EXPECT_TRUE(anim->IsPlaying("Slide"));

  // The time scale is still 0, so these 0.25 s count only because of the flag: 0.25 + 0.25 = 0.5
  // s, which is x = 5.
  anim->useUnscaledTime = true;
  engine.RunFor(0.25);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
}

TEST_F(AnimationPlaybackTest, CrossFadeBlendsThenLeavesTheNewClipAloneAtFullWeight) {
  // Both clips loop, so neither ends by itself and only the fade can stop Left.
  anim->AddClip(HoldClip("Left", "localPosition.x", 0.0f));
  AnimationState* right = anim->AddClip(HoldClip("Right", "localPosition.x", 10.0f));
  anim->Play("Left");
  engine.RunFor(0.1);
  EXPECT_EQ(x(), 0.0f);

  ASSERT_TRUE(anim->CrossFade("Right", 0.5f));
  // Half of the 0.5 s fade gives each clip a weight of 0.5: 0 * 0.5 + 10 * 0.5 = 5.
  engine.RunFor(0.25);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  EXPECT_NEAR(right->weight, 0.5f, 1e-4f);
  EXPECT_TRUE(anim->IsPlaying("Left"));
  EXPECT_TRUE(anim->IsPlaying("Right"));

  // The fade is now over: Left is stopped and the weight is exactly 1, so no trace of it remains
  // in x.
  engine.RunFor(0.3);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(right->weight, 1.0f);
  EXPECT_FALSE(anim->IsPlaying("Left"));
  EXPECT_TRUE(anim->IsPlaying("Right"));
}

TEST_F(AnimationPlaybackTest, PlayStopsOnlyItsOwnLayerAndHigherLayersWin) {
  anim->AddClip(HoldClip("A", "localPosition.y", 1.0f));
  anim->AddClip(HoldClip("B", "localPosition.x", 0.0f));
  anim->AddClip(HoldClip("Over", "localPosition.x", 10.0f))->layer = 1;
  anim->Play("A");
  anim->Play("Over");
  // B shares layer 0 with A and so stops it, but leaves Over on layer 1 alone. Although B is
  // played last, the layer and not the order of the calls decides who wins x.
  anim->Play("B");
  EXPECT_FALSE(anim->IsPlaying("A"));
  EXPECT_TRUE(anim->IsPlaying("B"));
  EXPECT_TRUE(anim->IsPlaying("Over"));
  engine.RunFor(0.1);
  EXPECT_EQ(x(), 10.0f);
}

TEST_F(AnimationPlaybackTest, StopFreezesWhereItIs) {
  anim->AddClip(SlideClip("Slide"));
  auto lift = AnimationClip::Create("Lift", 1.0f, WrapMode::Loop);
  lift->SetCurve("", CurveTarget::Transform, "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  anim->AddClip(lift)->layer = 1;
  anim->Play("Slide");
  anim->Play("Lift");
  engine.RunFor(0.5);

  anim->Stop("Slide");
  // Stopping an unknown name has no effect on the others.
  anim->Stop("NoSuchClip");
  EXPECT_FALSE(anim->IsPlaying("Slide"));
  EXPECT_TRUE(anim->IsPlaying("Lift"));
  const float stoppedX = x();
  const float y = panel->transform().localPosition.y;
  // Lift climbs one unit per second, so y moves on from about 0.5 to 0.75 while x and the time of
  // Slide stand still.
  engine.RunFor(0.25);
  EXPECT_EQ(x(), stoppedX);
  EXPECT_NEAR(anim->GetState("Slide")->time, 0.5f, 1e-4f);
  EXPECT_NE(panel->transform().localPosition.y, y);

  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationPlaybackTest, NormalizedTimeAndSamplePoseWithoutPlaying) {
  AnimationState* s = anim->AddClip(SlideClip("Slide", WrapMode::Once, 2.0f));
  anim->Play("Slide");
  s->SetNormalizedTime(0.25f);
  EXPECT_EQ(s->time, 0.5f);
  EXPECT_EQ(s->normalizedTime(), 0.25f);
  // Sample writes the pose at once, without a frame and without advancing time: 0.5 s of 2 s gives
  // 10 * 0.25 = 2.5.
  anim->Sample();
  EXPECT_NEAR(x(), 2.5f, 1e-5f);
  EXPECT_EQ(s->time, 0.5f);
}

TEST_F(AnimationPlaybackTest, UnknownClipsAreRefused) {
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_FALSE(anim->CrossFade("Nope"));
  EXPECT_FALSE(anim->Play());  // no clips at all
  EXPECT_EQ(anim->GetState("Nope"), nullptr);
  EXPECT_EQ(anim->AddClip(nullptr), nullptr);
}

TEST(AnimationAutoPlayTest, PlaysTheDefaultClipWhenEnabled) {
  struct Case {
    bool playAutomatically;
    bool defaultIsSecond;
    const char* playing;  // null: nothing
  };
  const Case cases[] = {{false, false, nullptr}, {true, false, "First"}, {true, true, "Second"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playAutomatically << " " << c.defaultIsSecond);
    Engine engine;
    Animation* anim = nullptr;
    engine.RegisterScene("S", [&](Scene& s) {
      GameObject& o = s.CreateObject("Panel");
      o.transform().localPosition.x = 3.0f;
      anim = &o.AddComponent<Animation>();
      anim->playAutomatically = c.playAutomatically;
      anim->AddClip(SlideClip("First"));
      auto second = SlideClip("Second");
      // Setting the clip field alone, without AddClip, must both make it the default and let it be
      // found by name. With the field unset, the first clip added is the default.
      if (c.defaultIsSecond) anim->clip = second;
      else anim->AddClip(second);
    });
    engine.LoadSceneNow("S");
    engine.RunFor(0.5);
    // The null check comes first because a std::string must not be built from a null pointer.
    EXPECT_EQ(anim->IsPlaying("First"), c.playing && std::string(c.playing) == "First");
    EXPECT_EQ(anim->IsPlaying("Second"), c.playing && std::string(c.playing) == "Second");
    // Clips that are not playing leave the values alone.
    EXPECT_NEAR(anim->transform().localPosition.x, c.playing ? 5.0f : 3.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace zr::test

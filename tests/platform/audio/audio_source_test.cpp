/*
 * Checks the playback state of an audio source frame by frame: position, looping, pausing,
 * seeking, one-shots, and what happens when it is turned off or destroyed. A source has one main
 * clip with a position and, apart from it, a set of one-shots; both advance with engine frames on
 * unscaled time and hold while the listener is paused. The tests use clips of known length and
 * count frames, so they can name the very frame on which something ends.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>

#include "audio_test_support.h"

namespace zr::test {
namespace {

// The frame length that the frame counts here rely on: 60 frames are one second.
constexpr double kFrame = 1.0 / 60.0;

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, NonLoopingClipStopsAtItsEndScaledByPitch) {
  // A 1 s clip takes 60 / pitch frames, so 20 at pitch 3.
  const struct {
    float pitch;
    int framesToEnd;
  } cases[] = {{1.0f, 60}, {2.0f, 30}, {0.5f, 120}, {3.0f, 20}};
  auto second = ConstantClip(0.5f, 1.0, AudioClip::kDefaultRate);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    AudioSource& s = AddSource(second, [&](AudioSource& a) { a.pitch = c.pitch; });
    s.Play();
    // Stopping one frame short lets the single step below pin the end to an exact frame; on
    // finishing, the position returns to 0.
    engine.RunFrames(c.framesToEnd - 1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), (c.framesToEnd - 1) * kFrame * c.pitch, 1e-9);
    engine.Step();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0);
  }
}

TEST_F(AudioSourceTest, LoopWrapsAndEndsThePassWhenLoopIsTurnedOff) {
  AudioSource& s = AddSource(ConstantClip(0.5f, 1.0), [](AudioSource& a) { a.loop = true; });
  s.Play();
  engine.RunFrames(75);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.25, 1e-9);
  // Ten whole passes bring the position back to 0.25; the tolerance is wider because rounding adds
  // up over 600 frames.
  engine.RunFrames(60 * 10);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.25, 1e-6);

  // Clearing the flag lets the current pass finish: from 0.25 there is 0.75 s left, which is 45
  // frames, 44 here and one in the step.
  s.loop = false;
  engine.RunFrames(44);
  EXPECT_TRUE(s.isPlaying());
  engine.Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseFreezesPositionsAndTimeScaleDoesNot) {
  AudioSource& s = AddSource(ConstantClip(0.5f, 2.0));
  s.Play();
  s.PlayOneShot(ConstantClip(0.5f, 0.1));

  engine.time().timeScale = 0.0f;
  engine.RunFrames(30);
  EXPECT_NEAR(s.time(), 0.5, 1e-9);
  EXPECT_EQ(s.oneShotCount(), 0);  // the one-shot ran out on unscaled time too

  s.PlayOneShot(ConstantClip(0.5f, 0.1));
  audio().SetListenerPaused(true);
  // Two seconds would outlast both sounds, yet neither moves. A source held by the listener still
  // reports that it is playing, unlike one paused by its own Pause.
  engine.RunFrames(120);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5, 1e-9);
  EXPECT_EQ(s.oneShotCount(), 1);

  audio().SetListenerPaused(false);
  engine.RunFrames(30);
  EXPECT_NEAR(s.time(), 1.0, 1e-9);
  EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndPlayThenDoesNothing) {
  const struct {
    const char* name;
    std::function<void(AudioSource&, GameObject& rig)> turnOff;
    std::function<void(AudioSource&, GameObject& rig)> turnOn;
  } cases[] = {
      {"component disabled", [](AudioSource& s, GameObject&) { s.SetEnabled(false); },
       [](AudioSource& s, GameObject&) { s.SetEnabled(true); }},
      {"object inactive", [](AudioSource& s, GameObject&) { s.gameObject().SetActive(false); },
       [](AudioSource& s, GameObject&) { s.gameObject().SetActive(true); }},
      {"parent inactive", [](AudioSource&, GameObject& rig) { rig.SetActive(false); },
       [](AudioSource&, GameObject& rig) { rig.SetActive(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& rig = engine.activeScene()->CreateObject("Rig");
    AudioSource& s = AddSource(ConstantClip(0.5f, 1.0), {}, &rig);
    s.Play();
    s.PlayOneShot(ConstantClip(0.5f, 1.0));
    engine.RunFrames(10);
    // Sources of earlier rows stay in the scene, so the count is compared with this value and not
    // with a fixed number.
    const size_t registered = audio().sourceCount();

    c.turnOff(s, rig);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_EQ(audio().sourceCount(), registered - 1);
    // Calls on an inactive source are dropped, not queued, so nothing starts when it is turned on
    // again.
    s.Play();
    s.PlayOneShot(ConstantClip(0.5f, 1.0));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0);

    // Coming back does not resume; playOnAwake is off.
    c.turnOn(s, rig);
    engine.Step();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
  }
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheSystem) {
  AudioSource& s = AddSource(ConstantClip(0.5f, 1.0));
  s.Play();
  // Taken while the source is alive: after the step the reference s dangles and only the handle
  // may be tested.
  Handle<AudioSource> h = s.handle<AudioSource>();
  engine.Destroy(s.gameObject());
  engine.Step();
  EXPECT_FALSE(h);
  EXPECT_EQ(audio().sourceCount(), 0u);
  engine.RunFrames(3);  // ASan: nothing touches the freed source
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceBecomesActive) {
  // Set in the callback, so that the flag is in place when the source first becomes active.
  AudioSource& s = AddSource(ConstantClip(0.5f, 1.0), [](AudioSource& a) { a.playOnAwake = true; });
  EXPECT_TRUE(s.isPlaying());
  engine.RunFrames(30);
  // Off and on with no frame between still counts as a new activation: it starts at 0, not at the
  // 0.5 s reached.
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0);

  AudioSource& quiet = AddSource(ConstantClip(0.5f, 1.0));
  EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsStopRewindsAndSetTimeJumps) {
  AudioSource& s = AddSource(ConstantClip(0.5f, 2.0));
  s.Play();
  engine.RunFrames(30);
  s.Pause();
  engine.RunFrames(30);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  EXPECT_NEAR(s.time(), 0.5, 1e-9);
  s.UnPause();
  engine.RunFrames(30);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 1.0, 1e-9);

  s.SetTime(1.75);
  EXPECT_DOUBLE_EQ(s.time(), 1.75);
  // Seeking is clamped to the clip, so -3 becomes 0 and 99 becomes the end at 2 s.
  s.SetTime(-3.0);
  EXPECT_EQ(s.time(), 0.0);
  s.SetTime(99.0);  // the end: it finishes on the next frame
  engine.Step();
  EXPECT_FALSE(s.isPlaying());

  s.Play();
  engine.RunFrames(30);
  s.Pause();
  s.Play();  // restarts and clears the pause
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.isPaused());
  s.SetTime(1.0);  // nothing to seek in
  EXPECT_EQ(s.time(), 0.0);
}

TEST_F(AudioSourceTest, OneShotsLayerWithoutTouchingTheMainClip) {
  AudioSource& s = AddSource(nullptr, [](AudioSource& a) { a.pitch = 2.0f; });
  // At pitch 2 these 0.5 s last 15 frames. The second starts 5 frames later and so ends 5 frames
  // later.
  s.PlayOneShot(ConstantClip(0.5f, 0.5));
  engine.RunFrames(5);
  s.PlayOneShot(ConstantClip(0.5f, 0.5));
  EXPECT_EQ(s.oneShotCount(), 2);
  EXPECT_FALSE(s.isPlaying());
  s.Play();  // no clip: nothing starts, the one-shots carry on
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 2);

  engine.RunFrames(10);  // the first ends after 0.25 s at pitch 2
  EXPECT_EQ(s.oneShotCount(), 1);
  engine.RunFrames(5);
  EXPECT_EQ(s.oneShotCount(), 0);

  s.clip = ConstantClip(0.5f, 1.0);
  s.Play();
  s.PlayOneShot(ConstantClip(0.5f, 0.1));
  // A null clip is ignored and adds nothing to the count.
  s.PlayOneShot(nullptr);
  EXPECT_EQ(s.oneShotCount(), 1);
  // The 0.1 s one-shot is over after 3 frames at this pitch, while the main clip needs 30.
  engine.RunFrames(10);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 0);
  s.PlayOneShot(ConstantClip(0.5f, 1.0));
  // Stop ends the one-shots along with the main clip.
  s.Stop();
  EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, ChangingTheClipWaitsForTheNextPlay) {
  AudioSource& s = AddSource(ConstantClip(0.5f, 1.0));
  s.Play();
  engine.RunFrames(30);
  s.clip = ConstantClip(0.5f, 0.25);
  // The position is already past the new clip's 0.25 s, so playing on to 50 frames shows that the
  // old clip is still in use. The next Play takes the new one, which ends after 15 frames.
  engine.RunFrames(20);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 50 * kFrame, 1e-9);
  s.Play();
  engine.RunFrames(15);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace zr::test

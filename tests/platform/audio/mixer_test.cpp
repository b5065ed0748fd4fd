/*
 * Checks mixing at three depths. MixVoiceInto and SoftClip are first called directly, with ramps
 * and constants whose output can be computed by hand. Then the fixture drives a real AudioSystem:
 * Play and property changes act on the game side, a Step publishes them, and Mix reads what was
 * last published while advancing its own positions. Capture records the same sound per game step,
 * with no device involved. The last two tests compare whole recorded runs and mix on a second
 * thread while the game changes its sources.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio/synth.h"

namespace zr::test {
namespace {

// Mixes one voice from clip position 0 into a silent buffer, bypassing the engine. `end` receives
// the position, in clip frames, at which the next block would continue.
std::vector<float> MixVoiceFromStart(const MixVoice& v, int frames, int rate, double* end = nullptr) {
  std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
  double after = MixVoiceInto(v, 0.0, out.data(), frames, rate);
  if (end) *end = after;
  return out;
}

TEST(MixVoiceTest, ResamplesByPitchAndRateWithInterpolation) {
  const struct {
    double pitch;
    int clipRate, outputRate;
    double step;  // clip frames per output frame
  } cases[] = {{2.0, 1000, 1000, 2.0},
               {1.0, 1000, 2000, 0.5},
               {1.5, 22050, 44100, 0.75},
               {0.3, 1000, 1000, 0.3},
               {1.0, 48000, 44100, 48000.0 / 44100.0}};
  for (const auto& c : cases) {
    // step is pitch × clipRate / outputRate, for example 1.5 × 22050 / 44100 = 0.75.
    SCOPED_TRACE(c.step);
    // The fastest case reads 2000 clip frames, so a clip of 4000 never reaches its end here.
    const int n = 4000;
    MixVoice v{RampClip(n, c.clipRate), 0.0, c.pitch, 1.0f, false, 1};
    double end = 0.0;
    auto out = MixVoiceFromStart(v, 1000, c.outputRate, &end);
    for (int k = 0; k < 1000; k += 37) {
      // The ramp holds p / n at position p, so the output tells which position was read, fractions
      // included. With step 0.75, output frame 37 reads position 27.75.
      EXPECT_NEAR(out[2 * k], k * c.step / n, 1e-5) << k;
      EXPECT_EQ(out[2 * k + 1], out[2 * k]);  // mono feeds both sides
    }
    EXPECT_NEAR(end, 1000 * c.step, 1e-6);
  }
}

TEST(MixVoiceTest, LoopRunsIntoItsStartAndAnEndRunsIntoSilence) {
  auto quarter = AudioClip::FromSamples("q", 1000, 1, {0.0f, 0.25f, 0.5f, 0.75f});
  // At pitch 0.5 output frame 7 reads position 3.5, halfway between the last sample 0.75 and the
  // first one 0, giving 0.375. Ten frames cover 5 positions, and the wrap at 4 leaves the end at
  // 1.
  MixVoice looped{quarter, 0.0, 0.5, 1.0f, true, 1};
  double end = 0.0;
  auto out = MixVoiceFromStart(looped, 10, 1000, &end);
  const float wrapped[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.375f, 0.0f, 0.125f};
  for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(out[2 * k], wrapped[k]) << k;
  EXPECT_DOUBLE_EQ(end, 1.0);

  MixVoice once = looped;
  once.loop = false;
  out = MixVoiceFromStart(once, 10, 1000, &end);
  // Position 3.5 fades toward silence here, which happens to give the same 0.375 as the wrap. From
  // position 4 on there is nothing to read.
  const float ended[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.375f, 0.0f, 0.0f};
  for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(out[2 * k], ended[k]) << k;
  // A finished voice's position runs on past its length of 4 instead of stopping there.
  EXPECT_DOUBLE_EQ(end, 5.0);
}

TEST(MixVoiceTest, StereoKeepsItsSidesAndSoftClipSparesTheNormalRange) {
  MixVoice v{StereoClip(0.6f, -0.4f, 0.1), 0.0, 1.0, 0.5f, false, 1};
  auto out = MixVoiceFromStart(v, 50, 1000);
  // Output is interleaved, so 20 and 21 are the left and right of frame 10, each scaled by the
  // voice's gain of 0.5.
  EXPECT_FLOAT_EQ(out[20], 0.3f);
  EXPECT_FLOAT_EQ(out[21], -0.2f);

  // Up to at least 0.75 the curve must return its input exactly, or quiet sounds would be
  // coloured.
  for (float x : {0.0f, 0.5f, -0.75f}) EXPECT_EQ(SoftClip(x), x);
  for (float x : {0.9f, 1.5f}) {
    EXPECT_LT(SoftClip(x), 1.0f);
    // Above the knee it still rises strictly, so loud peaks keep their shape instead of flattening
    // at 1.
    EXPECT_GT(SoftClip(x), SoftClip(x * 0.99f));
    EXPECT_EQ(SoftClip(-x), -SoftClip(x));
  }
  // Far out, float precision runs out and the curve reaches exactly 1, but does not pass it.
  EXPECT_EQ(SoftClip(40.0f), 1.0f);
  EXPECT_EQ(SoftClip(std::nanf("")), 0.0f);
}

using AudioMixTest = AudioFixture;

TEST_F(AudioMixTest, VolumeMasterAndMuteScaleTheMix) {
  const struct {
    const char* name;
    AudioClipPtr clip;
    float volume, master;
    bool mute;
    float left, right;
  } cases[] = {
      {"half volume", ConstantClip(0.8f, 1.0), 0.5f, 1.0f, false, 0.4f, 0.4f},
      {"master", ConstantClip(0.8f, 1.0), 1.0f, 0.25f, false, 0.2f, 0.2f},
      {"stereo", StereoClip(0.6f, -0.4f, 1.0), 0.5f, 1.0f, false, 0.3f, -0.2f},
      {"volume above 1 is 1", ConstantClip(0.5f, 1.0), 7.0f, 1.0f, false, 0.5f, 0.5f},
      {"mute", ConstantClip(0.8f, 1.0), 1.0f, 1.0f, true, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& s = AddSource(c.clip, [&](AudioSource& a) {
      a.volume = c.volume;
      a.mute = c.mute;
    });
    audio().SetMasterVolume(c.master);
    s.Play();
    // Play alone is not heard; the Step publishes the source, its volume and the master volume for
    // Mix.
    engine.Step();
    auto out = MixNow(256);
    for (int k = 0; k < 256; ++k) {
      ASSERT_FLOAT_EQ(out[2 * k], c.left) << k;
      ASSERT_FLOAT_EQ(out[2 * k + 1], c.right) << k;
    }
    EXPECT_NEAR(s.time(), 1.0 / 60.0, 1e-9);  // muted or not, it moves on
    // Sources from earlier rows stay in the scene, so one left playing would add to the next row's
    // mix.
    s.Stop();
  }
}

TEST_F(AudioMixTest, OneShotsAddOnTopOfTheMainClip) {
  AudioSource& s = AddSource(ConstantClip(0.2f, 1.0));
  s.Play();
  s.PlayOneShot(ConstantClip(0.3f, 1.0), 0.5f);
  s.PlayOneShot(ConstantClip(0.3f, 1.0), 0.5f);
  AddSource(ConstantClip(0.1f, 1.0)).Play();
  engine.Step();
  auto out = MixNow(64);
  // 0.2 + 2 × 0.3 × 0.5 + 0.1 = 0.6, low enough for the soft clip to leave it alone.
  EXPECT_FLOAT_EQ(out[10], 0.6f);
  EXPECT_FLOAT_EQ(out[11], 0.6f);

  // Stop also ends the source's one-shots, leaving just the second speaker's 0.1.
  s.Stop();
  engine.Step();
  EXPECT_FLOAT_EQ(MixNow(64)[10], 0.1f);
}

TEST_F(AudioMixTest, NothingSoundsBeforeTheFirstFrameOrUnderTheListenerPause) {
  AudioSource& s = AddSource(ConstantClip(0.5f, 1.0));
  s.Play();
  EXPECT_EQ(MixNow(32)[0], 0.0f);  // nothing published yet
  engine.Step();
  EXPECT_EQ(MixNow(32)[0], 0.5f);
  audio().SetListenerPaused(true);
  engine.Step();
  EXPECT_EQ(MixNow(32)[0], 0.0f);
  audio().SetListenerPaused(false);
  engine.Step();
  EXPECT_EQ(MixNow(32)[0], 0.5f);
}

TEST_F(AudioMixTest, MixRunsOnItsOwnClockAndFollowsJumpsAndBigDrift) {
  const int n = 4000;  // 4 s at 1000 Hz; the ramp shows where the mixer reads
  AudioSource& s = AddSource(RampClip(n));
  s.Play();
  engine.Step();  // the game is at 16.67 frames
  // The first sample of a block times n is the clip frame where that block began. Calling this
  // also moves the mixer on by `frames`.
  auto readsAt = [&](int frames) { return MixNow(frames)[0] * n; };
  EXPECT_NEAR(readsAt(10), 1000.0 / 60.0, 1e-2);
  // No Step lies between these two blocks, so the mixer advanced by its own 10 frames.
  EXPECT_NEAR(readsAt(10), 1000.0 / 60.0 + 10, 1e-2);
  engine.Step();  // game at 33.3, mixer at 36.7: close enough to keep going without a jump back
  EXPECT_NEAR(readsAt(10), 1000.0 / 60.0 + 20, 1e-2);

  s.SetTime(2.0);
  engine.Step();
  // The jump to 2.0 s plus one step puts the game at 2016.67. Mixing 300 frames from there takes
  // the mixer to 2316.67.
  EXPECT_NEAR(readsAt(300), 2000.0 + 1000.0 / 60.0, 1e-2);
  engine.Step();  // the mixer ran 0.3 s ahead of the game: more than kResyncSeconds
  // With the game at 2033.33 the drift is too large to ignore, so the mixer goes back to the
  // game's position.
  EXPECT_NEAR(readsAt(10), 2000.0 + 2000.0 / 60.0, 1e-2);
}

TEST_F(AudioMixTest, CaptureLengthMatchesTheTimePlayed) {
  // Several rates don't divide evenly into steps: 22050 / 60 is 367.5 frames. Dropping the half
  // each time would lose about 300 frames over 601 steps, so the remainder must be carried.
  const struct {
    int rate;
    int frames;
    double frameSeconds;
  } cases[] = {{44100, 60, 1.0 / 60.0}, {48000, 7, 1.0 / 60.0}, {22050, 601, 1.0 / 60.0},
               {11025, 37, 1.0 / 30.0}, {8000, 1, 1.0 / 60.0},  {44100, 1000, 0.013}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    engine.SetFrameSeconds(c.frameSeconds);
    // Enabling again starts an empty recording, so each row is measured alone. Nothing is playing:
    // silence is recorded too.
    audio().EnableCapture(c.rate);
    engine.RunFrames(c.frames);
    ASSERT_EQ(audio().capture().size() % 2, 0u);
    const double expected = c.frames * c.frameSeconds * c.rate;
    EXPECT_LT(std::fabs(static_cast<double>(audio().capture().size() / 2) - expected), 1.0);
  }
}

TEST_F(AudioMixTest, CaptureRecordsWhatPlayedAcrossFrameBoundaries) {
  const int n = 1000;
  // Half volume keeps the ramp below the soft knee.
  AudioSource& s = AddSource(RampClip(n), [](AudioSource& a) { a.volume = 0.5f; });
  // Prepared now but not played until the second half. Double speed at half volume gives 0.5 × 2k
  // / n = k / n at capture frame k.
  AudioSource& fast = AddSource(RampClip(n), [](AudioSource& a) {
    a.volume = 0.5f;
    a.pitch = 2.0f;
    a.mute = true;
  });
  audio().EnableCapture(1000);  // the clip's own rate: capture frame k is clip frame k
  s.Play();
  engine.RunFrames(90);
  const auto& cap = audio().capture();
  // 90 steps are 1.5 s, or 1500 frames; the clip fills the first 1000.
  ASSERT_EQ(cap.size(), 2u * 1500);
  // Frame 999 is left out of both loops, since the ramp drops from near 0.5 to silence right after
  // it.
  for (int k = 0; k < n - 1; ++k) ASSERT_NEAR(cap[2 * k], 0.5f * k / n, 1e-6) << k;
  for (int k = n; k < 1500; ++k) ASSERT_EQ(cap[2 * k], 0.0f) << k;

  s.mute = true;
  fast.mute = false;
  fast.Play();
  audio().EnableCapture(1000);
  engine.RunFrames(24);
  // 24 steps give 400 frames, so the ramp peaks below 0.4.
  for (int k = 0; k < 400; ++k) ASSERT_NEAR(audio().capture()[2 * k], static_cast<float>(k) / n, 1e-6) << k;
}

// Same script, same bytes: a recorded run is exactly repeatable.
TEST(AudioCaptureTest, HeadlessRunsRecordTheSameSamples) {
  // Each run builds its own Engine, so no clock, source or recording carries over to the second.
  auto run = [] {
    Engine e;
    e.RegisterScene("S", [](Scene& scene) {
      auto& src = scene.CreateObject("Engine").AddComponent<AudioSource>();
      src.clip = synth::Tone("hum", synth::Wave::Saw, 110.0f, 0.5, {}, 0.5f);
      src.loop = true;
      src.playOnAwake = true;
    });
    e.LoadSceneNow("S");
    auto& audio = e.Get<AudioSystem>();
    audio.EnableCapture(44100);
    AudioSource* src = e.FindObjectOfType<AudioSource>();
    for (int f = 0; f < 240; ++f) {
      src->pitch = 0.8f + 0.01f * static_cast<float>(f % 50);
      // The frame number is the seed: the hisses differ from one another but repeat in the next
      // run. The one at frame 120 falls inside the listener pause.
      if (f % 40 == 0) src->PlayOneShot(synth::Tone("hiss", synth::Wave::Noise, 0.0f, 0.2, {}, 0.3f, 44100, f));
      if (f == 100) audio.SetListenerPaused(true);
      if (f == 130) audio.SetListenerPaused(false);
      e.Step();
    }
    return audio.capture();
  };
  std::vector<float> first = run();
  // 240 steps of 1/60 s are 4 s; the paused stretch is recorded as silence and does not shorten
  // it.
  ASSERT_EQ(first.size(), 2u * 44100 * 4);
  EXPECT_EQ(first, run());
}

// Run under the sanitizer builds: the device thread mixes while the game plays and stops.
TEST(AudioThreadTest, MixRunsBesideTheGameThread) {
  Engine e;
  e.RegisterScene("S", [](Scene&) {});
  e.LoadSceneNow("S");
  AudioSystem& audio = e.Get<AudioSystem>();
  // These flags are shared by both threads, so they are atomic; everything else crosses inside
  // AudioSystem.
  std::atomic<bool> done{false};
  std::atomic<int> mixes{0};
  std::atomic<bool> outOfRange{false};
  std::thread device([&] {
    std::vector<float> block(2 * 256);
    while (!done.load()) {
      audio.Mix(block.data(), 256, 48000);
      // Written as a negated range so that NaN, which fails both comparisons, is caught as well.
      for (float x : block)
        if (!(x >= -1.0f && x <= 1.0f)) outOfRange = true;
      mixes.fetch_add(1);
    }
  });

  std::vector<GameObject*> speakers;
  for (int f = 0; f < 400; ++f) {
    if (f % 7 == 0) {
      GameObject& o = e.activeScene()->CreateObject("Speaker");
      auto& s = o.AddComponent<AudioSource>();
      s.clip = synth::Tone("beep", synth::Wave::Square, 440.0f + f, 0.2, {}, 0.9f);
      s.loop = f % 2 == 0;
      s.Play();
      speakers.push_back(&o);
    }
    // The steps 5, 11 and 13 share no factor, so one-shots, stops and plays meet in changing
    // combinations, sometimes in one frame.
    for (size_t i = 0; i < speakers.size(); ++i) {
      auto* s = speakers[i]->GetComponent<AudioSource>();
      s->pitch = 0.5f + 0.1f * static_cast<float>((f + i) % 20);
      if ((f + i) % 5 == 0) s->PlayOneShot(s->clip, 0.7f);
      if ((f + i) % 11 == 0) s->Stop();
      if ((f + i) % 13 == 0) s->Play();
    }
    if (f % 50 == 25) {
      e.Destroy(*speakers.front());
      // The oldest speaker may still be sounding when destroyed. Its pointer must leave the list
      // now, or the next pass would use a dead object.
      speakers.erase(speakers.begin());
    }
    audio.SetListenerPaused(f % 90 > 80);
    audio.SetMasterVolume(f % 3 == 0 ? 1.0f : 0.6f);
    e.Step();
    // Without this wait the game could run all its frames before the device thread had mixed
    // anything; at frame 300, for example, it needs 30 blocks.
    if (f % 100 == 0)
      while (mixes.load() < f / 10) std::this_thread::yield();
  }
  while (mixes.load() < 50) std::this_thread::yield();
  done = true;
  // Joined before the flag is read and before `e` goes out of scope, because the thread uses the
  // engine's AudioSystem by reference.
  device.join();
  EXPECT_FALSE(outOfRange.load());
}

}  // namespace
}  // namespace zr::test

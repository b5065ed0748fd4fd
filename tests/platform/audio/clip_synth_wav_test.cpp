/*
 * Checks the three ways sound data is made or saved without an engine: clips built from raw
 * samples, generated waves with an envelope, and WAV files on disk. Expected values are worked out
 * by hand from small rates such as 1000 Hz, so a sample index reads directly as a millisecond. The
 * WAV test reads the file back as bytes through two little-endian helpers rather than through the
 * writer's own code. Tests that provoke refusals swap the process-wide log sink for a silent one
 * and put the default back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav.h"
#include "platform/core/log.h"

namespace zr::test {
namespace {

TEST(AudioClipTest, FramesLengthAndBadFormats) {
  // Values are counted over all channels, so 22050 stereo values are 11025 frames, or 0.5 s. Seven
  // values in stereo make 3 frames: the odd one is dropped and data() holds 6. Zero values still
  // make a valid, empty clip, while a rate of 0 or less or a third channel yields null.
  const struct {
    int rate, channels;
    size_t values;
    bool made;
    int frames;
    double length;
  } cases[] = {
      {44100, 1, 44100, true, 44100, 1.0}, {22050, 2, 22050, true, 11025, 0.5}, {1000, 2, 7, true, 3, 0.003},
      {8000, 1, 0, true, 0, 0.0},          {0, 1, 10, false, 0, 0.0},           {1000, 3, 9, false, 0, 0.0},
      {-5, 2, 10, false, 0, 0.0},
  };
  // The refused rows may log, and the sink stays in place until it is reset after the loop.
  Log::SetSink([](LogLevel, std::string_view) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.channels << " channels");
    auto clip = AudioClip::FromSamples("c", c.rate, c.channels, std::vector<float>(c.values, 0.1f));
    ASSERT_EQ(clip != nullptr, c.made);
    if (!clip) continue;
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_EQ(clip->data().size(), static_cast<size_t>(c.frames * c.channels));
    EXPECT_DOUBLE_EQ(clip->length(), c.length);
  }
  Log::SetSink({});

  // Samples outside -1 to 1 are clamped to the nearer end, and NaN, which no clamp would order,
  // becomes 0.
  auto clamped = AudioClip::FromSamples("loud", 1000, 1, {2.0f, -3.0f, std::nanf(""), 0.5f});
  EXPECT_EQ(clamped->data(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f}));
  EXPECT_EQ(clamped->name(), "loud");
  EXPECT_EQ(clamped->sampleRate(), 1000);
}

TEST(SynthTest, WavesStartAtPhaseZero) {
  // 250 Hz at 1000 Hz: four samples a period.
  const struct {
    synth::Wave wave;
    float first[8];
  } cases[] = {
      {synth::Wave::Sine, {0, 1, 0, -1, 0, 1, 0, -1}},
      {synth::Wave::Square, {1, 1, -1, -1, 1, 1, -1, -1}},
      {synth::Wave::Saw, {-1, -0.5f, 0, 0.5f, -1, -0.5f, 0, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wave));
    auto s = synth::Generate(c.wave, 250.0f, 0.5, 1000);
    ASSERT_EQ(s.size(), 500u);
    // 496 / 4 samples is 124 whole periods, so phase error that builds up along the tone would
    // show here.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(s[i], c.first[i], 1e-6) << i;
    // A long tone keeps its period: sample 496 is a whole number of periods in.
    EXPECT_NEAR(s[496], c.first[0], 1e-5);
  }
}

TEST(SynthTest, NoiseIsDecidedBySeedAlone) {
  auto a = synth::Generate(synth::Wave::Noise, 0.0f, 0.1, 8000, 7);
  // The frequency argument, 0 or 999, has no effect on noise; changing the seed from 7 to 8 does.
  EXPECT_EQ(a, synth::Generate(synth::Wave::Noise, 999.0f, 0.1, 8000, 7));
  EXPECT_NE(a, synth::Generate(synth::Wave::Noise, 0.0f, 0.1, 8000, 8));
  double sum = 0.0;
  for (float x : a) {
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1.0f);
    sum += x;
  }
  // 0.1 s at 8000 Hz is 800 samples, enough for the mean of noise centred on zero to stay small.
  EXPECT_LT(std::fabs(sum / a.size()), 0.05);
}

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleasesToZero) {
  std::vector<float> s(1000, 1.0f);
  // In samples: attack 0 to 100, decay to 0.5 at 200, hold until about 800, then a 200-sample
  // release that ends on the last sample. At 900 that gives 0.5 × (999 − 900) / 200 = 0.2475.
  synth::ApplyEnvelope(s, 1000, {.attack = 0.1, .decay = 0.1, .sustain = 0.5f, .release = 0.2});
  const struct {
    int at;
    float level;
  } points[] = {{0, 0.0f},   {50, 0.5f},  {100, 1.0f},    {150, 0.75f},
                {200, 0.5f}, {700, 0.5f}, {900, 0.2475f}, {999, 0.0f}};
  for (const auto& p : points) EXPECT_NEAR(s[p.at], p.level, 1e-6) << p.at;
  for (int i = 801; i < 1000; ++i) ASSERT_LT(s[i], s[i - 1]) << i;

  // Shorter than its envelope: the release still lands on zero.
  std::vector<float> blip(30, 1.0f);
  // 30 samples are fewer than the 200 the release alone asks for.
  synth::ApplyEnvelope(blip, 1000, {.attack = 0.1, .decay = 0.1, .sustain = 0.5f, .release = 0.2});
  EXPECT_EQ(blip.back(), 0.0f);

  // Zero-length stages must not divide by zero or mute the first sample: it comes out at the full
  // 0.25.
  auto tone = synth::Tone("beep", synth::Wave::Square, 250.0f, 0.5,
                          {.attack = 0, .decay = 0, .sustain = 1, .release = 0}, 0.25f, 1000);
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->channels(), 1);
  EXPECT_EQ(tone->samples(), 500);
  EXPECT_FLOAT_EQ(tone->data()[0], 0.25f);
  EXPECT_FLOAT_EQ(tone->data()[2], -0.25f);
}

// Little-endian read; the caller must ensure that at + 3 is inside the buffer. The top byte is
// widened to unsigned first, since shifting it by 24 as an int could reach the sign bit.
uint32_t Read32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavTest, WritesA16BitPcmHeaderAndClampedSamples) {
  // The process id keeps test processes running at the same time from writing one another's file.
  const std::string path = ::testing::TempDir() + "zr_wav_" + std::to_string(getpid()) + ".wav";
  ASSERT_TRUE(WriteWav(path, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -2.0f}, 22050, 2));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // Six values of 2 bytes follow a 44-byte header. Fixed here first, so that the reads below stay
  // in bounds.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes, the tag and the size itself: 56 − 8 = 48.
  EXPECT_EQ(Read32(b, 4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Read32(b, 16), 16u);
  EXPECT_EQ(Read16(b, 20), 1u);              // PCM
  EXPECT_EQ(Read16(b, 22), 2u);              // channels
  EXPECT_EQ(Read32(b, 24), 22050u);          // rate
  EXPECT_EQ(Read32(b, 28), 22050u * 2 * 2);  // bytes a second
  EXPECT_EQ(Read16(b, 32), 4u);              // bytes a frame
  EXPECT_EQ(Read16(b, 34), 16u);             // bits
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(Read32(b, 40), 12u);
  // Scaling by 32767 keeps both signs symmetric, so -1 gives -32767 and not -32768. 0.5 gives
  // 16383.5, rounded to 16384, and ±2 clamps to the ends.
  const int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int16_t>(Read16(b, 44 + 2 * i)), expected[i]) << i;
}

TEST(WavTest, RefusesBadFormatsAndUnwritablePaths) {
  Log::SetSink([](LogLevel, std::string_view) {});
  const std::string dir = ::testing::TempDir();
  // Three values cannot be split into stereo frames; unlike FromSamples, the writer refuses
  // instead of dropping one.
  EXPECT_FALSE(WriteWav(dir + "zr_bad.wav", {0.1f, 0.2f, 0.3f}, 44100, 2));
  EXPECT_FALSE(WriteWav(dir + "zr_bad.wav", {0.1f}, 0, 1));
  EXPECT_FALSE(WriteWav(dir + "no/such/folder/x.wav", {0.1f}, 44100, 1));
  Log::SetSink({});
  // A refused format must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(dir + "zr_bad.wav"));
}

}  // namespace
}  // namespace zr::test

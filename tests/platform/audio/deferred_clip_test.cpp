// Clips made on first need, and the disk cache that keeps them between runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/clip_cache.h"
#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

// A fresh directory of this test's own: ctest runs tests side by side.
fs::path TempDir() { return TestTempDir("zr_clip_"); }

// A deferred clip of `frames` made from `values`, counting how often it is made.
AudioClipPtr Counted(std::atomic<int>& made, int frames, std::vector<float> values, int rate = 1000) {
  // The maker holds `made` by reference, so the counter must outlive the clip, but it owns its
  // copy of `values`. The frame count is passed separately, which lets a test announce a length
  // the values don't match.
  return AudioClip::Deferred("counted", rate, 1, frames, [&made, values] {
    ++made;
    return values;
  });
}

TEST(DeferredClipTest, KnowsItsLengthAndIsMadeOnceOnFirstNeed) {
  std::atomic<int> made{0};
  auto clip = Counted(made, 4, {0.5f, 2.0f, -3.0f, 0.25f});
  // Length and frame count come from the declared 4 frames at 1000 Hz, so asking for them must not
  // run the maker.
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_DOUBLE_EQ(clip->length(), 0.004);
  EXPECT_FALSE(clip->ready());
  // readySamples() reports null instead of making the clip, which lets a caller that must not wait
  // test for it.
  EXPECT_EQ(clip->readySamples(), nullptr);
  EXPECT_EQ(made, 0);

  // Many threads asking at once: one makes, the rest wait for it.
  std::vector<std::thread> askers;
  for (int i = 0; i < 6; ++i) askers.emplace_back([&] { clip->Prepare(); });
  for (auto& t : askers) t.join();
  EXPECT_EQ(made, 1);
  // Made samples go through the same clamping as FromSamples: 2.0 becomes 1.0 and -3.0 becomes
  // -1.0.
  EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.25f}));
  // Once made, both accessors point at one buffer, and reading through either does not run the
  // maker again.
  EXPECT_EQ(clip->readySamples(), clip->data().data());
  EXPECT_EQ(made, 1);
}

TEST(DeferredClipTest, AWrongCountIsFittedToTheLengthAndBadFormatsAreRefused) {
  Log::SetSink([](LogLevel, std::string_view) {});
  std::atomic<int> made{0};
  // The declared length wins over what the maker returns: two values for 4 frames are padded with
  // zeros, and three values for 2 frames lose the last.
  EXPECT_EQ(Counted(made, 4, {0.1f, 0.2f})->data(), (std::vector<float>{0.1f, 0.2f, 0.0f, 0.0f}));
  EXPECT_EQ(Counted(made, 2, {0.1f, 0.2f, 0.3f})->data(), (std::vector<float>{0.1f, 0.2f}));
  auto maker = [] { return std::vector<float>{}; };
  EXPECT_EQ(AudioClip::Deferred("bad", 0, 1, 10, maker), nullptr);
  EXPECT_EQ(AudioClip::Deferred("bad", 1000, 3, 10, maker), nullptr);
  EXPECT_EQ(AudioClip::Deferred("bad", 1000, 1, -1, maker), nullptr);
  // A missing maker is refused at creation, not on first need.
  EXPECT_EQ(AudioClip::Deferred("bad", 1000, 1, 10, nullptr), nullptr);
  Log::SetSink({});
}

using DeferredPlayTest = AudioFixture;

// Nothing listening: the clip plays its whole length and ends on time without being made.
TEST_F(DeferredPlayTest, UnheardClipsPlayOnTimeAndStayUnmade) {
  std::atomic<int> made{0};
  // 500 frames at 1000 Hz last 0.5 s, or 30 steps of 1/60 s. After 20 steps both clips are still
  // running; after 40 they are past their end.
  AudioSource& s = AddSource(Counted(made, 500, std::vector<float>(500, 0.5f)));
  AudioSource& known = AddSource(ConstantClip(0.5f, 0.5));
  s.Play();
  known.Play();
  engine.RunFrames(20);
  EXPECT_TRUE(s.isPlaying());
  // The ready-made clip of the same length is the reference: the deferred one must keep exactly
  // the same time, to the last bit.
  EXPECT_DOUBLE_EQ(s.time(), known.time());
  engine.RunFrames(20);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(known.isPlaying());
  EXPECT_EQ(made, 0);
}

// The first device block may find a clip unmade and be silent for it; the game thread then makes
// every clip it publishes, so the next block sounds.
TEST_F(DeferredPlayTest, OnceADeviceMixesTheGameThreadMakesWhatItPublishes) {
  std::atomic<int> made{0};
  AudioSource& s = AddSource(Counted(made, 1000, std::vector<float>(1000, 0.5f)), [](AudioSource& a) { a.loop = true; });
  s.Play();
  engine.Step();
  // MixNow fills its buffer with -9, so a 0 here means Mix wrote silence and did not merely skip
  // the block. It also must not run the maker itself, as the next check shows.
  EXPECT_EQ(MixNow(32)[0], 0.0f);
  EXPECT_EQ(made, 0);
  engine.Step();
  // That first Mix showed that something is listening, so this Step makes the clip before the
  // second block is mixed.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(MixNow(32)[0], 0.5f);
}

TEST_F(DeferredPlayTest, CaptureMakesTheClipsItRecords) {
  std::atomic<int> made{0};
  AudioSource& s = AddSource(Counted(made, 1000, std::vector<float>(1000, 0.25f)));
  // Capture counts as a listener without any Mix call. It is enabled before Play so that the very
  // first recorded frame already has samples.
  audio().EnableCapture(1000);
  s.Play();
  engine.RunFrames(6);
  EXPECT_EQ(made, 1);
  // 6 steps of 1/60 s at 1000 Hz are 100 stereo frames, so index 199 is the right side of the last
  // one.
  ASSERT_EQ(audio().capture().size(), 2u * 100);
  EXPECT_EQ(audio().capture()[0], 0.25f);
  EXPECT_EQ(audio().capture()[199], 0.25f);
}

TEST(ClipCacheTest, DefaultDirectoryFollowsXdgThenHome) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // The value is copied because setenv may invalidate the pointer getenv returned.
  const std::string savedXdg = xdg ? xdg : "";
  setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(ClipCache::DefaultDirectory(), "/tmp/xdg/zarvek/sounds");
  // An empty variable counts as unset and falls through to the home directory.
  setenv("XDG_CACHE_HOME", "", 1);
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(ClipCache::DefaultDirectory(), std::string(home) + "/.cache/zarvek/sounds");
  }
  // The environment is shared by the whole process, so it is put back as found; unset and empty
  // are kept apart.
  if (xdg) {
    setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}

TEST(ClipCacheTest, StoresAndLoadsExactlyAndRejectsDamagedFiles) {
  const fs::path dir = TempDir();
  const ClipCache cache(dir.string());
  // 3.5 and 1e-30 show that the cache stores floats bit for bit, without the clamping a clip
  // applies.
  const std::vector<float> samples = {0.0f, -1.0f, 0.125f, 3.5f, 1e-30f};
  EXPECT_FALSE(cache.Load(7, samples.size()));
  ASSERT_TRUE(cache.Store(7, samples));
  EXPECT_EQ(cache.Load(7, samples.size()), samples);
  EXPECT_FALSE(cache.Load(7, samples.size() + 1));  // another length is another clip
  EXPECT_FALSE(cache.Load(8, samples.size()));

  const std::string path = cache.PathFor(7);
  // Taken from an intact file, so the cases that hit the last byte follow the format if its size
  // changes.
  const auto size = fs::file_size(path);
  const struct {
    const char* what;
    long truncateTo;  // -1: keep the size
    long flipAt;           // -1: no byte changed
    bool appendByte;
  } damage[] = {
      {"empty", 0, -1, false},     {"header only", 24, -1, false}, {"last byte gone", static_cast<long>(size) - 1, -1, false},
      {"bad magic", -1, 0, false}, {"bad version", -1, 4, false},  {"flipped sample", -1, 30, false},
      {"bad hash", -1, static_cast<long>(size) - 1, false},        {"trailing byte", -1, -1, true},
  };
  for (const auto& d : damage) {
    SCOPED_TRACE(d.what);
    // Storing again replaces the file damaged in the previous round, so each case is tested with
    // its own damage alone. Byte 30, for instance, lies past the 24-byte header, inside the second
    // sample.
    ASSERT_TRUE(cache.Store(7, samples));
    if (d.truncateTo >= 0) fs::resize_file(path, static_cast<uintmax_t>(d.truncateTo));
    if (d.flipAt >= 0) {
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      f.seekg(d.flipAt);
      char c = 0;
      f.get(c);
      // A file stream needs a reposition between a read and a write, and the read has moved on by
      // one byte.
      f.seekp(d.flipAt);
      // XOR with a non-zero value changes the byte whatever it held.
      f.put(static_cast<char>(c ^ 0x5a));
    }
    if (d.appendByte) std::ofstream(path, std::ios::app | std::ios::binary).put('x');
    EXPECT_FALSE(cache.Load(7, samples.size()));
  }
  fs::remove_all(dir);
}

TEST(ClipCacheTest, AnUnwritableDirectoryMeansNoCacheAndOneLogLine) {
  const fs::path dir = TempDir();
  fs::create_directories(dir);
  // A regular file stands where a parent directory is needed, so creating "sounds" below it must
  // fail, even for a user who may write anywhere.
  std::ofstream(dir / "file") << "not a directory";
  int warnings = 0;
  // Only warnings are counted: the comparison adds 1 or 0.
  Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  for (const fs::path& place : {dir / "file" / "sounds", fs::path()}) {
    const ClipCache cache(place.string());
    EXPECT_FALSE(cache.Store(1, {0.5f}));
    EXPECT_FALSE(cache.Store(2, {0.5f}));
    EXPECT_FALSE(cache.Load(1, 1));
  }
  Log::SetSink({});
  // Four failed stores and two failed loads over both places give one line in total, not one per
  // call or per cache.
  EXPECT_EQ(warnings, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zr::test

// The game's sounds: made once, the same from the cache as from synthesis, and never made in a
// run nothing hears.
#include "assets/sounds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/autoplay.h"
#include "content/game_content.h"
#include "menus/loading.h"
#include "menus/race_launch.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

fs::path TempDir() { return TestTempDir("zr_sounds_"); }

std::vector<std::vector<float>> Samples(const std::vector<AudioClipPtr>& clips) {
  std::vector<std::vector<float>> out;
  for (const AudioClipPtr& c : clips) out.push_back(c->data());
  return out;
}

TEST(SoundsTest, TheCacheGivesTheSynthesisedSamplesAndASecondStartMakesNothing) {
  const fs::path dir = TempDir();
  // A recipe whose samples disagree with the length it promised would be logged as fitted.
  int problems = 0;
  Log::SetSink([&](LogLevel level, std::string_view) { problems += level >= LogLevel::Warning; });
  const auto plain = Samples(sounds::MakeAll(""));
  Log::SetSink({});
  EXPECT_EQ(problems, 0);
  const int count = static_cast<int>(plain.size());

  int before = sounds::SynthesisCount();
  const auto cold = sounds::MakeAll(dir.string());
  for (size_t i = 0; i < cold.size(); ++i) {
    // Lengths are known before anything is made.
    EXPECT_EQ(cold[i]->samples(), static_cast<int>(plain[i].size())) << cold[i]->name();
    EXPECT_FALSE(cold[i]->ready());
  }
  EXPECT_EQ(Samples(cold), plain);
  EXPECT_EQ(sounds::SynthesisCount() - before, count);

  before = sounds::SynthesisCount();
  EXPECT_EQ(Samples(sounds::MakeAll(dir.string())), plain);
  EXPECT_EQ(sounds::SynthesisCount(), before);

  // A damaged file is made again and rewritten; the others still come from the cache.
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
  ASSERT_EQ(files.size(), plain.size());
  fs::resize_file(files[0], fs::file_size(files[0]) / 2);
  std::ofstream(files[1], std::ios::trunc) << "junk";
  before = sounds::SynthesisCount();
  EXPECT_EQ(Samples(sounds::MakeAll(dir.string())), plain);
  EXPECT_EQ(sounds::SynthesisCount() - before, 2);
  before = sounds::SynthesisCount();
  EXPECT_EQ(Samples(sounds::MakeAll(dir.string())), plain);
  EXPECT_EQ(sounds::SynthesisCount(), before);
  fs::remove_all(dir);
}

TEST(SoundsTest, SharedSoundsAreTheSameClipEachTimeAndPrepareOnWorkers) {
  EXPECT_EQ(sounds::Crowd(), sounds::Crowd());
  sounds::PrepareInBackground("");
  sounds::WaitPrepared();
  for (const AudioClipPtr& c : {sounds::Music(), sounds::Crowd(), sounds::Click(), sounds::EngineLoop()})
    EXPECT_TRUE(c->ready()) << c->name();
}

// A headless race without a recording: every source plays as before, and nothing is synthesised.
TEST(SoundsTest, AHeadlessRaceNobodyHearsSynthesisesNothing) {
  Harness h(7);
  Loading::Reset();
  h.prefs().SetInt("isTutorial", 1);
  const int before = sounds::SynthesisCount();
  RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", true);
  ASSERT_TRUE(launch.ok) << launch.error;
  GameObject& o = h.engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) {
    g.AddComponent<Autoplay>().style = DriveStyle::Perfect;
  });
  Autoplay* driver = o.GetComponent<Autoplay>();
  h.Load(launch.scene);
  h.RunFrames(2);
  bool crowdPlays = false;
  h.engine().ForEachObject([&](GameObject& g) {
    if (const AudioSource* s = g.GetComponent<AudioSource>()) crowdPlays |= s->clip == sounds::Crowd() && s->isPlaying();
  });
  EXPECT_TRUE(crowdPlays);
  ASSERT_TRUE(h.RunUntil([&] { return driver->finished(); }, 240, "the return to the menu scene"));
  EXPECT_TRUE(driver->report().won);
  EXPECT_EQ(sounds::SynthesisCount(), before);
}

}  // namespace
}  // namespace zr::test

/*
 * Exercises a disk cache that keeps picture sets in files chosen by a numeric key, from round trip
 * and damage to eviction and directory choice. One fixed sample set feeds the tests: it is stored,
 * loaded back and compared field by field, or its file is altered on disk and the load must then
 * fail. The tests that write files work in a temporary directory and remove it at the end. The log
 * sink and the environment belong to the whole process, so tests that change them put them back.
 */
#include "assets/picture_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

fs::path TempDir() { return TestTempDir("zr_pictures_"); }

// Fills the image with bytes that step by 7 and wrap at 256: seed 1 gives 1, 8, 15 and so on, and
// index 37 gives 260, stored as 4. As 7 shares no factor with 256, a value returns only after 256
// bytes, so shifted or reordered data shows up in a comparison.
Image Picture(int w, int h, uint8_t seed) {
  Image img(w, h);
  for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<uint8_t>(seed + i * 7);
  return img;
}

// A little of each kind, with every setting and border field away from its default somewhere.
Pictures Sample() {
  Pictures p;
  p.textures.push_back({"env_side", Picture(4, 2, 1), {TextureWrap::Repeat, true, true}});
  p.textures.push_back({"flame", Picture(3, 5, 2), {TextureWrap::Clamp, false, false}});
  std::array<Image, 6> faces;
  // Each face gets its own seed, 10 to 15, so faces that came back in the wrong order would not
  // compare equal.
  for (int f = 0; f < 6; ++f) faces[static_cast<size_t>(f)] = Picture(2, 2, static_cast<uint8_t>(10 + f));
  p.cubemaps.emplace_back("sky_night", std::move(faces));
  p.sprites.push_back({"dial", Picture(5, 5, 3), {1.0f, 2.5f, 0.0f, 4.0f}});
  p.sprites.push_back({"car_0", Picture(1, 1, 4), {}});
  return p;
}

// The size assertions guard the indexing below them. A failed one returns from this helper only,
// and the calling test carries on.
void ExpectSame(const Pictures& a, const Pictures& b) {
  ASSERT_EQ(a.textures.size(), b.textures.size());
  for (size_t i = 0; i < a.textures.size(); ++i) {
    EXPECT_EQ(a.textures[i].name, b.textures[i].name);
    EXPECT_EQ(a.textures[i].settings.wrap, b.textures[i].settings.wrap);
    EXPECT_EQ(a.textures[i].settings.mipmaps, b.textures[i].settings.mipmaps);
    EXPECT_EQ(a.textures[i].settings.smooth, b.textures[i].settings.smooth);
    EXPECT_EQ(a.textures[i].image.width, b.textures[i].image.width);
    EXPECT_EQ(a.textures[i].image.pixels, b.textures[i].image.pixels);
  }
  ASSERT_EQ(a.cubemaps.size(), b.cubemaps.size());
  for (size_t i = 0; i < a.cubemaps.size(); ++i) {
    EXPECT_EQ(a.cubemaps[i].first, b.cubemaps[i].first);
    for (size_t f = 0; f < 6; ++f) EXPECT_EQ(a.cubemaps[i].second[f].pixels, b.cubemaps[i].second[f].pixels);
  }
  ASSERT_EQ(a.sprites.size(), b.sprites.size());
  for (size_t i = 0; i < a.sprites.size(); ++i) {
    EXPECT_EQ(a.sprites[i].name, b.sprites[i].name);
    EXPECT_EQ(a.sprites[i].border.left, b.sprites[i].border.left);
    EXPECT_EQ(a.sprites[i].border.bottom, b.sprites[i].border.bottom);
    EXPECT_EQ(a.sprites[i].border.right, b.sprites[i].border.right);
    EXPECT_EQ(a.sprites[i].border.top, b.sprites[i].border.top);
    EXPECT_EQ(a.sprites[i].image.height, b.sprites[i].image.height);
    EXPECT_EQ(a.sprites[i].image.pixels, b.sprites[i].image.pixels);
  }
}

TEST(PictureCache, StoresAndLoadsExactlyAndRejectsDamagedFiles) {
  const fs::path dir = TempDir();
  const PictureCache cache(dir.string());
  // Nothing is stored yet, so a missing file has to come back as an empty result.
  EXPECT_FALSE(cache.Load(7));
  ASSERT_TRUE(cache.Store(7, Sample()));
  const std::optional<Pictures> back = cache.Load(7);
  ASSERT_TRUE(back);
  ExpectSame(*back, Sample());
  EXPECT_FALSE(cache.Load(8));

  const std::string path = cache.PathFor(7);
  // Measured on the intact file, because the table places its cuts and flips relative to the end.
  const long size = static_cast<long>(fs::file_size(path));
  const struct {
    const char* what;
    long truncateTo;  // -1: keep the size
    long flipAt;      // -1: no byte changed
    bool appendByte;
  } damage[] = {
      {"empty", 0, -1, false},          {"header only", 16, -1, false}, {"last byte gone", size - 1, -1, false},
      {"bad magic", -1, 0, false},      {"bad version", -1, 4, false},  {"other key inside", -1, 8, false},
      {"a texture's size", -1, 49, false}, {"a pixel", -1, size / 2, false}, {"bad check", -1, size - 1, false},
      {"trailing byte", -1, -1, true},
  };
  for (const auto& d : damage) {
    SCOPED_TRACE(d.what);
    // Stores afresh every round so that damage never adds up; this also requires a store to
    // succeed over the file the previous round spoiled.
    ASSERT_TRUE(cache.Store(7, Sample()));
    if (d.truncateTo >= 0) fs::resize_file(path, static_cast<uintmax_t>(d.truncateTo));
    if (d.flipAt >= 0) {
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      f.seekg(d.flipAt);
      char c = 0;
      f.get(c);
      // Reading the byte moved the position on by one, and a file stream needs a seek between
      // reading and writing, so this returns to the same byte.
      f.seekp(d.flipAt);
      // XOR with a nonzero value is sure to change the byte, whatever it held: 0x00 becomes 0x5a.
      f.put(static_cast<char>(c ^ 0x5a));
    }
    // The temporary stream closes at the end of the statement, so the extra byte is on disk before
    // the load.
    if (d.appendByte) std::ofstream(path, std::ios::app | std::ios::binary).put('x');
    EXPECT_FALSE(cache.Load(7));
  }
  fs::remove_all(dir);
}

TEST(PictureCache, KeepsTheNewestOtherSetBesideTheOneStored) {
  const fs::path dir = TempDir();
  const PictureCache cache(dir.string());
  for (uint64_t key : {1, 2, 3}) {
    ASSERT_TRUE(cache.Store(key, Sample()));
    // Modification times a clear step apart, whatever the file system's resolution.
    fs::last_write_time(cache.PathFor(key), fs::file_time_type::clock::now() - std::chrono::hours(4 - key));
  }
  // Storing 3 found sets 1 and 2 beside it; 2 was the newer, so 1 was dropped.
  EXPECT_FALSE(fs::exists(cache.PathFor(1)));
  EXPECT_TRUE(cache.Load(2));
  EXPECT_TRUE(cache.Load(3));
  // Written last, this is newer than set 3, yet it must neither count as the newest other set nor
  // be deleted.
  std::ofstream(dir / "notes.txt") << "not ours";
  ASSERT_TRUE(cache.Store(2, Sample()));
  EXPECT_TRUE(cache.Load(3)) << "the newest other set";
  EXPECT_TRUE(fs::exists(dir / "notes.txt")) << "only picture files go";
  fs::remove_all(dir);
}

TEST(PictureCache, AnUnwritableDirectoryMeansNoCacheAndOneLogLine) {
  const fs::path dir = TempDir();
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "not a directory";
  int warnings = 0;
  Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  // The first place lies beneath a regular file, so no directory can be created there.
  for (const fs::path& place : {dir / "file" / "pictures", fs::path()}) {
    const PictureCache cache(place.string());
    EXPECT_FALSE(cache.Store(1, Sample()));
    EXPECT_FALSE(cache.Store(2, Sample()));
    EXPECT_FALSE(cache.Load(1));
  }
  // The sink holds a reference to the local counter, so it must be removed before the test
  // returns.
  Log::SetSink({});
  // Four failed stores over two cache objects add up to one warning.
  EXPECT_EQ(warnings, 1);
  fs::remove_all(dir);
}

TEST(PictureCache, KnowsTheProgramsBuildAndTheFolder) {
  const std::string& id = PictureCache::ProgramBuildId();
  EXPECT_GE(id.size(), 16u) << "the build links with a build id";
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);

  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer only
  // tells whether the variable was set.
  const std::string saved = xdg ? xdg : "";
  setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(PictureCache::DefaultDirectory(), "/tmp/xdg/zarvek/pictures");
  setenv("XDG_CACHE_HOME", "", 1);
  if (const char* home = std::getenv("HOME"); home && *home) {
    EXPECT_EQ(PictureCache::DefaultDirectory(), std::string(home) + "/.cache/zarvek/pictures");
  }
  if (xdg) {
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}

}  // namespace
}  // namespace zr::test

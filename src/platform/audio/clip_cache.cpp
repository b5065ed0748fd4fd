/*
 * Saves arrays of float samples as binary files, one per 64-bit key, and reads them back. Store
 * fills in a header, then writes it, the samples and their hash through ReplaceFile. Load walks
 * the same layout in the same order and gives up at the first thing that doesn't match, so the two
 * must change together, along with kFormatVersion. An empty directory string turns both into
 * no-ops that report failure.
 */
#include "platform/audio/clip_cache.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/cache_file.h"
#include "platform/core/log.h"

namespace zr {
namespace {

constexpr char kMagic[4] = {'Z', 'R', 'S', 'N'};

// magic, format version, key, sample count; then the samples and a hash of them.
struct Header {
  char magic[4];
  uint32_t version;
  uint64_t key;
  uint64_t count;
};
// The struct goes to disk as raw bytes; 4 + 4 + 8 + 8 = 24 proves there is no padding to carry
// stray values.
static_assert(sizeof(Header) == 24);

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// FNV-1a a sample at a time rather than a byte: a quarter of the steps for a check as good here.
uint64_t SamplesHash(const std::vector<float>& samples) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (float s : samples) {
    uint32_t bits;
    // Hashes the bit pattern, not the value: 0.0 and -0.0 differ, and a NaN still matches itself.
    std::memcpy(&bits, &s, sizeof bits);
    h ^= bits;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace

std::string ClipCache::DefaultDirectory() { return CacheDirectory("sounds"); }

uint64_t ClipCache::Hash(std::string_view bytes, uint64_t seed) { return Fnv1a64(bytes, seed); }

std::string ClipCache::PathFor(uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(key));
  return dir_ + "/" + name;
}

std::optional<std::vector<float>> ClipCache::Load(uint64_t key, size_t count) const {
  if (dir_.empty()) return std::nullopt;
  File f(std::fopen(PathFor(key).c_str(), "rb"));
  if (!f) return std::nullopt;
  Header h{};
  if (std::fread(&h, sizeof h, 1, f.get()) != 1) return std::nullopt;
  // The key is compared as well as the name, so a file copied to another key's path is refused.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kFormatVersion || h.key != key ||
      h.count != count)
    return std::nullopt;
  std::vector<float> samples(count);
  uint64_t stored = 0;
  if (std::fread(samples.data(), sizeof(float), count, f.get()) != count) return std::nullopt;
  // One more byte after the hash also makes the file a miss, so only an exact length passes.
  if (std::fread(&stored, sizeof stored, 1, f.get()) != 1 || std::fgetc(f.get()) != EOF) return std::nullopt;
  if (stored != SamplesHash(samples)) return std::nullopt;
  return samples;
}

bool ClipCache::Store(uint64_t key, const std::vector<float>& samples) const {
  if (dir_.empty()) return false;
  std::string why;
  const bool ok = ReplaceFile(PathFor(key), [&](std::FILE* f) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.key = key;
    h.count = samples.size();
    const uint64_t sum = SamplesHash(samples);
    return std::fwrite(&h, sizeof h, 1, f) == 1 &&
           std::fwrite(samples.data(), sizeof(float), samples.size(), f) == samples.size() &&
           std::fwrite(&sum, sizeof sum, 1, f) == 1;
  }, &why);
  if (!ok) WarnOnce(why);
  return ok;
}

void ClipCache::WarnOnce(const std::string& what) const {
  // exchange sets the flag and returns its old value in one step, so when several threads fail
  // together just one of them logs.
  if (warned_.exchange(true)) return;
  Log::Warn("sound cache ", dir_, " cannot be written (", what, "); sounds are made afresh each start");
}

}  // namespace zr

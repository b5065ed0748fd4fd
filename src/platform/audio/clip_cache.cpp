#include "platform/audio/clip_cache.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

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
    std::memcpy(&bits, &s, sizeof bits);
    h ^= bits;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace

std::string ClipCache::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/zarvek/sounds";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.cache/zarvek/sounds";
  return {};
}

uint64_t ClipCache::Hash(std::string_view bytes, uint64_t seed) {
  uint64_t h = seed;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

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
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kFormatVersion || h.key != key ||
      h.count != count)
    return std::nullopt;
  std::vector<float> samples(count);
  uint64_t stored = 0;
  if (std::fread(samples.data(), sizeof(float), count, f.get()) != count) return std::nullopt;
  if (std::fread(&stored, sizeof stored, 1, f.get()) != 1 || std::fgetc(f.get()) != EOF) return std::nullopt;
  if (stored != SamplesHash(samples)) return std::nullopt;
  return samples;
}

bool ClipCache::Store(uint64_t key, const std::vector<float>& samples) const {
  if (dir_.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) {
    WarnOnce(ec.message());
    return false;
  }
  static std::atomic<unsigned> serial{0};
  const std::string path = PathFor(key);
  const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  bool ok = false;
  std::string why;
  {
    File f(std::fopen(temp.c_str(), "wb"));
    if (f) {
      Header h{};
      std::memcpy(h.magic, kMagic, sizeof kMagic);
      h.version = kFormatVersion;
      h.key = key;
      h.count = samples.size();
      const uint64_t sum = SamplesHash(samples);
      ok = std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
           std::fwrite(samples.data(), sizeof(float), samples.size(), f.get()) == samples.size() &&
           std::fwrite(&sum, sizeof sum, 1, f.get()) == 1;
      ok = std::fclose(f.release()) == 0 && ok;
    }
    if (!ok) why = std::strerror(errno);
  }
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    if (ec) why = ec.message();
    std::filesystem::remove(temp, ec);
    WarnOnce(why);
    return false;
  }
  return true;
}

void ClipCache::WarnOnce(const std::string& what) const {
  if (warned_.exchange(true)) return;
  Log::Warn("sound cache ", dir_, " cannot be written (", what, "); sounds are made afresh each start");
}

}  // namespace zr

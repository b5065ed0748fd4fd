// Samples of made sounds kept on disk between runs, one file a clip named by a hash of its recipe,
// so a second start reads what the first one synthesised. A missing, short, corrupt or unreadable
// file is a miss (the caller makes the clip and stores it again); a directory that cannot be
// written only means no cache, said once in the log.
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

class ClipCache {
 public:
  // Goes up whenever the file layout or the synthesis shared by every clip changes.
  static constexpr uint32_t kFormatVersion = 1;

  // $XDG_CACHE_HOME/zarvek/sounds, else $HOME/.cache/zarvek/sounds; empty when neither is set.
  static std::string DefaultDirectory();
  // 64-bit FNV-1a, the same on every run and machine.
  static uint64_t Hash(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

  explicit ClipCache(std::string directory) : dir_(std::move(directory)) {}

  const std::string& directory() const { return dir_; }
  std::string PathFor(uint64_t key) const;
  // Exactly `count` samples stored under `key`, or nothing.
  std::optional<std::vector<float>> Load(uint64_t key, size_t count) const;
  // Written beside and renamed into place, so a reader never sees half a file and processes
  // storing the same clip at once do not clash. False when it cannot.
  bool Store(uint64_t key, const std::vector<float>& samples) const;

 private:
  void WarnOnce(const std::string& what) const;

  std::string dir_;
  mutable std::atomic<bool> warned_{false};
};

}  // namespace zr

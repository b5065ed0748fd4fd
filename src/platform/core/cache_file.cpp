/*
 * Names, places and writes cache files. A new file is written in full under a temporary name
 * beside the target and only then renamed over it, so a failed write leaves the old file as it
 * was.
 */
#include "platform/core/cache_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zr {

uint64_t Fnv1a64(std::string_view bytes, uint64_t seed) {
  uint64_t h = seed;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string CacheDirectory(std::string_view what) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/zarvek/" + std::string(what);
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.cache/zarvek/" + std::string(what);
  return {};
}

bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    *why = ec.message();
    return false;
  }
  static std::atomic<unsigned> serial{0};
  // The pid separates processes and the serial separates calls within one, so two writers do not
  // share a temporary.
  const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  bool ok = false;
  errno = 0;
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = write(f);
    // Closing flushes buffered data, so a full disk may show only here; fclose stands first so
    // that it runs even when write failed.
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok) *why = errno ? std::strerror(errno) : "could not be written";
  if (ok) fs::rename(temp, path, ec);
  if (ok && ec) {
    *why = ec.message();
    ok = false;
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}

}  // namespace zr

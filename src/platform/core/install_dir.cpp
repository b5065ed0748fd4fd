/*
 * Finds the shared data folder relative to the running executable, giving an empty string when a
 * step fails.
 */
#include "platform/core/install_dir.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace zr {

const std::string& ProgramDir() {
  static const std::string dir = [] {
    char path[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    return std::filesystem::path(std::string(path, static_cast<size_t>(n))).parent_path().string();
  }();
  return dir;
}

std::string ShareDirBeside(const std::string& programDir) {
  if (programDir.empty()) return {};
  const std::filesystem::path share = (std::filesystem::path(programDir) / ZR_SHARE_FROM_BIN).lexically_normal();
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, so a missing
  // folder gives an empty result.
  if (!std::filesystem::is_directory(share, ec)) return {};
  std::string s = share.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

const std::string& InstalledShareDir() {
  static const std::string dir = ShareDirBeside(ProgramDir());
  return dir;
}

}  // namespace zr

// What the on-disk caches (sounds, pictures) share: where they live and how a file is replaced so
// that a reader, or another process storing the same file, never sees half of it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace zr {

// 64-bit FNV-1a, the same on every run and machine: cache files are named by it.
uint64_t Fnv1a64(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

// $XDG_CACHE_HOME/zarvek/<what>, else $HOME/.cache/zarvek/<what>; empty when neither is set.
std::string CacheDirectory(std::string_view what);

// Makes the folder, has `write` fill a temporary file beside `path` and renames it into place.
// False, with the reason in `why` and no temporary left, when any step fails (or `write` does).
bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* why);

}  // namespace zr

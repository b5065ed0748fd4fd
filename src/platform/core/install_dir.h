// Where an installed copy keeps what it ships beside its program: <prefix>/share/zarvek when the
// running program is <prefix>/bin/zarvek, so the copy runs from any working directory.
#pragma once
#include <string>

namespace zr {

// The running program's folder (from /proc/self/exe), or empty when it cannot be read.
const std::string& ProgramDir();

// That folder, or empty when the program does not run from an installed tree (a build tree, a test).
// Looked up once; the program does not move while it runs.
const std::string& InstalledShareDir();

// The same rule for a program in `programDir`: the folder when it exists, else empty.
std::string ShareDirBeside(const std::string& programDir);

}  // namespace zr

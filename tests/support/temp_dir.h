// A scratch folder for the running test, named after it (and the process, for parallel runs),
// empty: removed first if an earlier run left it.
#pragma once
#include <filesystem>
#include <string>

namespace zr::test {

std::filesystem::path TestTempDir(const std::string& prefix);

}  // namespace zr::test

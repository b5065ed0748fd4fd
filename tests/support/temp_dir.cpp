/*
 * Builds a path under the system's temporary directory and deletes whatever is there; the folder
 * itself is left for the caller to create.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace zr::test {

std::filesystem::path TestTempDir(const std::string& prefix) {
  // Null outside a running test, so call this only from within one.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (prefix + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace zr::test

// An installed program finds share/zarvek beside its own folder; anything else is not an install.
#include "platform/core/install_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zr::test {
namespace {

namespace fs = std::filesystem;

TEST(InstalledShareDir, IsTheShareFolderBesideTheProgramsFolderOnly) {
  const fs::path root = fs::path(::testing::TempDir()) / "zr_install_dir";
  fs::remove_all(root);
  fs::create_directories(root / "installed/bin");
  fs::create_directories(root / "installed/share/zarvek/data");
  fs::create_directories(root / "build/src/app");
  fs::create_directories(root / "plain/bin");
  fs::create_directories(root / "plain/share");
  std::ofstream(root / "plain/share/zarvek") << "a file, not a folder";

  struct Case {
    std::string programDir;
    std::string expected;
  };
  const Case cases[] = {
      {(root / "installed/bin").string(), (root / "installed/share/zarvek").string()},
      {(root / "installed/bin/").string(), (root / "installed/share/zarvek").string()},
      {(root / "build/src/app").string(), ""},
      {(root / "plain/bin").string(), ""},
      {(root / "missing/bin").string(), ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareDirBeside(c.programDir), c.expected) << c.programDir;
  // The test program itself runs from the build tree.
  EXPECT_EQ(InstalledShareDir(), "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace zr::test

// The README's copy of the default bindings is the text --help prints from the binding table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/options.h"

namespace zr::test {
namespace {

TEST(ControlsText, TheReadmeShowsTheBindingTablesDefaults) {
  std::ifstream in(std::string(ZR_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in) << "README.md";
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = ControlsText();
  EXPECT_NE(readme.str().find(text), std::string::npos) << "README.md lacks, verbatim:\n" << text;
  EXPECT_NE(UsageText().find(text), std::string::npos);
}

}  // namespace
}  // namespace zr::test

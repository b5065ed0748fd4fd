// The menus' configuration: the shipped file names both pages, and a page left out or blank
// is refused naming the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cars/data_file.h"
#include "content/menu_data.h"

namespace zr::test {
namespace {

using Json = nlohmann::json;

TEST(MenuDataFile, ShipsBothPagesAndRefusesOneMissingOrBlank) {
  auto shipped = LoadMenuData(DataPath("menu.json"));
  ASSERT_TRUE(shipped.ok()) << shipped.error();
  EXPECT_EQ(shipped.value().facebookUrl.rfind("https://", 0), 0u);
  EXPECT_EQ(shipped.value().playStoreUrl.rfind("https://", 0), 0u);

  const std::string path = ::testing::TempDir() + "zr_menu_broken.json";
  std::ofstream(path) << Json{{"facebookUrl", "https://example.org"}}.dump();
  EXPECT_EQ(LoadMenuData(path).error(), path + ": playStoreUrl: missing");
  std::ofstream(path) << Json{{"facebookUrl", ""}, {"playStoreUrl", "https://example.org"}}.dump();
  EXPECT_FALSE(LoadMenuData(path).ok());
}

}  // namespace
}  // namespace zr::test

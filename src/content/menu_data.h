// The menu manager's configuration: the studio's two external pages.
#pragma once
#include <string>

#include "cars/data_file.h"

namespace zr {

struct MenuData {
  std::string facebookUrl;
  std::string playStoreUrl;
};

// Reads and checks data/menu.json (or another file of that form).
DataResult<MenuData> LoadMenuData(const std::string& path);

}  // namespace zr

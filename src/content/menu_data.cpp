/*
 * Reads the two page addresses; both are required and may not be empty, and the first problem
 * found becomes the result.
 */
#include "content/menu_data.h"

namespace zr {

DataResult<MenuData> LoadMenuData(const std::string& path) {
  DataFile file(path);
  MenuData m;
  const DataNode root = file.Root();
  m.facebookUrl = root.Field("facebookUrl").String();
  m.playStoreUrl = root.Field("playStoreUrl").String();
  if (!file.ok()) return DataResult<MenuData>::Fail(file.error());
  return DataResult<MenuData>::Ok(std::move(m));
}

}  // namespace zr

/*
 * Flattens the per-screen objects of the texts file into one map and looks texts up there by their
 * dotted key.
 */
#include "content/texts.h"

#include "platform/core/log.h"

namespace zr {

std::string Texts::Get(std::string_view key) const {
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  Log::Warn("texts: no text for '", key, "'; showing the key");
  return std::string(key);
}

DataResult<Texts> LoadTexts(const std::string& path) {
  DataFile file(path);
  Texts texts;
  const DataNode root = file.Root();
  for (const std::string& screen : root.Keys()) {
    const DataNode section = root.Field(screen);
    // String() refuses empty texts, so a blank entry fails the load instead of showing as nothing
    // on screen.
    for (const std::string& key : section.Keys()) texts.Set(screen + "." + key, section.Field(key).String());
  }
  if (!file.ok()) return DataResult<Texts>::Fail(file.error());
  return DataResult<Texts>::Ok(std::move(texts));
}

}  // namespace zr

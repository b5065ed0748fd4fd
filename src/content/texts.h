// The player-facing texts of every screen, by key, from data/texts.json. The file holds one
// object per screen of key -> text; a text's key is the screen and its own key joined by a dot:
// {"summary": {"continue": "CONTINUE"}} gives "summary.continue".
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "cars/data_file.h"

namespace zr {

class Texts {
 public:
  // The text under `key`. A missing key is logged and shows as the key itself, so the gap is
  // seen on screen and named in the log instead of leaving a blank.
  std::string Get(std::string_view key) const;
  bool Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
  void Set(std::string key, std::string text) { texts_[std::move(key)] = std::move(text); }
  std::size_t size() const { return texts_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

// Reads and checks data/texts.json (or another file of that form).
DataResult<Texts> LoadTexts(const std::string& path);

}  // namespace zr

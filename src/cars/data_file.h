// Reading the game's JSON data files: required fields with their types and ranges, and one clear
// message naming the file and the field ("data/cars.json: cars[3].GearSpeed: missing") when a
// file is not what the game needs. Nothing here throws.
#pragma once
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zr {

// The folder of the data files: $ZARVEK_DATA when set and not empty, else an installed copy's own
// (<prefix>/share/zarvek/data), else the source tree's data/.
std::string DataDir();
// A file in that folder.
std::string DataPath(std::string_view fileName);

// A loaded value, or the one message that says why it could not be loaded.
template <class T>
class DataResult {
 public:
  static DataResult Ok(T value) {
    DataResult r;
    r.value_ = std::move(value);
    return r;
  }
  static DataResult Fail(std::string message) {
    DataResult r;
    r.error_ = std::move(message);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Only when ok().
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

class DataNode;

// One data file, read and parsed, and the first problem found in it. Reads through a DataNode
// record a problem instead of stopping, so a loader reads straight through and asks at the end;
// after the first problem every read yields a neutral value and adds no further message.
class DataFile {
 public:
  explicit DataFile(std::string path);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  DataNode Root();
  // Records "<file>: <field>: <what>" unless a problem is already recorded.
  void Fail(const std::string& field, const std::string& what);

 private:
  std::string path_;
  std::unique_ptr<nlohmann::json> json_;
  std::string error_;
};

// A value inside a data file, with its field path ("cars[3].GearSpeed") for messages.
class DataNode {
 public:
  DataNode(DataFile& file, const nlohmann::json* value, std::string path);

  const std::string& path() const { return path_; }
  // False after a problem anywhere in the file: the node then reads as neutral values.
  bool valid() const { return value_ != nullptr && file_->ok(); }

  // A required member of an object.
  DataNode Field(std::string_view key) const;
  // The length of an array between min and max entries; the entries are Item(0) ... Item(n - 1).
  std::size_t Size(std::size_t min, std::size_t max = std::numeric_limits<std::size_t>::max()) const;
  DataNode Item(std::size_t index) const;
  // The member names of an object, sorted; for files whose names are their content (texts).
  std::vector<std::string> Keys() const;

  int Int(int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max()) const;
  float Float(float min = std::numeric_limits<float>::lowest(),
              float max = std::numeric_limits<float>::max()) const;
  bool Bool() const;
  // A text that may be empty only when allowEmpty is set.
  std::string String(bool allowEmpty = false) const;

  // Records a problem at this node's path.
  void Fail(const std::string& what) const;

 private:
  bool Expect(bool test, const char* expected) const;

  DataFile* file_;
  const nlohmann::json* value_;
  std::string path_;
};

// Reads a text that must be one of `names` and gives its position as an E; a text not in the
// list is a problem whose message lists the allowed ones.
int ReadNameIndex(const DataNode& node, const char* const* names, std::size_t count);
template <class E, std::size_t N>
E ReadName(const DataNode& node, const std::array<const char*, N>& names) {
  return static_cast<E>(ReadNameIndex(node, names.data(), N));
}

}  // namespace zr

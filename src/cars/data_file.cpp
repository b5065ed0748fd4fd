/*
 * Loads a JSON data file and reads typed, range-checked values from it. DataFile reads and parses
 * in its constructor, then Root hands out a DataNode from which Field and Item step down, each
 * node carrying its path for messages. The first problem is kept in error_, and from then on the
 * readers yield 0, false or empty values, so a caller can read a whole structure and check once at
 * the end. Nodes point into the DataFile and its parsed tree, so they must not outlive it.
 */
#include "cars/data_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/install_dir.h"

namespace zr {
namespace {

std::string Described(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::null: return "null";
    // Named apart from integers so that Int refusing 2.5 says "expected an integer, found a
    // fractional number".
    case nlohmann::json::value_t::number_float: return "a fractional number";
    default: return "a number";
  }
}

// bool and char go through the stream, since to_string would print 'A' as 65. Floating values do
// too: 0.5 prints as 0.5, not 0.500000.
template <class N>
std::string Text(N n) {
  // Every array item names its index in its path: a stream per item cost more than the parse.
  if constexpr (std::is_integral_v<N> && !std::is_same_v<N, bool> && !std::is_same_v<N, char>)
    return std::to_string(n);
  std::ostringstream out;
  out << n;
  return out.str();
}

// An empty bound is open: the message then names only the other one.
std::string RangeProblem(const std::string& value, const std::string& min, const std::string& max) {
  // For -1 with min 0 and an open max: "-1 is below the least allowed, 0".
  if (max.empty()) return value + " is below the least allowed, " + min;
  if (min.empty()) return value + " is above the most allowed, " + max;
  return value + " is out of range " + min + ".." + max;
}

std::string Entries(std::size_t n) { return Text(n) + (n == 1 ? " entry" : " entries"); }

// Data files are tens of kilobytes; anything near this is not one of ours.
constexpr off_t kMaxDataFileBytes = off_t{64} << 20;

std::string Reason(int error) { return std::strerror(error); }

// The whole file, or why not ("cannot open: ..." / "cannot read: ..."). System calls rather than a
// stream: a stream opens a directory and then throws from its first read, and would wait forever
// on a pipe.
std::string ReadWholeFile(const std::string& path, std::string* text) {
  // O_NONBLOCK lets the open of a pipe with no writer return at once; the S_ISREG test below then
  // refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "cannot open: " + Reason(errno);
  // Closes the descriptor on every return below. The message is built from errno before the
  // destructor runs, so close cannot change the reported error.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st{};
  if (::fstat(fd, &st) != 0) return "cannot open: " + Reason(errno);
  if (S_ISDIR(st.st_mode)) return "cannot open: " + Reason(EISDIR);
  if (!S_ISREG(st.st_mode)) return "cannot open: not a regular file";
  if (st.st_size > kMaxDataFileBytes) return "cannot open: larger than " + Text(kMaxDataFileBytes >> 20) + " MiB";
  text->clear();
  text->reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before it got any data, so nothing is lost by trying again.
      if (errno == EINTR) continue;
      return "cannot read: " + Reason(errno);
    }
    text->append(buffer, static_cast<std::size_t>(n));
    // fstat gave the size at opening; a file that grows past the limit while being read is stopped
    // here.
    if (static_cast<off_t>(text->size()) > kMaxDataFileBytes)
      return "cannot read: larger than " + Text(kMaxDataFileBytes >> 20) + " MiB";
  }
  return {};
}

}  // namespace

std::string DataDir() {
  // The environment wins over the installed directory, and the source path fixed at build time
  // comes last. An empty variable counts as unset.
  const char* env = std::getenv("ZARVEK_DATA");
  if (env != nullptr && *env != '\0') return env;
  if (const std::string& installed = InstalledShareDir(); !installed.empty()) return installed + "/data";
  return ZR_SOURCE_DIR "/data";
}

std::string DataPath(std::string_view fileName) { return DataDir() + "/" + std::string(fileName); }

DataFile::DataFile(std::string path) : path_(std::move(path)) {
  std::string text;
  if (std::string problem = ReadWholeFile(path_, &text); !problem.empty()) {
    error_ = path_ + ": " + problem;
    return;
  }
  // The parser reports a bad file by throwing; its message carries the line and column.
  try {
    json_ = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    std::string what = e.what();
    const std::size_t tag = what.find("] ");
    if (what.rfind("[json.exception", 0) == 0 && tag != std::string::npos) what.erase(0, tag + 2);
    error_ = path_ + ": not valid JSON: " + what;
  }
}

DataFile::~DataFile() = default;

DataNode DataFile::Root() { return DataNode(*this, json_.get(), ""); }

void DataFile::Fail(const std::string& field, const std::string& what) {
  if (!error_.empty()) return;
  error_ = field.empty() ? path_ + ": " + what : path_ + ": " + field + ": " + what;
}

DataNode::DataNode(DataFile& file, const nlohmann::json* value, std::string path)
    : file_(&file), value_(value), path_(std::move(path)) {}

void DataNode::Fail(const std::string& what) const { file_->Fail(path_, what); }

bool DataNode::Expect(bool test, const char* expected) const {
  if (!file_->ok()) return false;
  // Callers pass false for a null value, so absence must be sorted out before the type message,
  // which dereferences value_.
  if (value_ == nullptr) {
    Fail("missing");
    return false;
  }
  if (!test) Fail(std::string("expected ") + expected + ", found " + Described(*value_));
  return test;
}

DataNode DataNode::Field(std::string_view key) const {
  // At the root the path is the bare key, as in "cars"; below it, "cars[2]" and "price" give
  // "cars[2].price".
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  if (!Expect(value_ != nullptr && value_->is_object(), "an object")) return DataNode(*file_, nullptr, path);
  auto it = value_->find(key);
  if (it == value_->end()) {
    file_->Fail(path, "missing");
    return DataNode(*file_, nullptr, path);
  }
  return DataNode(*file_, &*it, path);
}

std::size_t DataNode::Size(std::size_t min, std::size_t max) const {
  if (!Expect(value_ != nullptr && value_->is_array(), "an array")) return 0;
  const std::size_t n = value_->size();
  if (n < min || n > max) {
    if (min == max) Fail("expected " + Entries(min) + ", found " + Text(n));
    else if (n < min) Fail("expected at least " + Entries(min) + ", found " + Text(n));
    else Fail("expected at most " + Entries(max) + ", found " + Text(n));
    // A caller's loop over the items then runs zero times.
    return 0;
  }
  return n;
}

DataNode DataNode::Item(std::size_t index) const {
  std::string path = path_ + "[" + Text(index) + "]";
  // Reports nothing itself; a node without a value is reported as missing when it is read.
  if (!valid() || !value_->is_array() || index >= value_->size()) return DataNode(*file_, nullptr, path);
  return DataNode(*file_, &(*value_)[index], path);
}

std::vector<std::string> DataNode::Keys() const {
  std::vector<std::string> keys;
  if (!Expect(value_ != nullptr && value_->is_object(), "an object")) return keys;
  // The library's default object type is a sorted map, so the keys come in sorted order, not file
  // order.
  for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  return keys;
}

int DataNode::Int(int min, int max) const {
  if (!Expect(value_ != nullptr && value_->is_number_integer(), "an integer")) return 0;
  // Unsigned values above the int range are replaced by the largest int64, since 2^63 converted to
  // int64 would come out negative and miss the upper bound. The message still shows the original
  // number through dump.
  const bool huge = value_->is_number_unsigned() &&
                    value_->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  const std::int64_t v = huge ? std::numeric_limits<std::int64_t>::max() : value_->get<std::int64_t>();
  if (v < min || v > max) {
    const std::string low = min == std::numeric_limits<int>::min() ? "" : Text(min);
    const std::string high = max == std::numeric_limits<int>::max() ? "" : Text(max);
    Fail(RangeProblem(huge ? value_->dump() : Text(v), low, high));
    return 0;
  }
  return static_cast<int>(v);
}

float DataNode::Float(float min, float max) const {
  if (!Expect(value_ != nullptr && value_->is_number(), "a number")) return 0.0f;
  const double v = value_->get<double>();
  // Compared as double before narrowing, so 1e300 is refused instead of overflowing a float. The
  // negated form also refuses NaN.
  if (!(v >= min && v <= max)) {
    const std::string low = min == std::numeric_limits<float>::lowest() ? "" : Text(min);
    const std::string high = max == std::numeric_limits<float>::max() ? "" : Text(max);
    Fail(RangeProblem(Text(v), low, high));
    return 0.0f;
  }
  return static_cast<float>(v);
}

bool DataNode::Bool() const {
  if (!Expect(value_ != nullptr && value_->is_boolean(), "true or false")) return false;
  return value_->get<bool>();
}

std::string DataNode::String(bool allowEmpty) const {
  if (!Expect(value_ != nullptr && value_->is_string(), "a string")) return {};
  std::string s = value_->get<std::string>();
  if (s.empty() && !allowEmpty) Fail("must not be empty");
  return s;
}

// Gives the position in names: with D, E, F the string "F" yields 2. A 0 stands for the first name
// and for a failure alike, so the caller must look at the file's error state.
int ReadNameIndex(const DataNode& node, const char* const* names, std::size_t count) {
  const std::string s = node.String();
  if (!node.valid()) return 0;
  std::string allowed;
  for (std::size_t i = 0; i < count; ++i) {
    if (s == names[i]) return static_cast<int>(i);
    allowed += (i == 0 ? "\"" : ", \"") + std::string(names[i]) + "\"";
  }
  node.Fail("\"" + s + "\" is not one of " + allowed);
  return 0;
}

}  // namespace zr

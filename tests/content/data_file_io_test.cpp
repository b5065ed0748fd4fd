// A data file the system will not hand over (a folder, a pipe, no permission, cut short) is refused
// like any other broken file: one message naming the file and why, whichever loader reads it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "cars/car_catalog.h"
#include "cars/data_file.h"
#include "cars/tuning_data.h"
#include "content/palette.h"
#include "content/texts.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

std::string ShippedText(const char* name) {
  std::ifstream in(DataPath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct BadFileCase {
  const char* name;
  const char* shippedFile;
  // Makes `path` the bad file (or leaves nothing there); false skips the case on this machine.
  std::function<bool(const std::string& path)> make;
  std::string expected;  // the message after "<path>: " starts with this
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

std::string LoadError(const char* shippedFile, const std::string& path) {
  const std::string file = shippedFile;
  if (file == "cars.json") return LoadCarCatalog(path).error();
  if (file == "tuning.json") return LoadTuning(path).error();
  if (file == "palette.json") return LoadPalette(path).error();
  return LoadTexts(path).error();
}

class BadDataFile : public ::testing::TestWithParam<BadFileCase> {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("zr_bad_data_" + std::string(GetParam().name));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_;
};

TEST_P(BadDataFile, IsRefusedWithOneMessageNamingIt) {
  const BadFileCase& c = GetParam();
  const std::string path = (dir_ / c.shippedFile).string();
  if (!c.make(path)) GTEST_SKIP() << "cannot make this case here";
  EXPECT_THAT(LoadError(c.shippedFile, path), ::testing::StartsWith(path + ": " + c.expected));
}

const BadFileCase kBadFiles[] = {
    {"vanished", "cars.json", [](const std::string&) { return true; }, "cannot open: No such file or directory"},
    {"a_directory", "cars.json", [](const std::string& p) { return fs::create_directory(p); },
     "cannot open: Is a directory"},
    {"a_pipe", "tuning.json", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
     "cannot open: not a regular file"},
    {"unreadable", "palette.json",
     [](const std::string& p) {
       std::ofstream(p) << ShippedText("palette.json");
       fs::permissions(p, fs::perms::none);
       // Root reads it anyway.
       return !std::ifstream(p).is_open();
     },
     "cannot open: Permission denied"},
    {"fails_to_read", "cars.json",
     [](const std::string& p) {
       // Opens as a plain file and fails its first read.
       std::error_code e;
       fs::create_symlink("/proc/self/mem", p, e);
       return !e && fs::exists("/proc/self/mem");
     },
     "cannot read: Input/output error"},
    {"folder_is_a_file", "texts.json",
     [](const std::string& p) {
       const fs::path folder = fs::path(p).parent_path();
       fs::remove_all(folder);
       std::ofstream(folder.string()) << "{}";
       return true;
     },
     "cannot open: Not a directory"},
    {"empty", "texts.json", [](const std::string& p) { return std::ofstream(p).good(); },
     "not valid JSON: parse error at line 1, column 1"},
    {"truncated", "cars.json",
     [](const std::string& p) {
       const std::string whole = ShippedText("cars.json");
       std::ofstream(p, std::ios::binary) << whole.substr(0, whole.size() / 2);
       return true;
     },
     "not valid JSON: parse error"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadDataFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test

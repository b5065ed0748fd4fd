// The texts file: every screen's keys read as "screen.key", a broken file refused with one message
// naming the file and the field, and a missing key shown as itself and logged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "content/texts.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Writes the text as it stands, so it may be broken JSON, and returns the path for the loader. The
// stream closes within its statement, before anything reads the file.
std::string Write(const std::string& name, const std::string& json) {
  const std::string path = ::testing::TempDir() + "zr_texts_" + name + ".json";
  std::ofstream(path) << json;
  return path;
}

TEST(TextsFile, ReadsEveryScreensKeysUnderTheScreensName) {
  // A key may itself contain dots: "row.gold" under "summary" becomes "summary.row.gold". The
  // three texts of the two screens give a size of 3.
  const std::string path =
      Write("good", R"({"race": {"shift.button": "SHIFT"}, "summary": {"continue": "CONTINUE", "row.gold": "Gold"}})");
  DataResult<Texts> texts = LoadTexts(path);
  ASSERT_TRUE(texts.ok()) << texts.error();
  EXPECT_EQ(texts.value().size(), 3u);
  EXPECT_EQ(texts.value().Get("race.shift.button"), "SHIFT");
  EXPECT_EQ(texts.value().Get("summary.row.gold"), "Gold");
  EXPECT_FALSE(texts.value().Has("continue")) << "a key belongs to its screen";
}

struct BrokenCase {
  const char* name;
  const char* json;      // nullptr: no file at all
  std::string expected;  // after "<path>: "
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenTextsFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTextsFile, GivesOneMessageNamingFileAndField) {
  const BrokenCase& c = GetParam();
  // Without JSON the path is one that no case writes, so the loader meets a file that is not
  // there.
  const std::string path = c.json ? Write(c.name, c.json) : ::testing::TempDir() + "zr_texts_none.json";
  // Only the start is compared, because the JSON parser adds its own details after the position.
  EXPECT_THAT(LoadTexts(path).error(), ::testing::StartsWith(path + ": " + c.expected));
}

// The faults go from the file down to a single text: absent, unparsable, wrong at the top level,
// wrong for a screen, and wrong or empty for one key. The field path grows with the depth.
const BrokenCase kBrokenCases[] = {
    {"missing_file", nullptr, "cannot open: No such file or directory"},
    {"not_json", R"({"race": {"shift.button": "SHIFT",}})", "not valid JSON: parse error at line 1"},
    {"not_an_object", R"(["SHIFT"])", "expected an object, found an array"},
    {"screen_not_an_object", R"({"race": {"go": "GO!"}, "summary": "VICTORY"})",
     "summary: expected an object, found a string"},
    {"text_not_a_string", R"({"race": {"go": "GO!", "shift.button": 3}})",
     "race.shift.button: expected a string, found a number"},
    {"empty_text", R"({"pause": {"title": ""}})", "pause.title: must not be empty"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenTextsFile, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Texts, AMissingKeyShowsAsItselfAndIsLogged) {
  // The harness has to exist before the lookups, since the log is read back through it.
  test::Harness h(1, /*registerGame=*/false);
  Texts texts;
  texts.Set("race.countdown.go", "GO!");
  EXPECT_EQ(texts.Get("race.countdown.go"), "GO!");
  // Checked between the two lookups, so it proves that a key which is found logs nothing.
  EXPECT_FALSE(h.Logged("no text for"));
  EXPECT_EQ(texts.Get("race.countdown.gone"), "race.countdown.gone");
  EXPECT_TRUE(h.Logged("no text for 'race.countdown.gone'"));
}

}  // namespace
}  // namespace zr::test

// Values stored as another kind than the game reads them as.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <optional>
#include <string>

#include "platform/store/sqlite_pref_store.h"
#include "store_test_support.h"

namespace zr::test {
namespace {

enum class Read { Int, Float, String };

struct WrongKind {
  PrefValue stored;
  Read read;
  // The variant's kind must match the read as well: "1" read as int gives the int 1.
  std::optional<PrefValue> expected;  // nullopt: does not convert, so it is dropped
};

std::string Describe(const PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
  return "string \"" + std::get<std::string>(v) + "\"";
}

// Uses the Find calls because they return nullopt for a dropped value, where the plain getters
// give a zero that looks like a stored one. The store is const here, yet a read of the wrong kind
// still changes what it holds.
std::optional<PrefValue> ReadAs(const PrefStore& store, Read read, std::string_view key) {
  switch (read) {
    case Read::Int:
      if (auto v = store.FindInt(key)) return PrefValue(*v);
      return std::nullopt;
    case Read::Float:
      if (auto v = store.FindFloat(key)) return PrefValue(*v);
      return std::nullopt;
    case Read::String:
      break;
  }
  if (auto v = store.FindString(key)) return PrefValue(*v);
  return std::nullopt;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The rule is an exact conversion or none. Text must be a number from end to end, so " 1" and "1
// coin" fail, while "3.0" is whole and becomes 3. As a float, -2147483648 is exactly INT_MIN, but
// 2147483648 is one past INT_MAX. Floats hold every integer up to 16777216; 16777217 would round,
// so it is dropped. 1e39 is beyond FLT_MAX. Floats become short text, 0.1f giving "0.1", and NaN
// and infinity have no text form.
const WrongKind kCases[] = {
    // Read as int.
    {std::string("1"), Read::Int, 1},
    {std::string("-42"), Read::Int, -42},
    {std::string("2147483647"), Read::Int, INT_MAX},
    {std::string("3.0"), Read::Int, 3},
    {3.0f, Read::Int, 3},
    {-2147483648.0f, Read::Int, INT_MIN},
    {std::string("2147483648"), Read::Int, std::nullopt},
    {std::string("1.5"), Read::Int, std::nullopt},
    {std::string(" 1"), Read::Int, std::nullopt},
    {std::string("1 coin"), Read::Int, std::nullopt},
    {std::string(""), Read::Int, std::nullopt},
    {3.5f, Read::Int, std::nullopt},
    {2147483648.0f, Read::Int, std::nullopt},
    {kNaN, Read::Int, std::nullopt},
    // Read as float.
    {2, Read::Float, 2.0f},
    {-16777216, Read::Float, -16777216.0f},
    {std::string("0.25"), Read::Float, 0.25f},
    {16777217, Read::Float, std::nullopt},
    {INT_MAX, Read::Float, std::nullopt},
    {std::string("1e39"), Read::Float, std::nullopt},
    {std::string("nan"), Read::Float, std::nullopt},
    {std::string("fast"), Read::Float, std::nullopt},
    // Read as string.
    {5, Read::String, std::string("5")},
    {INT_MIN, Read::String, std::string("-2147483648")},
    {0.1f, Read::String, std::string("0.1")},
    {FLT_MAX, Read::String, std::string("3.4028235e+38")},
    {kInf, Read::String, std::nullopt},
    {kNaN, Read::String, std::nullopt},
};

TEST(WrongKindValue, ConvertsExactlyOrIsDroppedWithOneWarningAndNothingElseChanges) {
  for (const WrongKind& c : kCases) {
    SCOPED_TRACE(Describe(c.stored) + " read as kind " + std::to_string(static_cast<int>(c.read)));
    MemoryPrefStore store;
    auto put = [&](std::string_view key, const PrefValue& v) {
      if (const int* i = std::get_if<int>(&v)) store.SetInt(key, *i);
      if (const float* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
      if (const std::string* s = std::get_if<std::string>(&v)) store.SetString(key, *s);
    };
    put("CurrentLevel", c.stored);
    put("Neighbour", c.stored);  // of the same wrong kind, but not read
    // Clears the pending mark, so the one seen after the read can only come from the read itself.
    store.Commit();

    LogCapture log;
    std::optional<PrefValue> got = ReadAs(store, c.read, "CurrentLevel");
    // Has to be an ASSERT: it guarantees that expected holds a value wherever it is dereferenced
    // below.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_TRUE(SameValue(*got, *c.expected)) << Describe(*got);
    }
    auto warnings = log.AtLeast(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The quotes are part of the match, so the warning must name the key in quotes.
    EXPECT_NE(warnings[0].text.find("\"CurrentLevel\""), std::string::npos) << warnings[0].text;

    // Rewritten in its kind (or gone), to be saved at the next commit; later reads are quiet.
    EXPECT_TRUE(store.HasPendingChanges());
    // Get returns the value in whatever kind it is held, without converting, so it shows what the
    // first read left behind.
    std::optional<PrefValue> kept = store.Get("CurrentLevel");
    ASSERT_EQ(kept.has_value(), c.expected.has_value());
    if (kept) {
      EXPECT_TRUE(SameValue(*kept, *c.expected)) << Describe(*kept);
    }
    // The result is ignored; what counts is that the number of warnings stays at one.
    ReadAs(store, c.read, "CurrentLevel");
    EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 1u);
    ASSERT_TRUE(store.Get("Neighbour").has_value());
    EXPECT_TRUE(SameValue(*store.Get("Neighbour"), c.stored));
  }
}

TEST(WrongKindValue, PlainGettersReadTheConvertedValueOrTheirZero) {
  MemoryPrefStore store;
  store.SetString("CurrentLevel", "1");
  store.SetString("Coins", "lots");
  EXPECT_EQ(store.GetInt("CurrentLevel"), 1);
  EXPECT_EQ(store.GetInt("Coins"), 0);
  // Checked after the read on purpose, because it is GetInt that drops the value "lots".
  EXPECT_FALSE(store.HasKey("Coins"));
}

// Rows whose value SQLite holds as another type than their kind says, as a hand edit or another
// tool would leave them; beside them rows that cannot be used at all.
TEST(WrongKindValue, RowsOfTheWrongTypeLoadConvertedAndAreRewrittenInTheirKind) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  {
    RawDb raw(path);
    // The columns match what the store expects, or it would move the file aside. The value column
    // has no declared type, so SQLite keeps '7' as text and 7.0 as a real; an INTEGER column would
    // turn both into integers. A TEXT primary key accepts NULL in SQLite, which allows the last
    // row.
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    raw.Exec(
        "INSERT INTO prefs VALUES ('i', 'int', 7), ('f', 'float', 1.5), ('s', 'string', 'ok'), "
        "('i.text', 'int', '7'), ('i.real', 'int', 7.0), ('i.big.real', 'int', 2147483647.0), "
        "('f.int', 'float', 2), ('s.int', 'string', 3), "
        "('i.half', 'int', 7.5), ('i.word', 'int', 'seven'), "
        "('bool', 'bool', 1), ('i.big', 'int', 4294967296), ('f.huge', 'float', 1e300), "
        "('s.blob', 'string', x'00'), (NULL, 'int', 1)");
  }
  {
    LogCapture log;
    SqlitePrefStore store(path);
    EXPECT_EQ(store.health(), SqlitePrefStore::Health::Saving);
    EXPECT_EQ(store.GetInt("i.text"), 7);
    EXPECT_EQ(store.GetInt("i.real"), 7);
    // 2147483647.0 is exact as a double but would round to 2147483648 as a float, so converting by
    // way of float would lose this row.
    EXPECT_EQ(store.GetInt("i.big.real"), INT_MAX);
    EXPECT_EQ(store.GetFloat("f.int"), 2.0f);
    EXPECT_EQ(store.GetString("s.int"), "3");
    // Nothing has read this key yet, so it was loading that dropped it.
    EXPECT_FALSE(store.HasKey("i.half"));
    EXPECT_FALSE(store.HasKey("i.word"));
    // Three rows were right from the start and five were converted.
    EXPECT_EQ(store.size(), 8u);
    // One each: five converted, two dropped, five skipped.
    EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 12u);
  }
  // Opened once the store is gone: there was no explicit commit, so the rewritten rows were saved
  // when it closed.
  RawDb raw(path);
  auto row = [&](const char* key) {
    return raw.One(std::string("SELECT kind || ':' || typeof(value) || ':' || value FROM prefs WHERE key = '") + key +
                   "'");
  };
  EXPECT_EQ(row("i.text"), "int:integer:7");
  EXPECT_EQ(row("i.real"), "int:integer:7");
  // A real prints as "2.0", an integer as "2".
  EXPECT_EQ(row("f.int"), "float:real:2.0");
  EXPECT_EQ(row("s.int"), "string:text:3");
  // A dropped value is deleted from the file as well, unlike the skipped rows checked below.
  EXPECT_EQ(row("i.word"), "<none>");
  // Rows it could not use stay as they were.
  EXPECT_EQ(row("i"), "int:integer:7");
  EXPECT_EQ(row("bool"), "bool:integer:1");
  // 4294967296 does not fit an int, so the row was skipped on load. It survives only because
  // saving touches changed keys and does not rewrite the table.
  EXPECT_EQ(row("i.big"), "int:integer:4294967296");
  // Bad rows alone do not make the file count as damaged.
  EXPECT_FALSE(FileExists(path + ".corrupt-1"));
}

}  // namespace
}  // namespace zr::test

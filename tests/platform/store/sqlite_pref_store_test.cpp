/*
 * Exercises a preference store backed by a SQLite file, judging it from outside rather than by its
 * own word. A test writes through one store, then looks at the same file through a second plain
 * connection or a freshly opened store, and captures log lines to check what was reported. Writes
 * gather in memory until a commit, so many tests compare the file before and after that call. The
 * later tests hand the store damaged or unusable paths. The temp folder is declared before the
 * stores and connections that use it, so they close before it is removed.
 */
#include "platform/store/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace zr::test {
namespace {

using test::FileExists;
using test::LogCapture;
using test::RawDb;
using test::ReadBytes;
using test::SameValue;
using test::TempDir;
using test::WriteBytes;

struct Entry {
  std::string key;
  PrefValue value;
};

// Extremes of each kind, and keys that would break any SQL built from text.
const std::vector<Entry>& Entries() {
  // The strings with a NUL inside are given a length, because the plain constructor would stop at
  // the NUL and turn "a\0b" into "a".
  static const std::vector<Entry> entries = {
      {"int.zero", 0},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"float.tenth", 0.1f},
      {"float.negative_zero", -0.0f},
      {"float.max", FLT_MAX},
      {"float.denormal", FLT_TRUE_MIN},
      {"float.minus_infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"str.empty", std::string()},
      {"str.nul", std::string("a\0b", 3)},
      {"str.utf8", std::string("Zärvek ドラッグ 🏁")},
      {"str.long", std::string(100000, 'x')},
      {"", 1},
      {"it's", 2},
      {"say \"go\"", 3},
      {"a;b", 4},
      {"two words ", 5},
      {"'); DROP TABLE prefs; --", 6},
      {"\"; DELETE FROM prefs; --", 7},
      {"ключ/キー", 8},
      {std::string("nul\0key", 7), 9},
  };
  return entries;
}

TEST(SqlitePrefStore, ValuesKindsAndAwkwardKeysSurviveReopen) {
  TempDir dir;
  // Neither folder exists yet, so opening the store has to create both.
  std::string path = dir.File("nested/folder/prefs.sqlite");
  SqlitePrefStore writer(path);
  ASSERT_TRUE(writer.persistent());
  for (const Entry& e : Entries()) {
    // The setter is picked by the kind the variant holds; get_if gives null for the other two
    // kinds, so one setter runs per entry.
    if (auto* i = std::get_if<int>(&e.value)) writer.SetInt(e.key, *i);
    if (auto* f = std::get_if<float>(&e.value)) writer.SetFloat(e.key, *f);
    if (auto* s = std::get_if<std::string>(&e.value)) writer.SetString(e.key, *s);
  }
  // The writer stays open to the end of the test, so its destructor cannot be what put the rows in
  // the file.
  writer.Commit();

  // A second store on the same file sees only what the commit wrote.
  LogCapture log;
  SqlitePrefStore reader(path);
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
  EXPECT_EQ(reader.size(), Entries().size());
  for (const Entry& e : Entries()) {
    std::optional<PrefValue> got = reader.Get(e.key);
    ASSERT_TRUE(got.has_value()) << e.key;
    // SameValue compares float bits: with == the NaN entry would never match, and -0 would pass as
    // 0.
    EXPECT_TRUE(SameValue(*got, e.value)) << e.key;
  }
  // Read as another kind: the default, whatever is stored.
  EXPECT_EQ(reader.GetFloat("int.max"), 0.0f);
  // The order of these reads matters. 2147483647 has no exact float, so the read as float before
  // this one drops the key and this one finds nothing. Read as a string first, it would convert to
  // "2147483647", by the rules in wrong_kind_test.cpp.
  EXPECT_EQ(reader.GetString("int.max"), "");
  EXPECT_EQ(reader.GetInt("float.tenth"), 0);
  EXPECT_EQ(reader.GetString("float.tenth"), "");
  EXPECT_EQ(reader.GetInt("str.utf8"), 0);
  EXPECT_EQ(reader.GetFloat("str.utf8"), 0.0f);
  EXPECT_EQ(RawDb(path).One("SELECT count(*) FROM sqlite_master"), "2");  // prefs and its key index
}

TEST(SqlitePrefStore, DeletesReachTheFile) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  RawDb raw(path);
  SqlitePrefStore store(path);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetInt("c", 3);
  store.Commit();

  store.DeleteKey("b");
  store.Commit();
  // Rows finalizes its statement, so this connection holds no read transaction between queries and
  // each query sees the latest commit.
  EXPECT_EQ(raw.Rows("SELECT key FROM prefs ORDER BY key"),
            (std::vector<std::vector<std::string>>{{"a"}, {"c"}}));

  // Cleared and refilled in one frame: only the new key is left.
  store.DeleteAll();
  // The order inside a frame counts: clearing after the write would lose "d", and forgetting the
  // clear would leave "a" and "c".
  store.SetInt("d", 4);
  store.Commit();
  EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs"), (std::vector<std::vector<std::string>>{{"d", "4"}}));

  store.DeleteAll();
  store.Commit();
  EXPECT_EQ(SqlitePrefStore(path).size(), 0u);
}

TEST(SqlitePrefStore, CommitWritesOnlyWhenSomethingChanged) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  SqlitePrefStore store(path);
  store.SetInt("n", 1);
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("zero", 0.0f);
  store.Commit();
  RawDb raw(path);

  struct Step {
    const char* what;
    // Lambdas without captures convert to a plain function pointer, so the store comes in as an
    // argument.
    void (*frame)(PrefStore&);
    bool writes;
  };
  // The steps share one store and build on each other. "n" is 1 until "int changed" makes it 5;
  // 5.0f is then the same number in another kind, which still counts as a change. -0 over 0 counts
  // too, because their bits differ although they compare equal.
  const Step steps[] = {
      {"nothing", [](PrefStore&) {}, false},
      {"same int again", [](PrefStore& s) { s.SetInt("n", 1); }, false},
      {"same NaN again", [](PrefStore& s) { s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); },
       false},
      {"absent key deleted", [](PrefStore& s) { s.DeleteKey("absent"); }, false},
      {"int changed", [](PrefStore& s) { s.SetInt("n", 5); }, true},
      {"same number as a float", [](PrefStore& s) { s.SetFloat("n", 5.0f); }, true},
      {"-0 over 0", [](PrefStore& s) { s.SetFloat("zero", -0.0f); }, true},
      {"key deleted", [](PrefStore& s) { s.DeleteKey("n"); }, true},
  };
  for (const Step& step : steps) {
    // data_version can only be compared with an earlier value from the same connection, and it
    // moves only for commits made by others. The raw connection just reads here, so a change means
    // the store wrote.
    long before = raw.DataVersion();
    step.frame(store);
    if (step.writes) {
      // Not in the file until the frame commits.
      EXPECT_EQ(raw.DataVersion(), before) << step.what;
    }
    store.Commit();
    EXPECT_EQ(raw.DataVersion() != before, step.writes) << step.what;
    EXPECT_FALSE(store.HasPendingChanges()) << step.what;
  }
  EXPECT_EQ(raw.One("SELECT count(*) FROM prefs WHERE key = 'n'"), "0");
  EXPECT_EQ(raw.One("SELECT kind || ':' || typeof(value) FROM prefs WHERE key = 'zero'"), "float:real");
}

TEST(SqlitePrefStore, UncommittedWritesStayOutOfTheFile) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  SqlitePrefStore store(path);
  RawDb raw(path);
  store.SetString("name", "Vex");
  store.SetInt("cash", 100);
  // A count of 0 instead of a query error also shows that the table exists as soon as the store is
  // open.
  EXPECT_EQ(raw.One("SELECT count(*) FROM prefs"), "0");
  store.Commit();
  // Rows returns every column as text, so the integer 100 and the text "100" look alike; typeof
  // tells them apart.
  EXPECT_EQ(raw.Rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::vector<std::string>>{{"cash", "int", "integer", "100"},
                                                   {"name", "string", "text", "Vex"}}));
}

TEST(SqlitePrefStore, FailedCommitRollsBackWholeFrameAndRetries) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  SqlitePrefStore store(path);
  // The store comes first because it creates the table that the trigger is attached to.
  RawDb raw(path);
  // Rejects one key, so the frame fails after some of its rows went in.
  raw.Exec(
      "CREATE TRIGGER reject BEFORE INSERT ON prefs WHEN NEW.key = 'm' "
      "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  store.SetInt("a", 1);
  store.SetInt("m", 2);
  {
    LogCapture log;
    store.Commit();
    auto errors = log.AtLeast(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("disk says no"), std::string::npos) << errors[0].text;
  }
  EXPECT_TRUE(store.HasPendingChanges());
  // RAISE(ABORT) undoes only the failing statement and leaves the transaction open. Row "a" is
  // gone only if the store rolls back the whole frame itself.
  EXPECT_EQ(raw.One("SELECT count(*) FROM prefs"), "0");

  raw.Exec("DROP TRIGGER reject");
  // Nothing is set again: both values must come from the changes kept after the failure.
  store.Commit();
  EXPECT_FALSE(store.HasPendingChanges());
  // The inner query sorts the rows so that group_concat joins them in key order.
  EXPECT_EQ(raw.One("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)"),
            "a=1,m=2");
}

TEST(SqlitePrefStore, BusyFileFailsTheCommitWithoutLosingIt) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  SqlitePrefStore store(path);
  RawDb raw(path);
  // Takes the write lock at once without changing anything, so the store's commit finds the file
  // busy until the COMMIT below.
  raw.Exec("BEGIN IMMEDIATE");
  store.SetInt("a", 1);
  {
    LogCapture log;
    store.Commit();
    EXPECT_EQ(log.AtLeast(LogLevel::Error).size(), 1u);
  }
  EXPECT_TRUE(store.HasPendingChanges());
  raw.Exec("COMMIT");
  store.Commit();
  EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'a'"), "1");
}

TEST(SqlitePrefStore, FlushPutsCommitsIntoTheMainFile) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  // The main file alone, as it would be if the WAL beside it were lost.
  auto mainFileHolds = [&] {
    // SQLite looks for a WAL named after the database file, so under another name the copy cannot
    // pick up the store's own.
    std::string copy = dir.File("copy.sqlite");
    WriteBytes(copy, ReadBytes(path));
    return RawDb(copy).One("SELECT count(*) FROM prefs");
  };
  SqlitePrefStore store(path);
  // Without this flush the copy would have no prefs table, and the first count would be an error
  // instead of "0".
  store.Flush();  // the empty table reaches the main file
  store.SetInt("a", 1);
  store.Commit();
  EXPECT_EQ(mainFileHolds(), "0");
  store.Flush();
  EXPECT_EQ(mainFileHolds(), "1");
}

struct Damage {
  const char* name;
  // Gets a path where no file exists yet and must leave a file there that is not empty.
  void (*make)(const std::string& path);
  const char* reason;  // part of the log line that says what was wrong
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& path) {
       std::string bytes;
       // Arithmetic instead of random numbers gives the same bytes on every run: 13, then 7932 %
       // 251 = 151, and so on.
       for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
       WriteBytes(path, bytes);
     },
     "not a database"},
    {"someone else's database",
     [](const std::string& path) {
       RawDb(path).Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
     },
     "no prefs table"},
    {"prefs table of another shape",
     [](const std::string& path) { RawDb(path).Exec("CREATE TABLE prefs(name TEXT, value)"); },
     "wrong columns"},
    {"prefs is a view",
     [](const std::string& path) {
       // The view has the expected column names, so a check of the columns alone would accept it.
       RawDb(path).Exec("CREATE VIEW prefs AS SELECT 1 AS key, 2 AS kind, 3 AS value");
     },
     "view"},
    {"damaged page",
     [](const std::string& path) {
       {
         SqlitePrefStore store(path);
         for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), "some value");
       }  // flushed and closed: everything is in the main file, no WAL left
       std::string bytes = ReadBytes(path);
       // Makes sure the overwritten range, bytes 20480 to 24575, lies inside the file. The first
       // page stays whole, so the file still opens as a database and the damage shows only in the
       // integrity check.
       ASSERT_GT(bytes.size(), 8u * 4096u);
       // A b-tree page in the middle, overwritten.
       bytes.replace(5 * 4096, 4096, std::string(4096, '\xff'));
       WriteBytes(path, bytes);
     },
     "integrity check failed"},
};

class DamagedFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsFresh) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  GetParam().make(path);
  std::string damaged = ReadBytes(path);
  ASSERT_FALSE(damaged.empty());
  {
    // Declared before the store so that it catches what the constructor logs.
    LogCapture log;
    SqlitePrefStore store(path);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.size(), 0u);
    auto lines = log.AtLeast(LogLevel::Warning);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0].text;
    // The space matters: the new name begins with the same path, so without it the ".corrupt-1"
    // name alone would satisfy this check.
    EXPECT_NE(line.find(path + " "), std::string::npos) << line;
    EXPECT_NE(line.find(path + ".corrupt-1"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    store.SetInt("fresh", 1);
    store.Commit();
  }
  // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
  EXPECT_TRUE(ReadBytes(path + ".corrupt-1") == damaged) << "the moved file is not as it was";
  LogCapture log;
  SqlitePrefStore reopened(path);
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "damaged page" becomes "damagedpage". Names must still
                           // differ once stripped.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST(SqlitePrefStore, DamagedFileTakesItsCompanionsToAFreeName) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  WriteBytes(path, std::string(3000, 'g'));
  WriteBytes(path + "-wal", "old wal");
  WriteBytes(path + "-shm", "old shm");
  // Takes the first name, so the store has to go on to number 2 and leave this file alone.
  WriteBytes(path + ".corrupt-1", "an earlier casualty");
  {
    LogCapture log;
    SqlitePrefStore store(path);
    EXPECT_TRUE(store.persistent());
    // No commit follows; the value read back at the end was saved when the store closed.
    store.SetInt("fresh", 1);
  }
  EXPECT_EQ(ReadBytes(path + ".corrupt-1"), "an earlier casualty");
  EXPECT_TRUE(ReadBytes(path + ".corrupt-2") == std::string(3000, 'g'));
  // The suffix follows the new name, so the WAL stays paired with its database and is not left
  // beside the fresh one.
  EXPECT_EQ(ReadBytes(path + ".corrupt-2-wal"), "old wal");
  // SQLite resets the shared-memory index whenever it opens a file; only the WAL holds data.
  EXPECT_TRUE(FileExists(path + ".corrupt-2-shm"));
  EXPECT_EQ(SqlitePrefStore(path).GetInt("fresh"), 1);
}

TEST(SqlitePrefStore, UnusablePlaceKeepsTheGameGoingInMemory) {
  struct Case {
    const char* what;
    const char* path;  // inside the temp folder, which holds a file "file" and a folder "folder"
  };
  const Case cases[] = {
      {"a file where its folder should be", "file/prefs.sqlite"},
      {"a folder where the file should be", "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBytes(dir.File("file"), "not a folder");
    std::filesystem::create_directory(dir.File("folder"));
    LogCapture log;
    SqlitePrefStore store(dir.File(c.path));
    EXPECT_FALSE(store.persistent());
    auto errors = log.AtLeast(LogLevel::Warning);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("memory only"), std::string::npos) << errors[0].text;
    store.SetInt("laps", 3);
    // With no file to write, a flush must still clear the pending mark.
    store.Flush();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(store.GetInt("laps"), 3);
    // Nothing was moved aside or replaced.
    EXPECT_EQ(ReadBytes(dir.File("file")), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
    EXPECT_FALSE(FileExists(dir.File(c.path) + ".corrupt-1"));
  }
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    // Copied at once, since the setenv below may invalidate the pointer from getenv.
    if (old) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was unset, which is restored differently from one set
    // to an empty string.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SqlitePrefStore, DefaultPathFollowsXdgDataHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An unset, empty or relative XDG_DATA_HOME falls back to the folder under HOME, and a trailing
  // slash must not be doubled.
  const Case cases[] = {
      {"/data", "/home/p", "/data/zarvek/prefs.sqlite"},
      {"/data/", "/home/p", "/data/zarvek/prefs.sqlite"},
      {nullptr, "/home/p", "/home/p/.local/share/zarvek/prefs.sqlite"},
      {"", "/home/p", "/home/p/.local/share/zarvek/prefs.sqlite"},
      {"relative/dir", "/home/p", "/home/p/.local/share/zarvek/prefs.sqlite"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SqlitePrefStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace zr::test

// Race recordings beside the keys: written by the frame's commit in the same transaction, back
// after a reopen, and never in the way of a file without them.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/sqlite_pref_store.h"
#include "store_test_support.h"

namespace zr::test {
namespace {

RunRecord MakeRun(std::string car, double finish, int season = 1) {
  RunRecord r;
  r.time = 1798127529;
  r.seed = 0xfedcba9876543210ull;  // above the signed range: stored by its bits
  r.car = std::move(car);
  r.opponent = "Vardo Scuttle";
  r.raceType = "StreetRace";
  r.won = true;
  r.finish = finish;
  r.season = season;
  r.data = R"({"version":1,"text":"it's \"quoted\"; DROP TABLE runs;"})";
  return r;
}

void ExpectSame(const RunRecord& got, const RunRecord& want) {
  EXPECT_EQ(got.id, want.id);
  EXPECT_EQ(got.time, want.time);
  EXPECT_EQ(got.seed, want.seed);
  EXPECT_EQ(got.car, want.car);
  EXPECT_EQ(got.opponent, want.opponent);
  EXPECT_EQ(got.raceType, want.raceType);
  EXPECT_EQ(got.won, want.won);
  EXPECT_EQ(got.finish, want.finish);
  EXPECT_EQ(got.season, want.season);
  EXPECT_EQ(got.data, want.data);
}

TEST(RunsTable, LandWithTheFrameAndComeBackAfterAReopen) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  RawDb raw(path);
  RunRecord first, second;
  {
    SqlitePrefStore store(path);
    store.SetInt("Coins", 10);
    first = *store.FindRun(store.AddRun(MakeRun("Pellin Hatchling", 15.37)));
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(raw.One("SELECT count(*) FROM sqlite_master WHERE name = 'runs'"), "0");  // not before the commit
    store.Commit();
    EXPECT_FALSE(store.HasPendingChanges());
    // Another program sees the run and the frame's key together.
    EXPECT_EQ(raw.One("SELECT count(*) FROM runs"), "1");
    EXPECT_EQ(raw.One("SELECT value FROM prefs WHERE key = 'Coins'"), "10");

    second = *store.FindRun(store.AddRun(MakeRun("Other", 14.0, 2)));
    second.won = false;
    ASSERT_TRUE(store.ReplaceRun(second));
    store.Commit();
    EXPECT_FALSE(store.ReplaceRun(MakeRun("none", 1.0)));  // id 0: no such run
  }
  SqlitePrefStore again(path);
  ASSERT_EQ(again.runs().size(), 2u);
  ExpectSame(*again.FindRun(1), first);
  ExpectSame(*again.FindRun(2), second);
  EXPECT_EQ(again.AddRun(MakeRun("Next", 13.0)), 3);  // ids go on after the stored ones

  // A run added and dropped before its commit never reaches the file; a stored one goes.
  again.DeleteRun(3);
  again.DeleteRun(1);
  again.Commit();
  EXPECT_EQ(raw.One("SELECT group_concat(id) FROM runs"), "2");
}

TEST(RunsTable, AFileWithoutRunsKeepsItsSchemaAndAForeignRunsTableIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  {
    SqlitePrefStore store(path);
    store.SetInt("a", 1);
    store.Commit();
  }
  EXPECT_EQ(RawDb(path).One("SELECT count(*) FROM sqlite_master WHERE name = 'runs'"), "0");

  // A runs table of another shape: the keys load, runs stay in memory, the table is untouched.
  RawDb(path).Exec("CREATE TABLE runs(x)");
  LogCapture log;
  SqlitePrefStore store(path);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(store.runs().empty());
  store.AddRun(MakeRun("Pellin Hatchling", 15.0));
  store.Commit();
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_EQ(RawDb(path).One("SELECT count(*) FROM runs"), "0");
  EXPECT_EQ(log.AtLeast(LogLevel::Warning).size(), 1u);
}

TEST(RunsTable, TheMemoryStoreKeepsRunsAlike) {
  MemoryPrefStore store;
  const int64_t id = store.AddRun(MakeRun("Pellin Hatchling", 15.0));
  EXPECT_TRUE(store.HasPendingChanges());
  store.Commit();
  EXPECT_FALSE(store.HasPendingChanges());
  ASSERT_NE(store.FindRun(id), nullptr);
  EXPECT_EQ(store.FindRun(id)->car, "Pellin Hatchling");
  store.DeleteAll();  // progress reset: the recordings stay
  EXPECT_NE(store.FindRun(id), nullptr);
}

}  // namespace
}  // namespace zr::test

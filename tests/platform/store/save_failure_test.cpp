// Stores that cannot save: what loads, what the player is told, and how often the log hears it.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/sqlite_pref_store.h"
#include "store_test_support.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;
using Health = SqlitePrefStore::Health;

// Permissions mean nothing to root; tests that need a read-only file or folder drop root's
// file-system rights for their span (this thread only), after handing the folder to "nobody".
class FileRightsOfNobody {
 public:
  // Does nothing unless run as root. Ownership is handed over before setfsuid, because afterwards
  // the thread has lost the right to chown files.
  explicit FileRightsOfNobody(const std::string& dir) {
    if (geteuid() != 0) return;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) chown(entry.path().c_str(), kNobody, kNobody);
    chown(dir.c_str(), kNobody, kNobody);
    setfsuid(kNobody);
    dropped_ = true;
  }
  // Gives back only what the constructor took: for an ordinary user dropped_ stays false and
  // nothing is touched.
  ~FileRightsOfNobody() {
    if (dropped_) setfsuid(0);
  }
  // A copy would restore root's rights at its own end while the first object still needs them
  // dropped.
  FileRightsOfNobody(const FileRightsOfNobody&) = delete;
  FileRightsOfNobody& operator=(const FileRightsOfNobody&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool dropped_ = false;
};

// What a row's condition holds while the store is open.
struct Held {
  // Empty until a row fills it, so the rights drop at a chosen moment and reset() brings them
  // back.
  std::optional<FileRightsOfNobody> rights;
  std::unique_ptr<RawDb> other;  // another program's connection
};

// One row of the table: make sets up the condition on a closed, seeded file, and health and
// onScreen are what the store must then report. A null release means the condition lasts until the
// store is closed.
struct BadStore {
  const char* name;
  std::function<void(const std::string& dir, const std::string& path, Held& held)> make;
  Health health;
  const char* onScreen;  // part of the notice
  // Releases the condition (another program letting go); saving then resumes.
  std::function<void(Held& held)> release;
};

// Only the file loses its write bits; the folder's mode is left as it was.
void ReadOnlyFile(const std::string& dir, const std::string& path, Held& held) {
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  held.rights.emplace(dir);
}

// The file's own mode stays as it was. SQLite keeps its journal or WAL in files beside the
// database, so a folder that refuses new files stops writing as well. The execute bits stay so
// that the file can still be reached.
void ReadOnlyFolder(const std::string& dir, const std::string&, Held& held) {
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  held.rights.emplace(dir);
}

// The lock lasts as long as this transaction, so the connection is kept in held; closing it would
// let go too early.
void WriterHoldsTheLock(const std::string&, const std::string& path, Held& held) {
  held.other = std::make_unique<RawDb>(path);
  held.other->Exec("BEGIN EXCLUSIVE");
}

// Exclusive locking mode keeps out readers too, so the file cannot even be read the usual way.
void ExclusiveLockingMode(const std::string&, const std::string& path, Held& held) {
  // The inserted row is not committed by anyone, so closing the connection rolls it back.
  held.other = std::make_unique<RawDb>(path);
  held.other->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('other', 'int', 1)");
}

const BadStore kBadStores[] = {
    {"read-only file", ReadOnlyFile, Health::ReadOnly, "read-only", nullptr},
    {"read-only folder", ReadOnlyFolder, Health::ReadOnly, "read-only", nullptr},
    {"another writer holds the lock", WriterHoldsTheLock, Health::Locked, "in use",
     [](Held& held) { held.other->Exec("COMMIT"); }},
    {"exclusive locking mode elsewhere", ExclusiveLockingMode, Health::Locked, "in use", nullptr},
};

class BadStores : public testing::TestWithParam<BadStore> {};

// Seeds 500 coins, sets up the row's condition, then plays 200 frames whose commits cannot save.
// Progress must load, the notice must name the cause and the log must hold one error, whatever the
// number of failed commits.
TEST_P(BadStores, LoadTheProgressSayItIsNotSavedAndLogOnce) {
  const BadStore& row = GetParam();
  TempDir dir;
  // The name "x" serves only to get at the parent folder, which the read-only rows work on.
  const std::string folder = fs::path(dir.File("x")).parent_path().string();
  const std::string path = dir.File("prefs.sqlite");
  {
    SqlitePrefStore seed(path);
    seed.SetInt("Coins", 500);
    seed.SetString("Car", "Zeta");
  }  // flushed and closed: everything in the main file
  // Declared after dir, so if a fatal check returns early the lock and the rights are released
  // before dir is destroyed.
  Held held;
  row.make(folder, path, held);
  {
    // Capturing starts before the store opens, so an error logged on opening counts toward the
    // single one allowed below.
    LogCapture log;
    SqlitePrefStore store(path);
    EXPECT_EQ(store.health(), row.health);
    EXPECT_EQ(store.GetInt("Coins"), 500);
    EXPECT_EQ(store.GetString("Car"), "Zeta");
    EXPECT_NE(store.SaveProblem().find("progress cannot be saved"), std::string::npos) << store.SaveProblem();
    EXPECT_NE(store.SaveProblem().find(row.onScreen), std::string::npos) << store.SaveProblem();
    EXPECT_FALSE(store.problem().empty());
    // A race's worth of frames, each with something to save.
    for (int frame = 1; frame <= 200; ++frame) {
      store.SetInt("Coins", 500 + frame);
      store.Commit();
    }
    EXPECT_TRUE(store.HasPendingChanges());
    // The last frame set 500 + 200, so memory is at 700 while the change is still pending.
    EXPECT_EQ(store.GetInt("Coins"), 700);
    auto errors = log.AtLeast(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(path), std::string::npos) << errors[0].text;
    if (row.release) {
      row.release(held);
      // No new value is set: the pending 700 must have been kept through the failures and go out
      // with this one commit.
      store.Commit();
      EXPECT_FALSE(store.HasPendingChanges());
      EXPECT_EQ(store.health(), Health::Saving);
      EXPECT_TRUE(store.SaveProblem().empty());
      EXPECT_EQ(log.AtLeast(LogLevel::Error).size(), 1u);
    }
  }
  // Undone before the file is read back: the other connection drops its lock, the file rights
  // return and the folder becomes writable again.
  held.other.reset();
  held.rights.reset();
  fs::permissions(folder, fs::perms::owner_all);
  // A locked or read-only file is not a damaged one, so it must not be set aside as corrupt.
  EXPECT_FALSE(FileExists(path + ".corrupt-1"));
  RawDb check(path);
  // Only a row with a release got its 700 into the file; the others must still show the seeded
  // 500.
  EXPECT_EQ(check.One("SELECT value FROM prefs WHERE key = 'Coins'"), row.release ? "700" : "500");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadStores, testing::ValuesIn(kBadStores),
                         [](const testing::TestParamInfo<BadStore>& info) {
                           // Test names may not hold spaces or dashes, so "read-only file" becomes
                           // "readonlyfile". Names in the table must still differ after this. The
                           // cast is needed because isalnum is undefined for negative char values.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// Nothing is ever set here, so the commits alone must notice the lock and, later, that it has
// gone.
TEST(SqlitePrefStoreFailure, LockWithNothingToSaveStillClearsWhenItGoes) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  { SqlitePrefStore seed(path); }
  RawDb other(path);
  other.Exec("BEGIN EXCLUSIVE");
  LogCapture log;
  SqlitePrefStore store(path);
  store.Commit();
  EXPECT_EQ(store.health(), Health::Locked);
  other.Exec("COMMIT");
  store.Commit();
  EXPECT_EQ(store.health(), Health::Saving);
  EXPECT_TRUE(store.SaveProblem().empty());
}

TEST(SqlitePrefStoreFailure, CommitFailureIsLoggedWhenItStartsChangesOrClears) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  SqlitePrefStore store(path);
  RawDb raw(path);
  // Makes each insert into prefs fail with the given text. The trigger lives in the database file,
  // so the store's own connection meets it too. The old one is dropped first because the name is
  // reused, and the message sits inside SQL quotes, so it must hold no single quote.
  auto reject = [&](const char* message) {
    raw.Exec("DROP TRIGGER IF EXISTS reject");
    raw.Exec(std::string("CREATE TRIGGER reject BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, '") + message +
             "'); END");
  };
  LogCapture log;
  auto runFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // The value differs from the frame before, which gives each commit something to write.
      store.SetInt("Frame", i);
      store.Commit();
    }
  };
  auto lines = [&](LogLevel level) { return log.AtLeast(level).size(); };

  reject("disk says no");
  runFrames(100);
  EXPECT_EQ(store.health(), Health::Failing);
  EXPECT_NE(store.SaveProblem().find("progress cannot be saved"), std::string::npos);
  ASSERT_EQ(lines(LogLevel::Error), 1u);

  reject("disk is full");
  runFrames(100);
  // A hundred more failures add one line, because the reason changed.
  ASSERT_EQ(lines(LogLevel::Error), 2u);
  EXPECT_NE(log.AtLeast(LogLevel::Error)[1].text.find("disk is full"), std::string::npos);

  raw.Exec("DROP TRIGGER reject");
  // AtLeast(Info) counts errors as well. With the errors still at 2 afterwards, the one extra line
  // must be below Error.
  const size_t before = lines(LogLevel::Info);
  runFrames(100);
  EXPECT_EQ(lines(LogLevel::Info), before + 1);  // "works again", once
  EXPECT_EQ(lines(LogLevel::Error), 2u);
  EXPECT_EQ(store.health(), Health::Saving);
  EXPECT_TRUE(store.SaveProblem().empty());
  EXPECT_FALSE(store.HasPendingChanges());

  // The same failure after a clear is news again.
  reject("disk says no");
  runFrames(10);
  EXPECT_EQ(lines(LogLevel::Error), 3u);
}

// Tries a folder, a device and a path whose parent does not exist; none of them can hold a
// database file.
TEST(SqlitePrefStoreFailure, NoPlaceForAStoreIsMemoryOnlyAndSaysSo) {
  TempDir dir;
  fs::create_directory(dir.File("folder"));
  for (const std::string& path : {dir.File("folder"), std::string("/dev/null"), std::string("/proc/no/prefs.sqlite")}) {
    SCOPED_TRACE(path);
    LogCapture log;
    SqlitePrefStore store(path);
    EXPECT_EQ(store.health(), Health::MemoryOnly);
    EXPECT_FALSE(store.problem().empty());
    EXPECT_NE(store.SaveProblem().find("progress cannot be saved"), std::string::npos);
    store.SetInt("laps", 3);
    store.Flush();
    EXPECT_FALSE(store.HasPendingChanges());  // memory is all there is: nothing is lost at quit
  }
  // The device must survive the attempt, and no SQLite side files may appear next to it.
  EXPECT_TRUE(FileExists("/dev/null"));
  EXPECT_FALSE(FileExists("/dev/null-wal"));
  EXPECT_FALSE(FileExists("/dev/null-journal"));
}

}  // namespace
}  // namespace zr::test

// The saved state on disk: a PrefStore kept in one SQLite file, written once per frame in a
// single transaction. A damaged file is moved aside and the game starts fresh instead of failing.
// One thread at a time, like every PrefStore.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zr {

class SqlitePrefStore final : public PrefStore {
 public:
  // Opens or creates the file (and its folder) and loads it. A file that is not a sound
  // preference database is renamed to "<path>.corrupt-<n>" together with its -wal/-shm files. A
  // file that can be read but not written (read-only file or folder, locked by another program)
  // is loaded read-only; when no file can be used at all the store works in memory only.
  explicit SqlitePrefStore(std::string path);
  ~SqlitePrefStore() override;  // flushes

  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  // $XDG_DATA_HOME/zarvek/prefs.sqlite, else $HOME/.local/share/zarvek/prefs.sqlite.
  static std::string DefaultPath();

  enum class Health {
    Saving,      // commits reach the file
    MemoryOnly,  // no file could be used
    ReadOnly,    // loaded from a file this session cannot write
    Locked,      // another program holds the write lock; saving resumes when it lets go
    Failing,     // commits fail for another reason (disk full, I/O errors)
  };

  // False when nothing reaches disk: the game carries on with what it has in memory.
  bool persistent() const { return db_ != nullptr; }
  Health health() const { return health_; }
  // Why the store is not saving, for the log and the command line; empty while it is.
  const std::string& problem() const { return problem_; }
  const std::string& path() const { return path_; }
  std::string_view SaveProblem() const override;

 protected:
  bool Persist(bool clearFirst, const std::vector<Change>& changes) override;
  void MakeDurable() override;
  void BeforeFlush() override;
  void Idle() override;

 private:
  enum class OpenResult { Ok, Unusable, Failed };

  // `readOnly`: the fallback for a file that cannot be opened for writing; it reads the file as
  // it stands, taking no locks and writing nothing beside it.
  OpenResult Open(bool readOnly, std::string* why);
  // Another program holding the write lock shows at once, not at the first change; and its
  // letting go shows without waiting for one.
  void ProbeWriteLock();
  void Resumed();
  // Logs a commit failure when it is new, so a store that keeps failing logs once.
  bool CommitFailed(const char* step);
  OpenResult CheckSchema(std::string* why, bool* hasTable);
  bool Prepare(sqlite3_stmt** stmt, std::string_view sql);
  OpenResult Load(std::string* why);
  // The runs table, when the file has one; one that cannot be read keeps runs in memory only.
  void LoadRuns();
  // Creates the runs table with the first run written, so a file without runs keeps its schema.
  bool PrepareRuns();
  bool PersistRuns();
  bool MoveAside(const std::string& why);
  void Close();
  bool Step(sqlite3_stmt* stmt);  // runs a statement that returns no rows, then resets it

  std::string path_;
  std::string last_error_;  // sqlite's message for the last failed Prepare or Step
  int last_code_ = 0;       // and its result code
  Health health_ = Health::Saving;
  std::string problem_;
  const char* failed_step_ = nullptr;  // of the commit failure last logged; null while commits work
  bool read_only_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_one_ = nullptr;
  sqlite3_stmt* delete_all_ = nullptr;
  sqlite3_stmt* checkpoint_ = nullptr;
  sqlite3_stmt* insert_run_ = nullptr;
  sqlite3_stmt* delete_run_ = nullptr;
  bool runs_unusable_ = false;  // its runs table is not ours: runs stay in memory
};

}  // namespace zr

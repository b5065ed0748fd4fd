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
  // preference database is renamed to "<path>.corrupt-<n>" together with its -wal/-shm files;
  // when no file can be used at all the store works in memory only (see persistent()).
  explicit SqlitePrefStore(std::string path);
  ~SqlitePrefStore() override;  // flushes

  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  // $XDG_DATA_HOME/zarvek/prefs.sqlite, else $HOME/.local/share/zarvek/prefs.sqlite.
  static std::string DefaultPath();

  // False when nothing reaches disk: the game carries on with what it has in memory.
  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

 protected:
  bool Persist(bool clearFirst, const std::vector<Change>& changes) override;
  void MakeDurable() override;

 private:
  enum class OpenResult { Ok, Unusable, Failed };

  OpenResult Open(std::string* why);
  OpenResult CheckSchema(std::string* why);
  bool Prepare(sqlite3_stmt** stmt, std::string_view sql);
  OpenResult Load(std::string* why);
  bool MoveAside(const std::string& why);
  void Close();
  bool Step(sqlite3_stmt* stmt);  // runs a statement that returns no rows, then resets it

  std::string path_;
  std::string last_error_;  // sqlite's message for the last failed Prepare or Step
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_one_ = nullptr;
  sqlite3_stmt* delete_all_ = nullptr;
  sqlite3_stmt* checkpoint_ = nullptr;
};

}  // namespace zr

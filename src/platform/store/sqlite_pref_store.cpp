#include "platform/store/sqlite_pref_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// Another copy of the game holding the write lock should cost a frame a hitch, not a freeze.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
constexpr const char* kCreateRuns =
    "CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, seed INTEGER NOT NULL, "
    "car TEXT NOT NULL, opponent TEXT NOT NULL, race_type TEXT NOT NULL, won INTEGER NOT NULL, "
    "finish REAL NOT NULL, season INTEGER NOT NULL, data TEXT NOT NULL)";
constexpr const char* kRunColumns = "id, time, seed, car, opponent, race_type, won, finish, season, data";
// Ids past this would not survive a round trip through a double-minded reader.
constexpr int64_t kMaxRunId = int64_t{1} << 53;

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Damage that moving the file aside cures; anything else (locks, permissions, a full disk)
// leaves the file alone.
bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

// "file:" names with the characters a URI gives meaning to escaped.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null pointer would bind SQL NULL rather than "".
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::string path) : path_(std::move(path)) {
  std::string why;
  OpenResult result = Open(false, &why);
  if (result == OpenResult::Unusable) {
    Close();
    result = MoveAside(why) ? Open(false, &why) : OpenResult::Failed;
  }
  // Progress that cannot be written can still be shown. Never moved aside from here: a file read
  // while another program writes it may look damaged without being so.
  std::error_code ec;
  bool locked = false;
  if (result == OpenResult::Failed && fs::is_regular_file(path_, ec)) {
    const int code = db_ ? sqlite3_errcode(db_) & 0xff : 0;
    locked = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    Close();
    std::string readWhy;
    if (Open(true, &readWhy) != OpenResult::Ok) Close();
  }
  if (db_ && read_only_) {
    health_ = locked ? Health::Locked : Health::ReadOnly;
    problem_ = result == OpenResult::Ok ? "the file is read-only" : why;
    Log::Error("Preferences: cannot write to ", path_, " (", problem_, "); loaded its ", size(),
               size() == 1 ? " key" : " keys", " read-only: progress is not saved this session");
    return;
  }
  if (result != OpenResult::Ok) {
    Close();
    health_ = Health::MemoryOnly;
    problem_ = why;
    Log::Error("Preferences: cannot use ", path_, " (", why,
               "); keeping preferences in memory only this session");
    return;
  }
  Log::Info("Preferences: opened ", path_, " holding ", size(), size() == 1 ? " key" : " keys");
  ProbeWriteLock();
}

SqlitePrefStore::~SqlitePrefStore() {
  Flush();
  Close();
}

std::string SqlitePrefStore::DefaultPath() {
  // Relative values are ignored, as the XDG base directory rules ask.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "zarvek" / "prefs.sqlite").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') {
    return (fs::path(home) / ".local" / "share" / "zarvek" / "prefs.sqlite").string();
  }
  return "zarvek/prefs.sqlite";
}

SqlitePrefStore::OpenResult SqlitePrefStore::Open(bool readOnly, std::string* why) {
  fs::path file(path_);
  // A device or a folder would be opened, and SQLite would create its journal beside it
  // (/dev/null-journal).
  std::error_code statError;
  fs::file_status status = fs::status(file, statError);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    *why = "it is not a regular file";
    return OpenResult::Failed;
  }
  if (!readOnly && file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      *why = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
      return OpenResult::Failed;
    }
  }
  // One connection used from one thread: SQLite's own locking would only cost time.
  // Read-only, the file is taken as immutable: no locks, no -shm to create, which is what a
  // read-only folder or another program's exclusive lock would refuse.
  int rc = readOnly ? sqlite3_open_v2(ImmutableUri(path_).c_str(), &db_,
                                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                    : sqlite3_open_v2(path_.c_str(), &db_,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
  }
  // Until the file has proved sound, closing must not checkpoint: a file that goes aside keeps
  // its bytes and its WAL exactly as found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite opens a file it may not write read-only by itself.
  read_only_ = readOnly || sqlite3_db_readonly(db_, "main") == 1;

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    std::string verdict = ColumnText(check, 0);
    sqlite3_finalize(check);
    if (verdict != "ok") {
      *why = "integrity check failed: " + verdict;
      return OpenResult::Unusable;
    }
  } else {
    *why = sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    return IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
  }

  bool hasTable = false;
  OpenResult result = CheckSchema(why, &hasTable);
  if (result != OpenResult::Ok) return result;

  if (!Prepare(&begin_, "BEGIN IMMEDIATE") || !Prepare(&commit_, "COMMIT") ||
      !Prepare(&rollback_, "ROLLBACK") ||
      !Prepare(&upsert_,
               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") ||
      !Prepare(&delete_one_, "DELETE FROM prefs WHERE key = ?1") ||
      !Prepare(&delete_all_, "DELETE FROM prefs") || !Prepare(&checkpoint_, "PRAGMA wal_checkpoint(FULL)")) {
    *why = "cannot prepare statements: " + last_error_;
    return OpenResult::Failed;
  }

  // A read-only file without the table holds no progress; there is nothing to load.
  result = hasTable ? Load(why) : OpenResult::Ok;
  if (result != OpenResult::Ok) return result;
  LoadRuns();
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

SqlitePrefStore::OpenResult SqlitePrefStore::CheckSchema(std::string* why, bool* hasTable) {
  // Runs one of the fixed queries below, handing each row to `onRow`; sets `why` on error.
  auto query = [&](const char* sql, auto&& onRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      onRow(stmt);
      rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) *why = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? OpenResult::Ok : (IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed);
  };

  int objects = 0;
  std::string prefsType;
  OpenResult result =
      query("SELECT type, name = 'prefs' COLLATE NOCASE FROM sqlite_master", [&](sqlite3_stmt* row) {
        ++objects;
        if (sqlite3_column_int(row, 1)) prefsType = ColumnText(row, 0);
      });
  if (result != OpenResult::Ok) return result;

  if (prefsType.empty() && objects > 0) {
    *why = "it holds other tables but no prefs table";
    return OpenResult::Unusable;
  }
  if (!prefsType.empty() && prefsType != "table") {
    *why = "its prefs is a " + prefsType + ", not a table";
    return OpenResult::Unusable;
  }
  if (!prefsType.empty()) {
    // Writes rely on exactly these columns and on key being the primary key.
    std::string columns;
    result = query("SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", [&](sqlite3_stmt* row) {
      columns += ColumnText(row, 0) + ":" + std::to_string(sqlite3_column_int(row, 1)) + " ";
    });
    if (result != OpenResult::Ok) return result;
    if (columns != "key:1 kind:0 value:0 ") {
      *why = "its prefs table has the wrong columns (" + columns + ")";
      return OpenResult::Unusable;
    }
  }

  *hasTable = !prefsType.empty();
  if (read_only_) return OpenResult::Ok;  // the file stays exactly as found

  // A file that holds nothing yet has nothing to lose, so setting it up (WAL, the table) waits on
  // no disk syncs: cut short by a crash it is an empty store again, or fails its check at the next
  // start and is set aside like any damaged file. Every later commit is synced as usual.
  const bool fresh = objects == 0;
  if (fresh) {
    result = query("PRAGMA synchronous=OFF", [](sqlite3_stmt*) {});
    if (result != OpenResult::Ok) return result;
  }
  // journal_mode answers with the mode it ended in.
  std::string mode;
  result = query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
  if (result != OpenResult::Ok) return result;
  if (mode != "wal") Log::Warn("Preferences: ", path_, " stays in journal mode '", mode, "', not WAL");
  if (prefsType.empty()) {
    result = query(kCreateTable, [](sqlite3_stmt*) {});
    if (result != OpenResult::Ok) return result;
  }
  return query("PRAGMA synchronous=NORMAL", [](sqlite3_stmt*) {});
}

SqlitePrefStore::OpenResult SqlitePrefStore::Load(std::string* why) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return OpenResult::Failed;
  }
  std::map<std::string, PrefValue, std::less<>> values;
  // Rows whose value is of another kind than their kind says: converted or dropped once loaded.
  std::vector<std::pair<std::string, std::string>> wrongKind;
  std::vector<std::string> realInts;  // int rows holding a whole real, taken as that int
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = ColumnText(stmt, 0);
    std::string kind = ColumnText(stmt, 1);
    const int type = sqlite3_column_type(stmt, 2);
    const char* skip = nullptr;
    PrefValue value;
    if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) {
      skip = "no key";
    } else if (kind != "int" && kind != "float" && kind != "string") {
      skip = "an unknown kind";
    } else if (type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        skip = "an integer out of 32-bit range";
      } else {
        value = static_cast<int>(v);
      }
    } else if (type == SQLITE_FLOAT) {
      double v = sqlite3_column_double(stmt, 2);
      // Through a float, a big whole number would lose its last digits.
      if (kind == "int" && v >= -2147483648.0 && v < 2147483648.0 && v == std::trunc(v)) {
        value = static_cast<int>(v);
        realInts.push_back(key);
      } else if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
        skip = "a number out of float range";
      } else {
        value = static_cast<float>(v);
      }
    } else if (type == SQLITE_NULL && kind == "float") {
      // SQLite stores a NaN as NULL.
      value = std::numeric_limits<float>::quiet_NaN();
    } else if (type == SQLITE_TEXT) {
      value = ColumnText(stmt, 2);
    } else {
      skip = type == SQLITE_NULL ? "no value" : "a blob";
    }
    if (skip) {
      Log::Warn("Preferences: skipped key \"", key, "\" in ", path_, ": kind '", kind, "' holds ", skip);
      continue;
    }
    const char* holds = std::holds_alternative<int>(value)     ? "int"
                        : std::holds_alternative<float>(value) ? "float"
                                                               : "string";
    if (kind != holds) wrongKind.emplace_back(key, kind);
    values.insert_or_assign(std::move(key), std::move(value));
  }
  if (rc != SQLITE_DONE) *why = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
  ReplaceAll(std::move(values));
  for (const auto& [key, kind] : wrongKind) {
    if (kind == "int") {
      FindInt(key);
    } else if (kind == "float") {
      FindFloat(key);
    } else {
      FindString(key);
    }
  }
  for (const std::string& key : realInts) {
    Log::Warn("Preferences: key \"", key, "\" in ", path_, " holds a real where an int is read; rewritten as that int");
    MarkForRewrite(key);
  }
  return OpenResult::Ok;
}

void SqlitePrefStore::LoadRuns() {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'runs'", -1,
                         &stmt, nullptr) != SQLITE_OK ||
      sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) == 0) {
    sqlite3_finalize(stmt);
    return;
  }
  sqlite3_finalize(stmt);
  const std::string sql = std::string("SELECT ") + kRunColumns + " FROM runs ORDER BY id";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    Log::Warn("Preferences: the runs table in ", path_, " cannot be read (", sqlite3_errmsg(db_),
              "); race recordings are kept in memory only this session");
    runs_unusable_ = true;
    return;
  }
  std::map<int64_t, RunRecord> runs;
  int skipped = 0;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    RunRecord r;
    r.id = sqlite3_column_int64(stmt, 0);
    if (r.id <= 0 || r.id > kMaxRunId || sqlite3_column_type(stmt, 9) != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    r.time = sqlite3_column_int64(stmt, 1);
    r.seed = static_cast<uint64_t>(sqlite3_column_int64(stmt, 2));
    r.car = ColumnText(stmt, 3);
    r.opponent = ColumnText(stmt, 4);
    r.raceType = ColumnText(stmt, 5);
    r.won = sqlite3_column_int(stmt, 6) != 0;
    r.finish = sqlite3_column_double(stmt, 7);
    r.season = sqlite3_column_int(stmt, 8);
    r.data = ColumnText(stmt, 9);
    const int64_t id = r.id;
    runs.insert_or_assign(id, std::move(r));
  }
  if (rc != SQLITE_DONE) {
    Log::Warn("Preferences: reading the runs in ", path_, " failed (", sqlite3_errmsg(db_),
              "); race recordings are kept in memory only this session");
    runs_unusable_ = true;
  }
  sqlite3_finalize(stmt);
  if (skipped > 0) Log::Warn("Preferences: skipped ", skipped, skipped == 1 ? " run" : " runs", " in ", path_,
                             " without a usable id or data");
  if (!runs_unusable_) ReplaceRuns(std::move(runs));
}

bool SqlitePrefStore::PrepareRuns() {
  if (insert_run_) return true;
  sqlite3_stmt* create = nullptr;
  int rc = sqlite3_prepare_v2(db_, kCreateRuns, -1, &create, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(create);
  sqlite3_finalize(create);
  if (rc != SQLITE_DONE) {
    last_error_ = sqlite3_errmsg(db_);
    last_code_ = rc & 0xff;
    return false;
  }
  const std::string insert = std::string("INSERT OR REPLACE INTO runs(") + kRunColumns +
                             ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
  return Prepare(&insert_run_, insert) && Prepare(&delete_run_, "DELETE FROM runs WHERE id = ?1");
}

bool SqlitePrefStore::PersistRuns() {
  if (runs_unusable_ || (addedRuns().empty() && deletedRuns().empty())) return true;
  // The rollback after a failure may take the new table with it: prepare afresh next time.
  auto failed = [this] {
    for (sqlite3_stmt** stmt : {&insert_run_, &delete_run_}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    return false;
  };
  if (!PrepareRuns()) return failed();
  for (int64_t id : deletedRuns()) {
    sqlite3_bind_int64(delete_run_, 1, id);
    if (!Step(delete_run_)) return failed();
  }
  for (int64_t id : addedRuns()) {
    const RunRecord* r = FindRun(id);
    if (!r) continue;
    sqlite3_bind_int64(insert_run_, 1, r->id);
    sqlite3_bind_int64(insert_run_, 2, r->time);
    sqlite3_bind_int64(insert_run_, 3, static_cast<sqlite3_int64>(r->seed));
    BindText(insert_run_, 4, r->car);
    BindText(insert_run_, 5, r->opponent);
    BindText(insert_run_, 6, r->raceType);
    sqlite3_bind_int(insert_run_, 7, r->won ? 1 : 0);
    sqlite3_bind_double(insert_run_, 8, r->finish);
    sqlite3_bind_int(insert_run_, 9, r->season);
    BindText(insert_run_, 10, r->data);
    if (!Step(insert_run_)) return failed();
  }
  return true;
}

bool SqlitePrefStore::Prepare(sqlite3_stmt** stmt, std::string_view sql) {
  int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, stmt,
                              nullptr);
  if (rc != SQLITE_OK) last_error_ = sqlite3_errmsg(db_);
  return rc == SQLITE_OK;
}

bool SqlitePrefStore::Step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    last_error_ = sqlite3_errmsg(db_);
    last_code_ = rc & 0xff;
  }
  sqlite3_reset(stmt);  // every use binds all its parameters afresh
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefStore::MoveAside(const std::string& why) {
  std::string target;
  for (int n = 1; n < 10000 && target.empty(); ++n) {
    std::string candidate = path_ + ".corrupt-" + std::to_string(n);
    bool taken = Exists(candidate);
    for (const char* suffix : kCompanions) taken = taken || Exists(candidate + suffix);
    if (!taken) target = std::move(candidate);
  }
  if (target.empty()) {
    Log::Error("Preferences: ", path_, " is unusable (", why, ") and there is no free name to move it to");
    return false;
  }

  // The database and the files beside it go together or not at all.
  std::vector<std::pair<std::string, std::string>> moved;
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (!ec) moved.emplace_back(path_, target);
  for (const char* suffix : kCompanions) {
    if (ec || !Exists(path_ + suffix)) continue;
    fs::rename(path_ + suffix, target + suffix, ec);
    if (!ec) moved.emplace_back(path_ + suffix, target + suffix);
  }
  if (ec) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      std::error_code undo;
      fs::rename(it->second, it->first, undo);
    }
    Log::Error("Preferences: ", path_, " is unusable (", why, ") and could not be moved to ", target, ": ",
               ec.message());
    return false;
  }
  Log::Error("Preferences: ", path_, " is unusable (", why, "); moved it to ", target,
             " and starting with fresh preferences");
  return true;
}

void SqlitePrefStore::Close() {
  for (sqlite3_stmt** stmt :
       {&begin_, &commit_, &rollback_, &upsert_, &delete_one_, &delete_all_, &checkpoint_, &insert_run_,
        &delete_run_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePrefStore::CommitFailed(const char* step) {
  const bool busy = last_code_ == SQLITE_BUSY || last_code_ == SQLITE_LOCKED;
  if (step != failed_step_ || last_error_ != problem_) {
    Log::Error("Preferences: could not save to ", path_, " (", step, "): ", last_error_,
               "; the changes stay pending (logged again when this changes)");
    failed_step_ = step;
    problem_ = last_error_;
  }
  health_ = busy ? Health::Locked : Health::Failing;
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  // While the lock is held elsewhere, each frame's retry must not wait for it.
  if (busy) sqlite3_busy_timeout(db_, 0);
  return false;
}

bool SqlitePrefStore::Persist(bool clearFirst, const std::vector<Change>& changes) {
  if (!db_) return true;  // memory only: memory is all there is
  if (read_only_) return false;  // said once, at open
  if (!Step(begin_)) return CommitFailed("begin");
  if (clearFirst && !Step(delete_all_)) return CommitFailed("clear");
  for (const Change& change : changes) {
    if (!change.value) {
      BindText(delete_one_, 1, change.key);
      if (!Step(delete_one_)) return CommitFailed("delete");
      continue;
    }
    BindText(upsert_, 1, change.key);
    if (const int* i = std::get_if<int>(change.value)) {
      BindText(upsert_, 2, "int");
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(change.value)) {
      BindText(upsert_, 2, "float");
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
      BindText(upsert_, 2, "string");
      BindText(upsert_, 3, std::get<std::string>(*change.value));
    }
    if (!Step(upsert_)) return CommitFailed("write");
  }
  if (!PersistRuns()) return CommitFailed("runs");
  if (!Step(commit_)) return CommitFailed("commit");
  if (health_ != Health::Saving) Resumed();
  return true;
}

void SqlitePrefStore::Resumed() {
  Log::Info("Preferences: saving to ", path_, " works again");
  health_ = Health::Saving;
  problem_.clear();
  failed_step_ = nullptr;
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

void SqlitePrefStore::ProbeWriteLock() {
  if (!Step(begin_)) {
    CommitFailed("begin");
    return;
  }
  Step(rollback_);
  if (health_ != Health::Saving) Resumed();
}

void SqlitePrefStore::Idle() {
  // Cheap while the lock is held: the busy wait is off until saving works again.
  if (db_ && !read_only_ && health_ == Health::Locked) ProbeWriteLock();
}

void SqlitePrefStore::BeforeFlush() {
  // Pause and quit are worth the wait a frame is not.
  if (db_ && !read_only_) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

void SqlitePrefStore::MakeDurable() {
  if (!db_ || read_only_) return;
  int rc = sqlite3_step(checkpoint_);
  if (rc == SQLITE_ROW && sqlite3_column_int(checkpoint_, 0) != 0) {
    Log::Warn("Preferences: checkpoint of ", path_, " could not finish: the database is busy");
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Preferences: checkpoint of ", path_, " failed: ", sqlite3_errmsg(db_));
  }
  sqlite3_reset(checkpoint_);
}

std::string_view SqlitePrefStore::SaveProblem() const {
  switch (health_) {
    case Health::Saving:
      return {};
    case Health::MemoryOnly:
      return "No save file: progress cannot be saved";
    case Health::ReadOnly:
      return "Save file is read-only: progress cannot be saved";
    case Health::Locked:
      return "Save file in use by another program: progress cannot be saved";
    case Health::Failing:
      break;
  }
  return "Saving failed: progress cannot be saved right now";
}

}  // namespace zr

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

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null pointer would bind SQL NULL rather than "".
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::string path) : path_(std::move(path)) {
  std::string why;
  OpenResult result = Open(&why);
  if (result == OpenResult::Unusable) {
    Close();
    result = MoveAside(why) ? Open(&why) : OpenResult::Failed;
  }
  if (result != OpenResult::Ok) {
    Close();
    Log::Error("Preferences: cannot use ", path_, " (", why,
               "); keeping preferences in memory only this session");
    return;
  }
  Log::Info("Preferences: opened ", path_, " holding ", size(), size() == 1 ? " key" : " keys");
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

SqlitePrefStore::OpenResult SqlitePrefStore::Open(std::string* why) {
  fs::path file(path_);
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      *why = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
      return OpenResult::Failed;
    }
  }
  // One connection used from one thread: SQLite's own locking would only cost time.
  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
  }
  // Until the file has proved sound, closing must not checkpoint: a file that goes aside keeps
  // its bytes and its WAL exactly as found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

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

  OpenResult result = CheckSchema(why);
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

  result = Load(why);
  if (result != OpenResult::Ok) return result;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

SqlitePrefStore::OpenResult SqlitePrefStore::CheckSchema(std::string* why) {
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

  // journal_mode answers with the mode it ended in.
  std::string mode;
  result = query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
  if (result != OpenResult::Ok) return result;
  if (mode != "wal") Log::Warn("Preferences: ", path_, " stays in journal mode '", mode, "', not WAL");
  result = query("PRAGMA synchronous=NORMAL", [](sqlite3_stmt*) {});
  if (result != OpenResult::Ok) return result;
  if (prefsType.empty()) return query(kCreateTable, [](sqlite3_stmt*) {});
  return OpenResult::Ok;
}

SqlitePrefStore::OpenResult SqlitePrefStore::Load(std::string* why) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return OpenResult::Failed;
  }
  std::map<std::string, PrefValue, std::less<>> values;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = ColumnText(stmt, 0);
    std::string kind = ColumnText(stmt, 1);
    int type = sqlite3_column_type(stmt, 2);
    const char* skip = nullptr;
    if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) {
      skip = "no key";
    } else if (kind == "int") {
      sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (type != SQLITE_INTEGER) {
        skip = "an int that is not an integer";
      } else if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        skip = "an int out of 32-bit range";
      } else {
        values.insert_or_assign(std::move(key), static_cast<int>(v));
      }
    } else if (kind == "float") {
      double v = sqlite3_column_double(stmt, 2);
      if (type == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
      } else if (type != SQLITE_FLOAT) {
        skip = "a float that is not a real number";
      } else if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
        skip = "a float out of range";
      } else {
        values.insert_or_assign(std::move(key), static_cast<float>(v));
      }
    } else if (kind == "string") {
      if (type != SQLITE_TEXT) {
        skip = "a string that is not text";
      } else {
        values.insert_or_assign(std::move(key), ColumnText(stmt, 2));
      }
    } else {
      skip = "an unknown kind";
    }
    if (skip) {
      Log::Warn("Preferences: skipped key \"", key, "\" in ", path_, ": kind '", kind, "' holds ", skip);
    }
  }
  if (rc != SQLITE_DONE) *why = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
  ReplaceAll(std::move(values));
  return OpenResult::Ok;
}

bool SqlitePrefStore::Prepare(sqlite3_stmt** stmt, std::string_view sql) {
  int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, stmt,
                              nullptr);
  if (rc != SQLITE_OK) last_error_ = sqlite3_errmsg(db_);
  return rc == SQLITE_OK;
}

bool SqlitePrefStore::Step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) last_error_ = sqlite3_errmsg(db_);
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
       {&begin_, &commit_, &rollback_, &upsert_, &delete_one_, &delete_all_, &checkpoint_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePrefStore::Persist(bool clearFirst, const std::vector<Change>& changes) {
  if (!db_) return true;  // memory only: memory is all there is
  auto fail = [&](const char* step) {
    std::string message = last_error_;
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    Log::Error("Preferences: could not save to ", path_, " (", step, "): ", message,
               "; the changes stay pending");
    return false;
  };

  if (!Step(begin_)) return fail("begin");
  if (clearFirst && !Step(delete_all_)) return fail("clear");
  for (const Change& change : changes) {
    if (!change.value) {
      BindText(delete_one_, 1, change.key);
      if (!Step(delete_one_)) return fail("delete");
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
    if (!Step(upsert_)) return fail("write");
  }
  if (!Step(commit_)) return fail("commit");
  return true;
}

void SqlitePrefStore::MakeDurable() {
  if (!db_) return;
  int rc = sqlite3_step(checkpoint_);
  if (rc == SQLITE_ROW && sqlite3_column_int(checkpoint_, 0) != 0) {
    Log::Warn("Preferences: checkpoint of ", path_, " could not finish: the database is busy");
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error("Preferences: checkpoint of ", path_, " failed: ", sqlite3_errmsg(db_));
  }
  sqlite3_reset(checkpoint_);
}

}  // namespace zr

// The saved state: text keys holding one int, float or string each. Reads come from memory;
// writes change memory at once and reach the backing store at the next Commit.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zr {

using PrefValue = std::variant<int, float, std::string>;

// A race as it was run: what it was and what a re-run needs (`data`, opaque here).
struct RunRecord {
  int64_t id = 0;
  int64_t time = 0;   // Unix seconds (UTC) when it finished
  uint64_t seed = 0;  // the game's random seed that session
  std::string car, opponent, raceType;
  bool won = false;
  double finish = 0.0;  // the player's finish, seconds after the signal
  int season = 0;
  std::string data;
};

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  bool HasKey(std::string_view key) const;
  // A value stored as another kind that converts exactly ("1" or 1.0 for an int, 2 for a float,
  // any finite number for a string) is read as that and rewritten in the kind asked for; one
  // that does not convert is deleted, as if it had never been there. Either way with one warning.
  // Absent: nullopt.
  std::optional<int> FindInt(std::string_view key) const;
  std::optional<float> FindFloat(std::string_view key) const;
  std::optional<std::string> FindString(std::string_view key) const;
  // 0, 0.0 and "" when absent (or deleted as above).
  int GetInt(std::string_view key) const { return FindInt(key).value_or(0); }
  float GetFloat(std::string_view key) const { return FindFloat(key).value_or(0.0f); }
  std::string GetString(std::string_view key) const { return FindString(key).value_or(std::string()); }
  // As stored, of whichever kind.
  std::optional<PrefValue> Get(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // End of a frame: writes what changed since the last commit in one transaction; nothing when
  // nothing changed.
  void Commit();
  // Pause and quit: commits, then makes the commits durable against power loss.
  void Flush();

  // Race recordings, kept beside the keys (a table of their own in a file) and written by the
  // same Commit as the frame's keys. DeleteAll leaves them alone.
  // Gives the run the next id (returned) and keeps it.
  int64_t AddRun(RunRecord run);
  // Rewrites the run of `run.id`; false (and nothing kept) when there is none.
  bool ReplaceRun(RunRecord run);
  void DeleteRun(int64_t id);
  const RunRecord* FindRun(int64_t id) const;
  // By id, oldest first.
  const std::map<int64_t, RunRecord>& runs() const { return runs_; }

  bool HasPendingChanges() const {
    return cleared_ || !dirty_.empty() || !addedRuns_.empty() || !deletedRuns_.empty();
  }
  // For the player, while progress is not reaching the backing store (read-only, locked, memory
  // only, failing commits); empty while it is.
  virtual std::string_view SaveProblem() const { return {}; }
  size_t size() const { return values_.size(); }
  const std::map<std::string, PrefValue, std::less<>>& values() const { return values_; }

 protected:
  struct Change {
    std::string_view key;
    const PrefValue* value;  // null: the key was deleted
  };
  // One transaction: when `clearFirst`, every stored key goes before `changes` apply. False when
  // it could not be written; the changes then stay pending for the next commit.
  virtual bool Persist(bool clearFirst, const std::vector<Change>& changes) = 0;
  virtual void MakeDurable() {}
  // Before the commit of a Flush, the last chance at pause or quit.
  virtual void BeforeFlush() {}
  // A commit with nothing to write.
  virtual void Idle() {}
  // Loads what the backing store holds, replacing memory; for subclasses' constructors.
  void ReplaceAll(std::map<std::string, PrefValue, std::less<>> values);
  // A loaded key whose stored row is to be written again at the next commit.
  void MarkForRewrite(std::string_view key) const;
  // Loaded runs, replacing memory; for subclasses' constructors.
  void ReplaceRuns(std::map<int64_t, RunRecord> runs);
  // For Persist: the runs added and deleted since the last commit, to go in the same transaction.
  const std::set<int64_t>& addedRuns() const { return addedRuns_; }
  const std::set<int64_t>& deletedRuns() const { return deletedRuns_; }

 private:
  void Set(std::string_view key, PrefValue value);
  // The value of `key` as `T`, converting or dropping one of another kind.
  template <class T>
  std::optional<T> Find(std::string_view key) const;

  // Mutable: a read repairs a value of the wrong kind in place.
  mutable std::map<std::string, PrefValue, std::less<>> values_;
  mutable std::set<std::string, std::less<>> dirty_;
  bool cleared_ = false;
  std::vector<Change> changes_;  // kept so a commit that keeps failing allocates nothing
  std::map<int64_t, RunRecord> runs_;
  std::set<int64_t> addedRuns_, deletedRuns_;
  int64_t nextRunId_ = 1;
};

// Keeps everything in memory only: for tests and for a game that could not open its file.
class MemoryPrefStore final : public PrefStore {
 public:
  int commits() const { return commits_; }

 protected:
  bool Persist(bool, const std::vector<Change>&) override {
    ++commits_;
    return true;
  }

 private:
  int commits_ = 0;
};

}  // namespace zr

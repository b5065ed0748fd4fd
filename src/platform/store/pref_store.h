// The saved state: text keys holding one int, float or string each. Reads come from memory;
// writes change memory at once and reach the backing store at the next Commit.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zr {

using PrefValue = std::variant<int, float, std::string>;

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  bool HasKey(std::string_view key) const;
  // 0, 0.0 and "" when absent or stored as another kind.
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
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

  bool HasPendingChanges() const { return cleared_ || !dirty_.empty(); }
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
  // Loads what the backing store holds, replacing memory; for subclasses' constructors.
  void ReplaceAll(std::map<std::string, PrefValue, std::less<>> values);

 private:
  void Set(std::string_view key, PrefValue value);

  std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  bool cleared_ = false;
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

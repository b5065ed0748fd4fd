/*
 * Keeps named events in one vector in the order they arrive and judges that order for tests.
 * Events come in through Record, directly, from a Note callback or from a MessageRecorder
 * listening on a component. Exactly and InOrder compare names only; values appear in the failure
 * text and through ValuesOf.
 */
#include "support/recorder.h"

#include <ostream>
#include <sstream>
#include <type_traits>
#include <utility>
#include <variant>

namespace zr::test {

std::string Describe(const Recorded& event) {
  std::ostringstream out;
  out << event.name;
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // An event without a value prints as its bare name. Strings are quoted, so "5" the text
        // and 5 the number look different.
        if constexpr (std::is_same_v<V, std::monostate>) {
        } else if constexpr (std::is_same_v<V, std::string>) {
          out << "(\"" << v << "\")";
        } else if constexpr (std::is_same_v<V, bool>) {
          out << (v ? "(true)" : "(false)");
        } else {
          out << "(" << v << ")";
        }
      },
      event.value);
  return out.str();
}

// GoogleTest finds this by its name and namespace when it prints a Recorded in a failed
// comparison.
void PrintTo(const Recorded& event, std::ostream* os) { *os << Describe(event); }

void Recorder::Record(std::string name, MessageArg value) { events_.push_back({std::move(name), std::move(value)}); }

std::function<void()> Recorder::Note(std::string name) {
  // The callback holds `this`, so the recorder must stay alive and in place while it can run. The
  // name is copied on each call, which lets it run repeatedly.
  return [this, name = std::move(name)] { Record(name); };
}

std::vector<std::string> Recorder::names() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (const Recorded& e : events_) out.push_back(e.name);
  return out;
}

std::vector<MessageArg> Recorder::ValuesOf(std::string_view name) const {
  std::vector<MessageArg> out;
  for (const Recorded& e : events_)
    if (e.name == name) out.push_back(e.value);
  return out;
}

int Recorder::Count(std::string_view name) const {
  int n = 0;
  for (const Recorded& e : events_) n += e.name == name;
  return n;
}

std::string Recorder::Listing() const {
  std::string out = "[";
  for (size_t i = 0; i < events_.size(); ++i) out += (i ? ", " : "") + Describe(events_[i]);
  return out + "]";
}

namespace {

std::string Names(std::initializer_list<std::string_view> names) {
  std::string out = "[";
  bool first = true;
  for (std::string_view n : names) {
    out += first ? "" : ", ";
    out += n;
    first = false;
  }
  return out + "]";
}

}  // namespace

::testing::AssertionResult Recorder::Exactly(std::initializer_list<std::string_view> expected) const {
  // Comparing sizes first keeps the indexing below in range and catches extra events at the end.
  bool same = expected.size() == events_.size();
  size_t i = 0;
  for (std::string_view n : expected) {
    if (!same) break;
    same = events_[i++].name == n;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "recorded " << Listing() << ", expected exactly " << Names(expected);
}

::testing::AssertionResult Recorder::InOrder(std::initializer_list<std::string_view> expected) const {
  // This position only moves forward, so a name found before an earlier match does not count.
  size_t at = 0;
  for (std::string_view n : expected) {
    while (at < events_.size() && events_[at].name != n) ++at;
    if (at == events_.size())
      return ::testing::AssertionFailure() << "no '" << n << "' where " << Names(expected) << " needs it in "
                                           << Listing();
    // Steps past the match, so one event cannot serve twice: {"A", "A"} needs two.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

void MessageRecorder::Listen(const std::string& op, std::function<void()> then) {
  // Recording comes before `then`, so whatever `then` adds to a shared log follows the message
  // that caused it.
  On(op, [this, op, then = std::move(then)](const MessageArg& arg) {
    log_->Record(op, arg);
    if (then) then();
  });
}

}  // namespace zr::test

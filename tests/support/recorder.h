// A log of named events in the order they happened, each with an optional value, and checks on
// that order. One log can take events from several sources (components, widget signals, hooks)
// so a test sees how they interleave.
#pragma once
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/message.h"

namespace zr::test {

struct Recorded {
  std::string name;
  MessageArg value{};
  bool operator==(const Recorded&) const = default;
};
// "name" or "name(value)", as failures print it.
std::string Describe(const Recorded& event);
void PrintTo(const Recorded& event, std::ostream* os);

class Recorder {
 public:
  void Record(std::string name, MessageArg value = {});
  // A callback that records `name` each time it runs: `button.onPress += log.Note("press")`.
  std::function<void()> Note(std::string name);

  const std::vector<Recorded>& events() const { return events_; }
  std::vector<std::string> names() const;
  // The values recorded under `name`, in order.
  std::vector<MessageArg> ValuesOf(std::string_view name) const;
  int Count(std::string_view name) const;
  bool empty() const { return events_.empty(); }
  void Clear() { events_.clear(); }

  // Exactly these names, in this order, and nothing else.
  ::testing::AssertionResult Exactly(std::initializer_list<std::string_view> expected) const;
  // These names in this order, with anything else before, between or after them.
  ::testing::AssertionResult InOrder(std::initializer_list<std::string_view> expected) const;

 private:
  std::string Listing() const;

  std::vector<Recorded> events_;
};

// Records the operations sent to its object by name, with their argument, in its own log or in
// one shared with others.
class MessageRecorder : public Component {
 public:
  MessageRecorder() = default;
  explicit MessageRecorder(Recorder& shared) : log_(&shared) {}

  // Records `op` each time it arrives, then runs `then`.
  void Listen(const std::string& op, std::function<void()> then = {});
  Recorder& log() { return *log_; }
  const Recorder& log() const { return *log_; }

 private:
  Recorder own_;
  Recorder* log_ = &own_;
};

}  // namespace zr::test

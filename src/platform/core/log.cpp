/*
 * Formats log lines and passes them to a sink or standard error. One mutex guards the level, clock
 * and sink, which all threads share.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace zr {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minimum = LogLevel::Info;
  std::function<double()> clock;
  Log::Sink sink;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // Held through the clock and sink calls, so neither may call back into Log: the mutex is not
  // recursive.
  std::lock_guard lock(s.mutex);
  if (level < s.minimum) return;
  double t = s.clock ? s.clock() : 0.0;
  char stamp[48];
  // At 12.5 seconds an info line starts "[   12.500] info    "; snprintf cuts off anything beyond
  // the buffer.
  std::snprintf(stamp, sizeof stamp, "[%9.3f] %-7s ", t, LogLevelName(level));
  std::string line = stamp;
  line += message;
  if (s.sink) {
    s.sink(level, line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

LogLevel Log::MinimumLevel() {
  std::lock_guard lock(State().mutex);
  return State().minimum;
}

void Log::SetClock(std::function<double()> seconds) {
  std::lock_guard lock(State().mutex);
  State().clock = std::move(seconds);
}

std::function<double()> Log::Clock() {
  std::lock_guard lock(State().mutex);
  // Returns a copy, so a caller can keep the current clock and put it back later.
  return State().clock;
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

}  // namespace zr

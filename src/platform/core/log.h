// Leveled log lines to standard error, stamped with game time.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace zr {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view line)>;

  template <class... A> static void Debug(const A&... a) { Write(LogLevel::Debug, Join(a...)); }
  template <class... A> static void Info(const A&... a) { Write(LogLevel::Info, Join(a...)); }
  template <class... A> static void Warn(const A&... a) { Write(LogLevel::Warning, Join(a...)); }
  template <class... A> static void Error(const A&... a) { Write(LogLevel::Error, Join(a...)); }

  static void Write(LogLevel level, std::string_view message);
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  // Where the time stamp comes from; the engine points it at its game time.
  static void SetClock(std::function<double()> seconds);
  static std::function<double()> Clock();
  // Replaces standard error (tests capture lines); an empty sink restores it.
  static void SetSink(Sink sink);

 private:
  template <class... A> static std::string Join(const A&... a) {
    std::ostringstream out;
    (out << ... << a);
    return out.str();
  }
};

const char* LogLevelName(LogLevel level);

}  // namespace zr

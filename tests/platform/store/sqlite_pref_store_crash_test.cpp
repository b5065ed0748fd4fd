// The game killed at any moment, over and over on the same file: no committed frame may be lost
// and no frame may be half there.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/store/sqlite_pref_store.h"
#include "store_test_support.h"

namespace zr::test {
namespace {

using test::FileExists;
using test::LogCapture;
using test::RawDb;
using test::TempDir;

// Frame f writes every key of slot f % kSlots as f * 1000 + j, then "last" = f. Reusing slots
// keeps the file small however fast frames go, and makes each frame overwrite an older one.
constexpr int kSlots = 40;
constexpr int kKeysPerFrame = 25;
constexpr int kRuns = 40;

std::string Key(int slot, int j) { return "k" + std::to_string(slot) + "_" + std::to_string(j); }

// The game: plays frames until killed, reporting each frame once its commit has returned.
[[noreturn]] void PlayUntilKilled(const std::string& path, int reportFd) {
  // A warning here means the store did not find the file sound.
  Log::SetSink([](LogLevel level, std::string_view) {
    if (level >= LogLevel::Warning) _exit(3);
  });
  SqlitePrefStore store(path);
  if (!store.persistent()) _exit(4);
  for (int frame = store.GetInt("last") + 1;; ++frame) {
    for (int j = 0; j < kKeysPerFrame; ++j) store.SetInt(Key(frame % kSlots, j), frame * 1000 + j);
    store.SetInt("last", frame);
    store.Commit();
    if (store.HasPendingChanges()) _exit(5);
    if (write(reportFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(6);
  }
}

struct GameRun {
  std::vector<int> reported;  // frames the game said were committed, in order
  int status = 0;
};

// Kills the game `delay` after it starts or, with `afterFirstFrame`, after its first report.
GameRun PlayAndKill(const std::string& path, bool afterFirstFrame, std::chrono::microseconds delay) {
  GameRun run;
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return run;
  }
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    PlayUntilKilled(path, fds[1]);
  }
  close(fds[1]);
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    close(fds[0]);
    return run;
  }

  // Keep reading while the game plays, so a full pipe never stalls it.
  std::string bytes;
  char buffer[4096];
  bool armed = !afterFirstFrame;
  auto deadline = std::chrono::steady_clock::now() + (armed ? delay : std::chrono::seconds(10));
  bool open = true;
  while (open) {
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds(0)) break;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    pollfd p{fds[0], POLLIN, 0};
    if (ppoll(&p, 1, &wait, nullptr) > 0) {
      ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
      open = n > 0;
    }
    if (!armed && bytes.size() >= sizeof(int)) {
      armed = true;
      deadline = std::chrono::steady_clock::now() + delay;
    }
  }
  kill(pid, SIGKILL);
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(pid, &run.status, 0);

  run.reported.resize(bytes.size() / sizeof(int));
  if (!bytes.empty()) std::memcpy(run.reported.data(), bytes.data(), run.reported.size() * sizeof(int));
  return run;
}

// What the file must hold once frame `last` is the newest complete one.
std::map<std::string, int> Expected(int last) {
  std::map<std::string, int> rows;
  if (last > 0) rows["last"] = last;
  for (int frame = std::max(1, last - kSlots + 1); frame <= last; ++frame) {
    for (int j = 0; j < kKeysPerFrame; ++j) rows[Key(frame % kSlots, j)] = frame * 1000 + j;
  }
  return rows;
}

// The first difference, briefly; empty when the two agree.
std::string FirstDifference(const std::map<std::string, int>& found,
                            const std::map<std::string, int>& expected) {
  for (const auto& [key, value] : expected) {
    auto it = found.find(key);
    if (it == found.end()) return key + " is missing";
    if (it->second != value)
      return key + " = " + std::to_string(it->second) + ", not " + std::to_string(value);
  }
  for (const auto& [key, value] : found) {
    if (!expected.count(key)) return key + " = " + std::to_string(value) + " should not be there";
  }
  return {};
}

TEST(SqlitePrefStoreCrash, KilledGameLosesNoCommittedFrameAndLeavesNoneHalfWritten) {
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  std::mt19937 rng(1234567);
  int verified = 0;  // the newest frame found complete so far
  int killedMidFrame = 0;
  int playedRuns = 0;

  for (int r = 0; r < kRuns; ++r) {
    SCOPED_TRACE("run " + std::to_string(r));
    // Every fourth kill lands around start-up (open, WAL recovery, load); the rest mid-play.
    bool atStartUp = r % 4 == 0;
    auto delay =
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, atStartUp ? 3000 : 20000)(rng));
    GameRun run = PlayAndKill(path, !atStartUp, delay);
    playedRuns += !run.reported.empty();
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
        << "the game stopped by itself, exit code " << (WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1);

    // The game carries on from the newest complete frame, one frame after another.
    for (size_t i = 0; i < run.reported.size(); ++i) {
      ASSERT_EQ(run.reported[i], verified + 1 + static_cast<int>(i));
    }
    int newestReported = run.reported.empty() ? verified : run.reported.back();

    ASSERT_FALSE(FileExists(path + ".corrupt-1"));
    RawDb raw(path);
    ASSERT_EQ(raw.One("PRAGMA integrity_check"), "ok");
    std::map<std::string, int> found;
    if (raw.One("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'") == "1") {
      for (const auto& row : raw.Rows("SELECT key, kind, value FROM prefs")) {
        ASSERT_EQ(row[1], "int") << row[0];
        found[row[0]] = std::stoi(row[2]);
      }
    }
    int last = found.count("last") ? found["last"] : 0;
    // Killed between a commit and its report, the file may be one frame ahead; never behind.
    ASSERT_GE(last, newestReported);
    ASSERT_LE(last, newestReported + 1);
    killedMidFrame += last == newestReported + 1;
    ASSERT_EQ(FirstDifference(found, Expected(last)), "") << "the file should hold frames 1.." << last;
    verified = last;
  }

  LogCapture log;
  SqlitePrefStore store(path);
  EXPECT_TRUE(log.AtLeast(LogLevel::Warning).empty());
  EXPECT_EQ(store.GetInt("last"), verified);
  EXPECT_EQ(store.size(), Expected(verified).size());
  // Most kills must land among real commits for any of this to mean something.
  EXPECT_GE(playedRuns, kRuns * 3 / 4);
  std::printf("[          ] %d frames over %d kills (%d mid-play), %d between a commit and its report\n",
              verified, kRuns, playedRuns, killedMidFrame);
}

}  // namespace
}  // namespace zr::test

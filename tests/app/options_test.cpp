/*
 * Feeds whole command lines to ParseOptions and checks the parsed options or the error text. Good
 * lines cover each option's value and the way options combine, such as a time that belongs to the
 * screenshot before it. Bad lines are one table in which every error must mention the option or
 * rule at fault. Optional values are compared or tested as optionals, so an option that was not
 * given differs from one given as no or zero.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace zr::test {
namespace {

TEST(Options, GoodLinesParse) {
  ParsedOptions p = ParseOptions({"--headless", "--prefs", "/tmp/p.sqlite", "--seed", "42", "--now",
                                  "2026-12-23T10:30:00", "--frames", "120", "--seconds", "2.5"});
  ASSERT_EQ(p.error, "");
  const Options& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.prefsPath, "/tmp/p.sqlite");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.seedGiven);
  // Stops the test if no time was parsed, since the lines below dereference it.
  ASSERT_TRUE(o.now);
  EXPECT_EQ(o.now->Hour(), 10);
  EXPECT_EQ(o.now->Minute(), 30);
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
}

TEST(Options, RaceLineParses) {
  ParsedOptions p = ParseOptions({"--headless", "--race", "boss", "--win", "no", "--autoplay", "late", "--retry", "--report"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.race, "boss");
  // win is optional, and an unset one does not equal false, so this also proves that the answer
  // was recorded.
  EXPECT_EQ(p.options.win, false);
  EXPECT_EQ(p.options.autoplay, "late");
  EXPECT_TRUE(p.options.retry);
  EXPECT_TRUE(p.options.report);
}

TEST(Options, ExportRunTakesAnIdAndAFile) {
  ParsedOptions p = ParseOptions({"--prefs", "/tmp/p.sqlite", "--export-run", "12", "run.csv"});
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_TRUE(p.options.exportRun);
  EXPECT_EQ(p.options.exportRun->id, 12);
  EXPECT_EQ(p.options.exportRun->path, "run.csv");
}

TEST(Options, ReplayTakesAnIdAndAReport) {
  ParsedOptions p = ParseOptions({"--replay", "12", "--headless", "--report"});
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(p.options.replay, 12);
  EXPECT_TRUE(p.options.report);
}

TEST(Options, WindowShotsAndTaps) {
  ParsedOptions p = ParseOptions({"--window", "2400x1080", "--screenshot", "a.png", "--at", "9.5", "--screenshot", "b.png",
                                  "--tap", "Pause@Button@20", "--frame-stats", "--audio-dump", "x.wav"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.windowWidth, 2400);
  EXPECT_EQ(p.options.windowHeight, 1080);
  ASSERT_EQ(p.options.screenshots.size(), 2u);
  // A time applies to the screenshot named just before it. The first gets 9.5, and the second,
  // with none after it, stays at 0.
  EXPECT_DOUBLE_EQ(p.options.screenshots[0].at, 9.5);
  EXPECT_DOUBLE_EQ(p.options.screenshots[1].at, 0.0);
  ASSERT_EQ(p.options.taps.size(), 1u);
  // The text is split at its last @, so an object name may contain one: Pause@Button@20 gives the
  // name Pause@Button and the time 20.
  EXPECT_EQ(p.options.taps[0].object, "Pause@Button");
  EXPECT_DOUBLE_EQ(p.options.taps[0].at, 20.0);
  EXPECT_TRUE(p.options.frameStats);
  EXPECT_EQ(p.options.audioDump, "x.wav");
  EXPECT_TRUE(p.options.queuedTaps.empty());
  EXPECT_FALSE(p.options.state);
}

// Untimed taps keep their order and stay apart from the timed ones, whichever comes first.
TEST(Options, QueuedTapsKeepTheirOrderBesideTimedOnes) {
  // A tap without a time goes to queuedTaps and one with a time to taps. ShowGarage is given twice
  // and must be kept twice, as each entry is a separate tap.
  ParsedOptions p = ParseOptions({"--tap", "ShowGarage", "--tap", "PauseButton@2.5", "--tap", "BackButton.Garage",
                                  "--tap", "ShowGarage", "--state"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.queuedTaps, (std::vector<std::string>{"ShowGarage", "BackButton.Garage", "ShowGarage"}));
  ASSERT_EQ(p.options.taps.size(), 1u);
  EXPECT_EQ(p.options.taps[0].object, "PauseButton");
  EXPECT_DOUBLE_EQ(p.options.taps[0].at, 2.5);
  EXPECT_TRUE(p.options.state);
}

TEST(Options, BadLinesNameTheProblem) {
  // The fragment is only a part of the expected message, so the rest of its wording can change
  // without breaking the case.
  struct Case { std::vector<std::string> args; std::string fragment; };
  // Numbers must be valid as a whole and in range: 12abc is refused for its tail, -3 for its sign
  // and nan although it reads as a floating-point value. A tap with a bad time, such as
  // PauseButton@soon, is an error and is not queued as an odd name. The last rows cover options
  // that are valid alone but not together.
  const Case cases[] = {
      {{"--seed"}, "--seed"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--now", "2026-13-01T00:00:00"}, "--now"},
      {{"--now", "yesterday"}, "--now"},
      {{"--frames", "ten"}, "--frames"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--prefs"}, "--prefs"},
      {{"--fly"}, "--fly"},
      {{"--race", "drift"}, "--race"},
      {{"--race", "boss", "--win", "maybe"}, "--win"},
      {{"--race", "boss", "--autoplay", "wild"}, "--autoplay"},
      {{"--report"}, "go with --race"},
      {{"--window", "wide"}, "--window"},
      {{"--at", "3"}, "--at goes after"},
      {{"--tap"}, "--tap needs NAME"},
      {{"--tap", ""}, "--tap needs NAME"},
      {{"--tap", "@3"}, "--tap needs NAME"},
      {{"--tap", "PauseButton@soon"}, "'PauseButton@soon'"},
      {{"--tap", "PauseButton@-1"}, "--tap needs NAME"},
      {{"--export-run", "0", "a.csv"}, "--export-run needs a run id"},
      {{"--export-run", "x", "a.csv"}, "--export-run needs a run id"},
      {{"--export-run", "3"}, "--export-run needs a file"},
      {{"--replay", "0"}, "--replay needs a run id"},
      {{"--replay", "3", "--race", "street"}, "--replay drives the race itself"},
      {{"--replay", "3", "--autoplay", "good"}, "--replay drives the race itself"},
  };
  for (const Case& c : cases) {
    ParsedOptions p = ParseOptions(c.args);
    // On a failure this prints the first argument and the actual message, which identifies the row
    // without a trace for each case.
    EXPECT_NE(p.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << p.error;
  }
}

}  // namespace
}  // namespace zr::test

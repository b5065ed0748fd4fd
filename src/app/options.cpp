/*
 * Reads the command line into Options and writes the help text. ParseOptions walks the words once,
 * left to right, checks each value as it takes it, and tests which options go together only after
 * the last word. The first problem ends the parse with a message in error, which the caller must
 * look at before using the options.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

#include "menus/settings/bindings.h"
#include "platform/input/input.h"

namespace zr {
namespace {

// Succeeds only when the whole text is one number: "12x" stops at the x and fails, as do a leading
// space, a plus sign and a value too large for T. After "12x" the output may already hold 12, so
// callers must go by the result. For a double, "inf" and "nan" parse, which is why callers also
// test isfinite.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// The defaults, limits and exit codes here are written by hand and must be changed along with the
// code: the 10 minutes, for example, are kStuckSeconds, 600.
std::string UsageText() {
  return "usage: zarvek [options]\n"
         "  --headless              run without a window or sound device\n"
         "  --prefs FILE            saved-state file (default: $XDG_DATA_HOME/zarvek/prefs.sqlite); exit 2\n"
         "                            when no store can be kept there, exit 6 when progress could not be\n"
         "                            saved at quit\n"
         "  --seed N                seed of the random generator (default: from the system clock)\n"
         "  --now YYYY-MM-DDTHH:MM:SS  local wall-clock time at start (the clock then runs with game frames)\n"
         "  --frames N              stop after N frames\n"
         "  --seconds S             stop after S seconds of unscaled time\n"
         "  --race TYPE             a race through the menus: street, ranking, boss, mostwanted or firstrun\n"
         "  --win yes|no            set up the race for the player to win (or not), instead of the draw\n"
         "  --autoplay STYLE        drive like a player: perfect, good, late or idle\n"
         "  --retry                 after a lost race, retry it once\n"
         "  --report                print the race report as one JSON line when the menu scene is back\n"
         "  --replay ID             replay recorded run ID (the report's runId) of the --prefs file in the race\n"
         "                            scene, paying nothing, then continue to the menus; with --report its\n"
         "                            line is the run's own with \"replay\":true; exit 2 for a run that\n"
         "                            cannot be replayed\n"
         "  --window WxH            window size (default 1280x720)\n"
         "  --window WxH            window size, windowed (default: the size and fullscreen last used, or\n"
         "                            1280x720 in a window); F11 toggles fullscreen\n"
         "  --screenshot FILE       write a PNG of the window; with --at, at that many seconds of game\n"
         "  --at SECONDS              time from the start (repeat both for several shots)\n"
         "  --tap NAME@SECONDS      tap the button of the object NAME at that game time (repeatable)\n"
         "  --tap NAME              tap NAME's button once it shows and is on top, after the taps before\n"
         "                            it; exit 4 when it does not show within 30 s (repeatable)\n"
         "  --state                 print the scene, screens, buttons, balances, car, most-wanted file and\n"
         "                          reminders as one JSON line at exit\n"
         "  --frame-stats           print 'frame-stats: frames N, median X ms, p99 Y ms' at exit\n"
         "  --timing-trace          print the start-up's steps (ms from the start to the first frame shown)\n"
         "                            and each scene switch's slowest frame to stderr\n"
         "  --audio-dump FILE       write what the mixer played as a WAV file\n"
         "  --export-run ID FILE.csv  re-run recorded race ID (the report's runId) from the --prefs file and\n"
         "                            write time, distance, speed, rpm, gear, nitrous and the player's\n"
         "                            inputs per fixed step for both cars; exit 2 for an unknown ID or a\n"
         "                            file that cannot be written\n"
         "  --help                  this text\n"
         "  --version               the version\n"
         "A --race run not back at the menus after 10 minutes of game time, or a run of queued taps\n"
         "whose race has not ended 10 minutes after the last tap, exits with code 5 saying what it waits for.\n" +
         ControlsText();
}

std::string ControlsText() {
  // From the binding table itself, so the text cannot drift from what the game binds.
  std::string out = "Controls (defaults; the game's Settings screen rebinds them):\n";
  // One line for each control, in the order of kControls. The whole binding table is searched for
  // each, so a control with several keys lists them all, parted by commas, in table order.
  for (std::string_view control : bindings::kControls) {
    std::string line = "  " + std::string(control);
    // Pads the name to 26 characters so the keys line up; a name over 24 characters, after the two
    // leading spaces, would be cut.
    line.resize(26, ' ');
    bool first = true;
    for (const DefaultBinding& b : DefaultBindings()) {
      if (b.control != control) continue;
      line += (first ? "" : ", ") + std::string(b.key);
      first = false;
    }
    out += line + "\n";
  }
  // These keys are not taken from the binding table, so this line has to be kept up by hand. Its
  // own spacing matches the 26-character column.
  out += "  Menus (fixed)           arrows, tab, shift+tab, return; pad_up/down/left/right, pad_lb, pad_rb, pad_a\n";
  return out;
}

// When a single-valued option is repeated the last one wins, while screenshots and taps add up.
// --help does not end the parse, so a bad option after it is still an error.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions r;
  Options& o = r.options;
  // Returns a copy of the result with the options read so far still in it; only a non-empty error
  // tells it from a good parse.
  auto fail = [&](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word and moves the loop's own index past it, so that word is not read as an
    // option. It takes any word, even one that starts with dashes: "--prefs --headless" names a
    // file "--headless". At the end of the line it returns false and leaves the output alone, so
    // messages then show ''.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--prefs") {
      if (!value(v) || v.empty()) return fail("--prefs needs a file path");
      o.prefsPath = v;
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number 0 or above, got '" + v + "'");
      // Keeps a given seed of 0 apart from no seed, for which the program takes one from the
      // clock.
      o.seedGiven = true;
    } else if (a == "--now") {
      if (!value(v)) return fail("--now needs a time as YYYY-MM-DDTHH:MM:SS");
      std::optional<DateTime> t = DateTime::Parse(v, DateTimeKind::Local);
      if (!t) return fail("--now: '" + v + "' is not a time as YYYY-MM-DDTHH:MM:SS");
      o.now = t;
    } else if (a == "--frames") {
      int64_t n = 0;
      // Parsed as a signed number so that -1 is read and then refused. Zero is allowed and ends
      // the run before its first frame unless a screenshot is still due.
      if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames needs a whole number 0 or above, got '" + v + "'");
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      // A NaN is not below 0, so the sign test alone would let it through.
      if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s < 0)
        return fail("--seconds needs a number of seconds 0 or above, got '" + v + "'");
      o.seconds = s;
    } else if (a == "--race") {
      if (!value(v) || (v != "street" && v != "ranking" && v != "boss" && v != "mostwanted" && v != "firstrun"))
        return fail("--race needs street, ranking, boss, mostwanted or firstrun, got '" + v + "'");
      o.race = v;
    } else if (a == "--win") {
      if (!value(v) || (v != "yes" && v != "no")) return fail("--win needs yes or no, got '" + v + "'");
      // Three states matter: yes, no, and unset, which leaves the outcome to the draw.
      o.win = v == "yes";
    } else if (a == "--autoplay") {
      if (!value(v) || (v != "perfect" && v != "good" && v != "late" && v != "idle"))
        return fail("--autoplay needs perfect, good, late or idle, got '" + v + "'");
      o.autoplay = v;
    } else if (a == "--retry") {
      o.retry = true;
    } else if (a == "--report") {
      o.report = true;
    } else if (a == "--window") {
      int w = 0, hgt = 0;
      size_t x = std::string::npos;
      if (value(v)) x = v.find('x');
      // A missing value or missing x leaves npos and is refused before the text is split.
      // "1280x720" splits at 4 into 1280 and 720; "1280x720x2" fails because "720x2" is not a
      // number. Widths run from 160 to 16384 and heights from 120 to 16384.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), hgt) || w < 160 ||
          hgt < 120 || w > 16384 || hgt > 16384)
        return fail("--window needs a size as WIDTHxHEIGHT, e.g. 1280x720, got '" + v + "'");
      o.windowWidth = w;
      o.windowHeight = hgt;
      o.windowGiven = true;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file path");
      // The time of 0 stands unless an --at follows, which means a shot after the first frame.
      o.screenshots.push_back({v, 0.0});
    } else if (a == "--at") {
      double at = 0;
      if (!value(v) || !ParseNumber(v, at) || !std::isfinite(at) || at < 0)
        return fail("--at needs a number of seconds 0 or above, got '" + v + "'");
      if (o.screenshots.empty()) return fail("--at goes after the --screenshot it times");
      // Changes only the latest screenshot: in "--screenshot a.png --at 5 --screenshot b.png",
      // a.png is taken at 5 s and b.png at 0.
      o.screenshots.back().at = at;
    } else if (a == "--tap") {
      const char* usage = "--tap needs NAME or NAME@SECONDS, e.g. ShowGarage or PauseButton@20, got '";
      if (!value(v) || v.empty()) return fail(usage + v + "'");
      // The last @ parts name from time, so "PauseButton@20" gives PauseButton at 20 s and "A@B@3"
      // gives A@B at 3 s. A name with an @ therefore cannot be queued without a time: "A@B" fails,
      // as B is not a number.
      const size_t atSign = v.rfind('@');
      if (atSign == std::string::npos) {
        // Order matters here, since each queued tap waits for the ones before it.
        o.queuedTaps.push_back(v);
      } else {
        double at = 0;
        if (atSign == 0 || !ParseNumber(v.substr(atSign + 1), at) || !std::isfinite(at) || at < 0)
          return fail(usage + v + "'");
        o.taps.push_back({v.substr(0, atSign), at});
      }
    } else if (a == "--state") {
      o.state = true;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--timing-trace") {
      o.timingTrace = true;
    } else if (a == "--audio-dump") {
      if (!value(v) || v.empty()) return fail("--audio-dump needs a file path");
      o.audioDump = v;
    } else if (a == "--replay") {
      int64_t id = 0;
      // Run ids start above 0, because a report uses 0 for a race that was not recorded.
      if (!value(v) || !ParseNumber(v, id) || id <= 0)
        return fail("--replay needs a run id (a whole number above 0), got '" + v + "'");
      o.replay = id;
    } else if (a == "--export-run") {
      Options::ExportRun e;
      // This option takes two words, and each call to value moves on by one: first the id, then
      // the file.
      if (!value(v) || !ParseNumber(v, e.id) || e.id <= 0)
        return fail("--export-run needs a run id (a whole number above 0) and a file, got '" + v + "'");
      if (!value(e.path) || e.path.empty()) return fail("--export-run needs a file after the run id");
      o.exportRun = e;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // Tested after the loop so the options may come in any order. The tests ask whether --win was
  // given, not what it said, so "--win no" counts too. --report is left out because a replay can
  // print one.
  if (o.replay && (o.race || o.win || o.retry || o.autoplay))
    return fail("--replay drives the race itself: no --race, --win, --autoplay or --retry with it");
  if (!o.race && !o.replay && (o.win || o.retry || o.report || o.autoplay))
    return fail("--win, --autoplay, --retry and --report go with --race");
  return r;
}

}  // namespace zr

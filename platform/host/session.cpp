/*
 * Holds the one session of the process, its run deadline and the command-line parser.
 * parse_options fills an Options from argv, checking values as it meets them, and falls back to
 * headless when no display is announced. start_clock turns the session's timeout option into a
 * deadline, so the options must be in place before it runs; timed_out then compares the clock with
 * that deadline and remembers the expiry.
 */
#include "platform/host/session.h"

#include <cstdlib>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace zintar::platform {

// Built on the first call and shared by all callers afterwards, so a change made through the
// reference is seen everywhere.
Session& session() {
  static Session s;
  return s;
}

void Session::start_clock() {
  // A timeout of 0 means no deadline, and timed_out then returns before it reads any clock.
  has_deadline_ = options.timeout_seconds > 0;
  open_pump_gate();
  // Seconds pass through a double, so fractions count: 0.5 becomes a deadline 500 milliseconds
  // from now.
  if (has_deadline_)
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(options.timeout_seconds));
}

bool Session::timed_out() {
  if (!has_deadline_) return false;
  // Expiry is final: once seen, later calls answer true without another clock reading.
  if (expired_) return true;
  // Asked after every program line and from inside long commands: the coarse monotonic
  // clock costs a few nanoseconds and is exact to a few milliseconds, so the deadline is
  // seen on time however slow or fast the lines are.
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  // Builds a steady_clock time from the raw reading, which is comparable with deadline_ only where
  // steady_clock counts from the same origin as CLOCK_MONOTONIC, as the usual Linux standard
  // libraries do. The coarse clock can lag slightly, so expiry may be noticed a little late but
  // not early.
  auto now = std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
  expired_ = now >= deadline_;
  // Seen inside a long command: the pump after its line halts the run.
  if (expired_) open_pump_gate();
  return expired_;
}

// A variable that is set but empty counts as unset. Only the environment is looked at; no
// connection is tried.
bool no_display_reachable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (!x || !*x) && (!w || !*w);
}

// Plain text, not derived from the parser: an option, limit or default changed in parse_options or
// its helpers has to be changed here too.
std::string usage_text() {
  return "usage: zintar [OPTIONS] [PROGRAM [PARAM...]]\n"
         "\n"
         "Runs a ZINTAR program file. PROGRAM and the PARAMs after it are the program's\n"
         "command line. Without PROGRAM the runtime runs the program bound to it (zintbind);\n"
         "a runtime with none asks for a program file in a file-open dialog (the files of the\n"
         "program extension in the current directory; its drives are the drive table's).\n"
         "Cancelled, or headless with no events left for it, the dialog ends the run with\n"
         "the box \"Fehler : Falscher Aufruf !\" and exit code 2.\n"
         "\n"
         "options:\n"
         "  --headless            no display: a virtual screen in memory (chosen automatically\n"
         "                        when no display is reachable)\n"
         "  --events FILE         scripted user input, one event per line\n"
         "  --timeout SECONDS     end a run that is still going after that time (exit code 124)\n"
         "  --transcript FILE     write what happened as JSON Lines\n"
         "  --record FILE         write the run's input (typed, clicked, answered, or scripted)\n"
         "                        as an events file that replays the run\n"
         "  --screenshot FILE     write the screen as PNG at exit\n"
         "  --dump-text FILE      write the text grid's characters at exit\n"
         "  --screen WxH          size of the screen (default 1024x768)\n"
         "  --depth BITS          colour depth of the screen: 24 (default) or 8\n"
         "  --drive X=DIR         map drive letter X to a host directory\n"
         "  --config FILE         read settings (drive table) from FILE, which must exist\n"
         "  --trace               print every executed line to standard error\n"
         "  --no-line-cache       read every line from its text each time it runs\n"
         "  --no-scroll-batching  draw every scroll of the text grid on the window at once\n"
         "  --help                show this text\n"
         "  --version             show the version\n"
         "\n"
         "exit codes: 0 normal end or after a runtime error, 1 rejected program file,\n"
         "2 no program file, 255 window closed (also when the events ran out), 200-215\n"
         "internal fault, 64 bad usage (options, --config or events file, an answer the\n"
         "open box has no button for), 74 a --screenshot, --dump-text or screenshot event\n"
         "file could not be written, 124 ended by --timeout\n"
         "\n"
         "settings: ~/.config/zintar/zintar.ini or --config FILE; man zintar describes them all\n";
}

bool parse_screen_size(const std::string& value, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // Exactly three conversions must succeed: "1024x768" gives 3, "1024" gives 1, and "1024x768p"
  // gives 4 because the last %c catches trailing characters. Both limits, 64 and 8192, are
  // allowed.
  if (std::sscanf(value.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 ||
      h < 64 || w > 8192 || h > 8192)
    return false;
  // The outputs are written only after all checks, so a rejected value leaves the caller's size as
  // it was.
  width = w;
  height = h;
  return true;
}

bool parse_color_depth(const std::string& value, int& depth) {
  // Compared as text, so "08" or "24 " is rejected and depth stays untouched.
  if (value != "8" && value != "24") return false;
  depth = value == "8" ? 8 : 24;
  return true;
}

// Options are stored as they are read, so after an Error `out` may be partly filled. A repeated
// option overwrites its earlier value, except --drive, which adds an entry each time. Help and
// Version return at once, leaving later words unchecked.
ParseResult parse_options(int argc, char** argv, Options& out, std::string& error) {
  out.self_path = argc > 0 ? argv[0] : "zintar";
  int i = 1;
  auto need = [&](const char* opt) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(opt) + " needs a value";
      return nullptr;
    }
    // Steps i onto the value, so the loop's own ++i then moves past it. The word is taken as it
    // stands, even if it begins with dashes.
    return argv[++i];
  };
  for (; i < argc; ++i) {
    std::string a = argv[i];
    // The extra ++i is needed because break skips the loop's increment; i then stands on the
    // program name, which may itself begin with dashes.
    if (a == "--") { ++i; break; }
    // Words other tools take for help or version are not program names here.
    if (a == "-h" || a == "-?" || a == "-v" || a == "-V" || a == "-help") {
      error = a + " is not an option of zintar; options begin with -- (--help lists them)";
      return ParseResult::Error;
    }
    // The first word without a leading "--" ends the options and becomes the program, so options
    // must come before it.
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) break;
    // Accept --opt=value too.
    std::string value;
    bool inline_value = false;
    if (auto eq = a.find('='); eq != std::string::npos) {
      // Splits at the first '=' only: "--drive=C=/data" becomes "--drive" with the value
      // "C=/data". The value is copied before `a` is cut short.
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inline_value = true;
    }
    auto arg = [&](const char* opt) -> bool {
      if (inline_value) return true;
      const char* v = need(opt);
      if (!v) return false;
      value = v;
      return true;
    };
    if (a == "--help") return ParseResult::Help;
    if (a == "--version") return ParseResult::Version;
    if (a == "--headless") { out.headless = true; continue; }
    if (a == "--trace") { out.trace = true; continue; }
    if (a == "--no-line-cache") { out.no_line_cache = true; continue; }
    if (a == "--no-scroll-batching") { out.no_scroll_batching = true; continue; }
    if (a == "--events") { if (!arg("--events")) return ParseResult::Error; out.events_file = value; continue; }
    if (a == "--transcript") { if (!arg("--transcript")) return ParseResult::Error; out.transcript_file = value; continue; }
    if (a == "--screenshot") { if (!arg("--screenshot")) return ParseResult::Error; out.screenshot_file = value; continue; }
    if (a == "--dump-text") { if (!arg("--dump-text")) return ParseResult::Error; out.dump_text_file = value; continue; }
    if (a == "--record") { if (!arg("--record")) return ParseResult::Error; out.record_file = value; continue; }
    if (a == "--config") { if (!arg("--config")) return ParseResult::Error; out.config_file = value; continue; }
    if (a == "--timeout") {
      if (!arg("--timeout")) return ParseResult::Error;
      char* end = nullptr;
      double t = std::strtod(value.c_str(), &end);
      // *end rejects trailing characters such as "10s"; !(t > 0) also rejects NaN, which t <= 0
      // would let through.
      if (value.empty() || *end || !(t > 0)) { error = "--timeout needs a positive number of seconds"; return ParseResult::Error; }
      out.timeout_seconds = t;
      continue;
    }
    if (a == "--screen") {
      if (!arg("--screen")) return ParseResult::Error;
      if (!parse_screen_size(value, out.screen_width, out.screen_height)) {
        error = "--screen needs WxH with sides from 64 to 8192";
        return ParseResult::Error;
      }
      out.screen_given = true;
      continue;
    }
    if (a == "--depth") {
      if (!arg("--depth")) return ParseResult::Error;
      if (!parse_color_depth(value, out.color_depth)) {
        error = "--depth needs 8 or 24";
        return ParseResult::Error;
      }
      out.depth_given = true;
      continue;
    }
    if (a == "--drive") {
      if (!arg("--drive")) return ParseResult::Error;
      // At least three characters means a letter, '=' and a non-empty directory. The casts matter
      // because isalpha and toupper are undefined for negative char values. "c=/data" is stored as
      // 'C' and "/data".
      if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0]))) {
        error = "--drive needs X=DIR";
        return ParseResult::Error;
      }
      out.drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))), value.substr(2));
      continue;
    }
    error = "unknown option " + a;
    return ParseResult::Error;
  }
  if (i < argc) {
    out.program = argv[i++];
    // Words after the program are passed on unparsed, even those that look like options.
    for (; i < argc; ++i) out.params.emplace_back(argv[i]);
  }
  // Checked only once parsing has succeeded, and it can only turn headless on.
  if (!out.headless && no_display_reachable()) out.headless = true;
  return ParseResult::Run;
}

}  // namespace zintar::platform

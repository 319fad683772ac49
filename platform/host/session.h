// The run's host session: command-line options, the scripted input, the transcript and the
// headless deadline. One instance per process; the interpreter and the platform services
// read it, nothing else keeps copies of these settings.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/events.h"
#include "platform/host/transcript.h"

namespace zintar::platform {

struct Options {
  bool headless = false;        // --headless, or no display reachable
  bool trace = false;           // --trace
  bool no_line_cache = false;   // --no-line-cache: lines are read from their text every time
  bool no_scroll_batching = false;  // --no-scroll-batching: every grid scroll drawn at once
  std::string events_file;      // --events FILE
  std::string transcript_file;  // --transcript FILE
  std::string screenshot_file;  // --screenshot FILE
  std::string dump_text_file;   // --dump-text FILE
  std::string config_file;      // --config FILE (drive table and other settings)
  std::string record_file;      // --record FILE: the run's input in the events-file grammar
  double timeout_seconds = 0;   // --timeout SECONDS; 0 = none
  int screen_width = 1024;      // --screen WxH (headless virtual screen)
  int screen_height = 768;
  int color_depth = 24;         // --depth BITS: 24 (true colour) or 8 (palette)
  bool screen_given = false;    // --screen was on the command line (it wins over [display])
  bool depth_given = false;     // --depth was
  std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR, in command-line order
  std::string program;               // PROGRAM as given (empty: none)
  std::vector<std::string> params;   // PARAMs after PROGRAM
  std::string self_path;             // the runtime's own executable
};

// The exit codes the runtime itself gives, beside the program's own ends (0 normal end or
// after a runtime error, 1 rejected program file, 2 no program file, 255 window closed,
// 200-215 internal fault).
constexpr int kExitUsage = 64;          // bad command line, events file or scripted answer
constexpr int kExitOutputFailed = 74;   // a --screenshot, --dump-text or screenshot event file
                                        // could not be written
constexpr int kExitTimeout = 124;       // the run outlived --timeout

enum class ParseResult { Run, Help, Version, Error };

// Parses `zintar [OPTIONS] [PROGRAM [PARAM...]]`. Options end at the first argument that is
// not an option (or after "--"); everything from PROGRAM on belongs to the program.
ParseResult parse_options(int argc, char** argv, Options& out, std::string& error);
std::string usage_text();

// The values of --screen and --depth (also of [display] screen and depth).
bool parse_screen_size(const std::string& value, int& width, int& height);
bool parse_color_depth(const std::string& value, int& depth);

// True when no display can be reached (no DISPLAY and no WAYLAND_DISPLAY).
bool no_display_reachable();

class Session {
 public:
  Options options;
  EventScript events;
  Transcript transcript;

  // Starts the headless deadline, if a timeout is set.
  void start_clock();
  // True once a headless run has outlived --timeout. Cheap enough to ask after every line.
  bool timed_out();
  bool has_deadline() const { return has_deadline_; }
  bool headless() const { return options.headless; }

  // An output file the user asked for (--screenshot, --dump-text, a screenshot event) could
  // not be written: the run ends with kExitOutputFailed instead of its own code.
  void note_output_failed() { output_failed_ = true; }
  bool output_failed() const { return output_failed_; }

 private:
  bool has_deadline_ = false;
  std::chrono::steady_clock::time_point deadline_{};
  bool expired_ = false;
  bool output_failed_ = false;
};

Session& session();

}  // namespace zintar::platform

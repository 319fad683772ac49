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
  std::string events_file;      // --events FILE
  std::string transcript_file;  // --transcript FILE
  std::string screenshot_file;  // --screenshot FILE
  std::string dump_text_file;   // --dump-text FILE
  std::string config_file;      // --config FILE (drive table and other settings)
  double timeout_seconds = 0;   // --timeout SECONDS; 0 = none
  int screen_width = 1024;      // --screen WxH (headless virtual screen)
  int screen_height = 768;
  int color_depth = 24;         // --depth BITS: 24 (true colour) or 8 (palette)
  std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR, in command-line order
  std::string program;               // PROGRAM as given (empty: none)
  std::vector<std::string> params;   // PARAMs after PROGRAM
  std::string self_path;             // the runtime's own executable
};

enum class ParseResult { Run, Help, Version, Error };

// Parses `zintar [OPTIONS] [PROGRAM [PARAM...]]`. Options end at the first argument that is
// not an option (or after "--"); everything from PROGRAM on belongs to the program.
ParseResult parse_options(int argc, char** argv, Options& out, std::string& error);
std::string usage_text();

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

 private:
  bool has_deadline_ = false;
  std::chrono::steady_clock::time_point deadline_{};
  bool expired_ = false;
};

Session& session();

}  // namespace zintar::platform

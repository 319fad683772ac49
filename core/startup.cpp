/*
 * Takes the process from its command line to its exit code. Options go into the session first, and
 * the files they name are opened or checked, so a bad one ends with the usage exit code before the
 * interpreter state is touched. Then the core is reset, the program's parameters are filled in,
 * the subsystems install themselves and the interpreter runs until it returns or a HaltSignal
 * arrives. At the end the unused events are reported and the transcript and the recording are
 * closed.
 */
#include "core/startup.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/dispatch.h"
#include "core/errors.h"
#include "core/interp.h"
#include "core/services.h"
#include "core/state.h"
#include "core/line_cache.h"
#include "core/subsystems.h"
#include "platform/host/cp1252.h"
#include "platform/dos/drives.h"
#include "platform/host/config_file.h"
#include "platform/host/display_settings.h"
#include "platform/host/recorder.h"
#include "platform/host/session.h"

#ifndef ZINTAR_VERSION
#define ZINTAR_VERSION "0.1.0"
#endif

namespace zintar {
namespace {

constexpr int kUsageExit = platform::kExitUsage;

// A file given by name on the command line that must be there: a readable regular file.
bool readable_file(const std::string& path, std::string& why) {
  struct stat st{};
  // stat follows symbolic links, so a link to a regular file passes.
  if (::stat(path.c_str(), &st) != 0) { why = "no such file"; return false; }
  if (S_ISDIR(st.st_mode)) { why = "is a directory"; return false; }
  if (!S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0) { why = "cannot be read"; return false; }
  return true;
}

// Events the program never took are reported: a test usually wants to know that its script
// and the program went different ways.
void report_unused_events(const platform::EventScript& events) {
  const platform::ScriptEvent* first = events.peek();
  if (!first) return;
  std::string what = first->kind;
  for (const auto& a : first->args) what += " " + a;
  std::fprintf(stderr, "zintar: %zu event(s) of the events file were not used; the first is line %d: %s\n",
               events.remaining(), first->line, what.c_str());
}

Text to_text(const std::string& utf8) {
  std::string bytes;
  platform::utf8_to_cp1252(utf8, bytes);
  return Text(bytes);
}

std::string self_executable(const char* argv0) {
  char buf[4096];
  // readlink writes no terminating zero, so the string is built from the returned length. Where
  // the link cannot be read, argv[0] stands in.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  return argv0 ? argv0 : "zintar";
}

// The runtime's own path as programs see it, the DOS way through the drive that holds it:
// programs find their directory before its last "\".
std::optional<Text> dos_name(const std::string& host) {
  int drive = 0;
  std::vector<std::string> parts;
  if (!platform::dos::host_to_drive(host, &drive, &parts)) return std::nullopt;
  std::string dos(1, platform::dos::drive_letter(drive));
  dos += ":";
  for (const auto& part : parts) dos += "\\" + part;
  if (parts.empty()) dos += "\\";
  return Text(dos);
}

}  // namespace

namespace {
void (*g_trace_installer)() = nullptr;
}

void set_trace_installer(void (*f)()) { g_trace_installer = f; }

const char* runtime_version() { return ZINTAR_VERSION; }

int run_runtime(int argc, char** argv) {
  platform::Session& s = platform::session();
  std::string error;
  switch (platform::parse_options(argc, argv, s.options, error)) {
    case platform::ParseResult::Help:
      std::fputs(platform::usage_text().c_str(), stdout);
      return 0;
    case platform::ParseResult::Version:
      std::printf("zintar %s\n", runtime_version());
      return 0;
    case platform::ParseResult::Error:
      std::fprintf(stderr, "zintar: %s\n(try zintar --help)\n", error.c_str());
      return kUsageExit;
    case platform::ParseResult::Run:
      break;
  }
  s.options.self_path = self_executable(argc > 0 ? argv[0] : nullptr);
  // Problems with the display settings are only reported; the run goes on.
  for (const std::string& problem : platform::apply_display_settings(s.options))
    std::fprintf(stderr, "zintar: %s\n", problem.c_str());
  if (!s.options.transcript_file.empty() && !s.transcript.open(s.options.transcript_file)) {
    std::fprintf(stderr, "zintar: cannot write the transcript %s\n", s.options.transcript_file.c_str());
    return kUsageExit;
  }
  // An empty name means the option was not given, and then nothing is checked here.
  if (std::string why; !s.options.config_file.empty() && !readable_file(s.options.config_file, why)) {
    std::fprintf(stderr, "zintar: --config %s: %s\n", s.options.config_file.c_str(), why.c_str());
    return kUsageExit;
  }
  if (!s.options.events_file.empty() && !s.events.load_file(s.options.events_file, error)) {
    std::fprintf(stderr, "zintar: %s\n", error.c_str());
    return kUsageExit;
  }
  if (!s.options.record_file.empty()) {
    if (!platform::recorder().open(s.options.record_file)) {
      std::fprintf(stderr, "zintar: cannot write the recording %s\n", s.options.record_file.c_str());
      return kUsageExit;
    }
    // Reached only once the recording file is open, or when an open failure has not already ended
    // the run.
    s.events.set_recording(true);
  }
  s.start_clock();

  // The reset also clears the parameter list, so it has to come before the parameters are added
  // below.
  core::reset_core_state();
  // The option can only turn the cache off; a build without it stays without it.
  core::set_line_cache_enabled(core::line_cache_built_in() && !s.options.no_line_cache);
  core::CoreState& c = core::g_core;
  c.params.push_back(to_text(s.options.self_path));
  // Parameters are passed on only together with a program, so parameter 1, when present, is the
  // program's name.
  if (!s.options.program.empty()) {
    c.params.push_back(to_text(s.options.program));
    for (const auto& p : s.options.params) c.params.push_back(to_text(p));
  }

  core::register_core_commands();
  install_functions();
  install_ui();
  install_data();
  install_system();
  // Every owner of a configuration section has registered it by now.
  platform::warn_about_unknown_config(s.options.config_file);
  // Parameter 0 was added above as the host path and stays so when no drive holds that path.
  if (auto dos = dos_name(s.options.self_path)) c.params[0] = *dos;
  if (g_trace_installer) g_trace_installer();

  int code = 0;
  // Two nested tries, because an exception thrown inside a handler is not seen by the handlers
  // beside it: a HaltSignal leaving the bad_alloc handler still reaches the outer catch and gives
  // the exit code.
  try {
    try {
      core::interpreter();
    } catch (const std::bad_alloc&) {
      core::internal_fault(203);
    }
  } catch (const core::HaltSignal& h) {
    code = h.code;
  }
  report_unused_events(s.events);
  // A failed output replaces the program's own exit code. This comes before the transcript's exit
  // record, so the record shows the code that is really returned.
  if (s.output_failed()) code = platform::kExitOutputFailed;
  if (s.transcript.active()) s.transcript.emit(platform::JsonLine("exit").num("code", code));
  s.transcript.close();
  platform::recorder().close();
  return code;
}

}  // namespace zintar

// zintar: the ZINTAR runtime.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/loader.h"
#include "core/services.h"
#include "core/startup.h"
#include "core/state.h"
#include "platform/host/session.h"
#include "tools/asm/listing.h"

namespace {

std::unique_ptr<zintar::tools::LineFormatter> g_formatter;

// The line map zintasm wrote beside the program, read once: listing name and the listing
// line of each program line. A map whose line count differs from the program's belongs to
// another version of it and is not used.
struct LineMap {
  bool read = false;
  std::string listing;
  std::vector<int> lines;
};
LineMap g_map;

const LineMap& line_map() {
  if (g_map.read) return g_map;
  g_map.read = true;
  const auto& c = zintar::core::g_core;
  if (c.program_path.empty()) return g_map;
  std::vector<uint8_t> bytes;
  bool read_error = false;
  if (!zintar::core::read_whole_file(c.program_path + ".map", bytes, read_error) || read_error) return g_map;
  std::string name;
  std::vector<int> lines;
  if (zintar::tools::parse_line_map(std::string(bytes.begin(), bytes.end()), name, lines) &&
      static_cast<int>(lines.size()) == c.line_count) {
    g_map.listing = name;
    g_map.lines = std::move(lines);
  }
  return g_map;
}

// "demo.zas:12" for a program line the map knows, otherwise empty.
std::string listing_place(int line) {
  const LineMap& m = line_map();
  if (line < 1 || line > static_cast<int>(m.lines.size())) return "";
  return m.listing + ":" + std::to_string(m.lines[line - 1]);
}

// --trace: every executed line, its number, the listing line when a map is there, and its
// readable form, to standard error.
void trace_line(int line, const zintar::Text&) {
  if (!g_formatter) {
    std::vector<std::string> lines;
    const auto& c = zintar::core::g_core;
    for (int i = 1; i <= c.line_count; ++i) lines.push_back(c.lines[i].str());
    g_formatter = std::make_unique<zintar::tools::LineFormatter>(lines);
  }
  std::string place = listing_place(line);
  if (place.empty()) std::fprintf(stderr, "%5d  %s\n", line, g_formatter->format(line).c_str());
  else std::fprintf(stderr, "%5d  %s  %s\n", line, place.c_str(), g_formatter->format(line).c_str());
}

// A run-time error of a program with a line map: the listing line on standard error, next
// to the program line its box names.
void error_stopped(int number, int line) {
  std::string place = listing_place(line);
  if (!place.empty()) std::fprintf(stderr, "zintar: error %d in program line %d (%s)\n", number, line, place.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  zintar::set_trace_installer([] {
    if (zintar::platform::session().options.trace) zintar::core::g_services.trace_line = &trace_line;
    zintar::core::g_services.error_stopped = &error_stopped;
  });
  return zintar::run_runtime(argc, argv);
}

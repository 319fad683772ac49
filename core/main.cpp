// zintar: the ZINTAR runtime.
#include <cstdio>
#include <memory>

#include "core/services.h"
#include "core/startup.h"
#include "core/state.h"
#include "platform/host/session.h"
#include "tools/asm/listing.h"

namespace {

std::unique_ptr<zintar::tools::LineFormatter> g_formatter;

// --trace: every executed line, its number and its readable form, to standard error.
void trace_line(int line, const zintar::Text&) {
  if (!g_formatter) {
    std::vector<std::string> lines;
    const auto& c = zintar::core::g_core;
    for (int i = 1; i <= c.line_count; ++i) lines.push_back(c.lines[i].str());
    g_formatter = std::make_unique<zintar::tools::LineFormatter>(lines);
  }
  std::fprintf(stderr, "%5d  %s\n", line, g_formatter->format(line).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  zintar::set_trace_installer([] {
    if (zintar::platform::session().options.trace) zintar::core::g_services.trace_line = &trace_line;
  });
  return zintar::run_runtime(argc, argv);
}

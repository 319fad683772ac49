// STARTPRINT and ENDPRINT. While the job is open both drawing targets are the page's
// context, mapped so that 6400 x 9600 logical units cover the 2200 x 3300 pixels of the page;
// the commands draw at ten times their coordinates, so programs address 640 x 960 units.
#include "ui/print/print_job.h"

#include <cstdio>
#include <memory>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "platform/gdi/gdi.h"
#include "ui/print/default_printer.h"
#include "ui/window/main_window.h"

namespace zintar::ui::print {

namespace gdi = platform::gdi;
using namespace ui::window;

namespace {

std::unique_ptr<platform::printer::Printer>& job() {
  static std::unique_ptr<platform::printer::Printer> p;
  return p;
}

void cmd_start_print() {
  // A second start would make the first job's page the targets to restore at its end.
  if (print_job_open() || job()) {
    core::runtime_error(221, Text("STARTPRINT"));
    return;
  }
  ensure_window();
  auto printer = open_default_printer();
  if (!printer) {
    core::runtime_error(235);
    return;
  }
  platform::Handle dc = printer->dc();
  gdi::set_map_mode(dc, gdi::kMmAnisotropic);
  gdi::set_window_ext(dc, {6400, 9600});
  gdi::set_viewport_ext(dc, {platform::printer::kPageWidth, platform::printer::kPageHeight});
  printer->start_document("DruckSeite");
  job() = std::move(printer);
  begin_print_targets(dc);
}

void cmd_end_print() {
  bool delivered = true;
  if (!end_open_job(&delivered)) {
    core::runtime_error(120);
    return;
  }
  if (!delivered) core::warning(236);
}

}  // namespace

bool end_open_job(bool* delivered) {
  if (!job()) return false;
  std::unique_ptr<platform::printer::Printer> p = std::move(job());
  end_print_targets();
  bool ok = p->end_document();
  if (!ok) std::fprintf(stderr, "zintar: printing: %s\n", p->error().c_str());
  if (delivered) *delivered = ok;
  return true;
}

void register_print_job_commands() {
  core::register_command(cmd::STARTPRINT, cmd_start_print);
  core::register_command(cmd::ENDPRINT, cmd_end_print);
}

}  // namespace zintar::ui::print

// Start-up of the printing unit: the job commands, the hard copies, and the end of an open
// job at program end and after a runtime error (through the core's service).
#include "core/services.h"
#include "ui/print/hard_copy.h"
#include "ui/print/print_job.h"
#include "ui/units.h"

namespace zintar::ui::print {

namespace {
bool end_job_service() { return end_open_job(); }
}  // namespace

void install_printing() {
  register_print_job_commands();
  register_hard_copy_commands();
  core::g_services.end_print_job = &end_job_service;
}

}  // namespace zintar::ui::print

// The print job: one page on the default printer, drawn through both drawing targets while
// it is open.
#pragma once

namespace zintar::ui::print {

// Ends an open job: the page goes to the printer and the drawing targets come back. True
// when a job was open; false in `delivered` when the page could not be written out.
bool end_open_job(bool* delivered = nullptr);

void register_print_job_commands();

}  // namespace zintar::ui::print

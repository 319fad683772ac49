#include "ui/text/text_state.h"

#include "ui/text/text_output.h"

namespace zintar::ui::text {

TextState g_text;

void reset_text_state() { g_text = TextState(); }

namespace {
PrintJobQuery g_print_job = nullptr;
}

void set_print_job_query(PrintJobQuery q) { g_print_job = q; }
bool print_job_open() { return g_print_job && g_print_job(); }

}  // namespace zintar::ui::text

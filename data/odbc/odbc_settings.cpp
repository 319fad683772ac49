// The settings of result lines and the row count as a system variable.
#include "core/api.h"
#include "core/dispatch.h"
#include "core/tokens.h"
#include "data/odbc/odbc_state.h"
#include "data/odbc/odbc_units.h"
#include "functions/sysvars.h"

namespace zintar::data::odbc {
namespace {

void cmd_null_text() {
  odbc_state().null_text = core::read_string(' ', core::kWantString);
}

// The first character is the field separator, the second the text delimiter; each is empty
// when the text is too short.
void cmd_separators() {
  Text t = core::read_string(' ', core::kWantString);
  odbc_state().separator = t.sub(0, t.size() >= 1 ? 1 : 0);
  odbc_state().delimiter = t.sub(t.size() >= 2 ? 1 : 0, t.size() >= 2 ? 1 : 0);
}

// The full row count in LongResult (a 40,000-row update reads 40000); written with % it
// reads its low 16 bits, as every long does.
void sv_row_count() { core::set_long_register(odbc_state().row_count); }

}  // namespace

void register_settings() {
  core::register_command(cmd::SQLNULL, cmd_null_text);
  core::register_command(cmd::SQLSEP, cmd_separators);
  functions::register_sysvar(sv::SQLROWS, sv_row_count);
}

}  // namespace zintar::data::odbc

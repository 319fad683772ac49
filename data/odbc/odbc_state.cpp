/*
 * Holds the one OdbcState the ODBC commands share and frees its handles from the innermost
 * outwards: statement, connection, environment.
 */
#include "data/odbc/odbc_state.h"

namespace zintar::data::odbc {

OdbcState& odbc_state() {
  static OdbcState s;
  return s;
}

void release_connection() {
  OdbcState& s = odbc_state();
  auto& dm = s.driver_manager;
  if (s.stmt) dm.free_stmt(s.stmt, platform::odbc::kDrop);
  s.stmt = nullptr;
  if (s.dbc) {
    dm.disconnect(s.dbc);
    dm.free_connect(s.dbc);
  }
  if (s.env) dm.free_env(s.env);
  // Cleared handles make a repeated call do nothing, and a half-finished connect frees only what
  // it allocated.
  s.dbc = nullptr;
  s.env = nullptr;
  s.connected = false;
}

void release_all() {
  release_connection();
  odbc_state().driver_manager.unload();
}

void reset_for_run() {
  release_all();
  OdbcState& s = odbc_state();
  s.row_count = 0;
  s.null_text = "NULL";
  s.separator = "|";
  s.delimiter.clear();
}

}  // namespace zintar::data::odbc

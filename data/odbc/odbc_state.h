// The ODBC unit's state: the driver manager, the one connection, the row count of the last
// statement and the settings that shape result lines.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "platform/odbc/driver_manager.h"

namespace zintar::data::odbc {

struct OdbcState {
  bool connected = false;  // set by a connect that succeeded; guards execute and disconnect
  platform::odbc::DriverManager driver_manager;
  platform::odbc::SqlHandle env = nullptr;
  platform::odbc::SqlHandle dbc = nullptr;
  // The statement of the SQL command running now: a program that ends inside it (an error,
  // a warning cancelled) has it freed before the disconnect.
  platform::odbc::SqlHandle stmt = nullptr;
  int32_t row_count = 0;     // rows of the last statement, -1 after a failed one
  Text null_text = "NULL";   // written for a NULL value
  Text separator = "|";      // written after every column
  Text delimiter;            // written before and after every value in SQL.DAT
};

OdbcState& odbc_state();

// Frees the statement, the connection and the environment (the driver manager stays loaded).
void release_connection();
// Frees the connection and unloads the driver manager.
void release_all();
// The settings of a new run, with nothing connected.
void reset_for_run();

}  // namespace zintar::data::odbc

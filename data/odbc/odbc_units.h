// The registration functions of the ODBC unit's files.
#pragma once

namespace zintar::data::odbc {

void register_connection();   // the connect function, the disconnect command
void register_execute();      // the SQL command
void register_settings();     // null text, separators, the row-count system variable

}  // namespace zintar::data::odbc

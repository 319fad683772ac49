// The install functions of the data units.
#pragma once

namespace zintar::data {

// File channels, directory commands, the file and system functions.
void install_files();
// The dBase table engine, NDX indexes, the table commands and functions.
void install_tables();
// ODBC: the connection, the SQL command and its result output.
void install_odbc();

}  // namespace zintar::data

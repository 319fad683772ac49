// The ODBC error box: the driver's message for the last failed call.
#pragma once

#include "platform/odbc/odbc_types.h"

namespace zintar::data::odbc {

// Shows the message of the first diagnostic record of the innermost handle given, without
// the components' "[...]" prefixes, in a box titled "ODBC-Fehler" with the error icon,
// owned by the window that has the focus.
void show_odbc_error(platform::odbc::SqlHandle stmt);

}  // namespace zintar::data::odbc

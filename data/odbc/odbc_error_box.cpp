/*
 * Fetches the diagnostic for the shared environment and connection plus the given statement, which
 * is null when allocating one failed, and shows its converted text in a message box.
 */
#include "data/odbc/odbc_error_box.h"

#include "core/messages.h"
#include "core/services.h"
#include "data/odbc/odbc_state.h"
#include "data/odbc/odbc_text.h"
#include "platform/host/msgbox.h"
#include "platform/user/user.h"

namespace zintar::data::odbc {

void show_odbc_error(platform::odbc::SqlHandle stmt) {
  OdbcState& s = odbc_state();
  platform::odbc::Diagnostic d;
  s.driver_manager.error(s.env, s.dbc, stmt, &d);
  std::string message = d.message;
  // The last bracket counts, so "[A][B]No table" becomes "No table"; a message without one stays
  // whole.
  size_t bracket = message.rfind(']');
  if (bracket != std::string::npos) message.erase(0, bracket + 1);
  // The box must be usable even where the program hid the pointer.
  if (core::g_services.show_pointer) core::g_services.show_pointer();
  platform::MessageBoxRequest req;
  req.owner = platform::user::get_focus();
  req.caption = std::string(zintar::message_text(503).view());
  req.text = from_driver(message);
  req.style = platform::kMbOk | platform::kMbIconHand;
  platform::message_boxes().show(req);
}

}  // namespace zintar::data::odbc

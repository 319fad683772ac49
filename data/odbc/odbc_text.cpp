#include "data/odbc/odbc_text.h"

#include "platform/host/cp1252.h"

namespace zintar::data::odbc {

std::string to_driver(const Text& t) { return platform::cp1252_to_utf8(t.view()); }

std::string from_driver(std::string_view s) {
  std::string out;
  platform::utf8_to_cp1252(s, out);
  return out;
}

}  // namespace zintar::data::odbc

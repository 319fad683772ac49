/*
 * Converts between the program's Windows-1252 text and the driver's UTF-8.
 */
#include "data/odbc/odbc_text.h"

#include "platform/host/cp1252.h"

namespace zintar::data::odbc {

std::string to_driver(const Text& t) { return platform::cp1252_to_utf8(t.view()); }

std::string from_driver(std::string_view s) {
  std::string out;
  from_driver(s, out);
  return out;
}

void from_driver(std::string_view s, std::string& out) {
  bool ascii = true;
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  // Bytes below 0x80 are the same in both encodings, so such text is copied unconverted.
  if (ascii) {
    out.assign(s);
    return;
  }
  out.clear();
  platform::utf8_to_cp1252(s, out);
}

}  // namespace zintar::data::odbc

#include "data/odbc/result_format.h"

#include <algorithm>

namespace zintar::data::odbc {

using namespace platform::odbc;

namespace {

// The width the type asks for, before the name and the cap.
uint64_t type_width(SqlSmallInt type, SqlULen size) {
  switch (type) {
    case kTypeNumeric:
    case kTypeDecimal: return size + 2;  // sign and decimal point
    case kTypeInteger: return 11;
    case kTypeSmallInt: return 6;
    case kTypeFloat:
    case kTypeDouble: return 22;
    case kTypeReal: return 13;
    case kTypeDate:
    case kTypeTypeDate: return 10;
    case kTypeTime:
    case kTypeTypeTime: return 8;
    case kTypeTimestamp:
    case kTypeTypeTimestamp: return 23;
    case kTypeBit: return 1;
    case kTypeTinyInt: return 4;
    case kTypeBigInt: return 20;
    case kTypeBinary:
    case kTypeVarBinary: return 2 * size;
    case kTypeLongVarchar:
    case kTypeWLongVarchar: return 50;
    default: return size;
  }
}

// Appends a value with its line ends made blanks and `quote` doubled (when not 0).
void append_escaped(std::string& out, std::string_view v, char quote) {
  for (size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (c == '\r') {
      out.push_back(' ');
      if (i + 1 < v.size() && v[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out.push_back(' ');
    } else {
      if (quote && c == quote) out.push_back(c);
      out.push_back(c);
    }
  }
}

}  // namespace

int display_width(SqlSmallInt type, SqlULen size, int name_length) {
  uint64_t w = std::max<uint64_t>(type_width(type, size), static_cast<uint64_t>(std::max(name_length, 0)));
  return static_cast<int>(std::min<uint64_t>(w, kMaxDisplayWidth));
}

SqlLen value_buffer_bytes(SqlSmallInt type, SqlULen size, int width) {
  // The texts of dates, times, timestamps and numbers are a little longer than their
  // display widths (fractions of seconds, exponents, signs); 64 characters hold any of them.
  constexpr uint64_t kMinChars = 64;
  constexpr uint64_t kMaxChars = 64 * 1024;
  uint64_t chars = std::max<uint64_t>({size, static_cast<uint64_t>(width), kMinChars});
  if (type == kTypeBinary || type == kTypeVarBinary || type == kTypeLongVarBinary) chars = 2 * chars;
  chars = std::min(chars, kMaxChars);
  return static_cast<SqlLen>(chars * 4 + 1);
}

void append_cell(std::string& line, std::string_view text, int width, std::string_view separator) {
  size_t w = static_cast<size_t>(std::max(width, 0));
  if (text.size() >= w) {
    line.append(text.substr(0, w));
  } else {
    line.append(text);
    line.append(w - text.size(), ' ');
  }
  line.append(separator);
}

void append_file_field(std::string& line, std::string_view value, std::string_view delimiter,
                       std::string_view separator) {
  if (!delimiter.empty()) {
    line.append(delimiter);
    append_escaped(line, value, delimiter[0]);
    line.append(delimiter);
  } else {
    bool quote = (!value.empty() && value[0] == '"') ||
                 (!separator.empty() && value.find(separator[0]) != std::string_view::npos);
    if (quote) {
      line.push_back('"');
      append_escaped(line, value, '"');
      line.push_back('"');
    } else {
      append_escaped(line, value, 0);
    }
  }
  line.append(separator);
}

}  // namespace zintar::data::odbc

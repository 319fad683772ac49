// How a result set becomes text: the display width of a column, the lines of the window and
// the element list, the lines of SQL.DAT. Values and names here are Windows-1252 texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/odbc/odbc_types.h"

namespace zintar::data::odbc {

// The widest column of the window and element-list output: a line holds 255 characters.
constexpr int kMaxDisplayWidth = 255;

// The width by SQL type (column size for the types without a width of their own), at least
// the length of the name, at most kMaxDisplayWidth.
int display_width(platform::odbc::SqlSmallInt type, platform::odbc::SqlULen size,
                  int name_length);

// How many bytes a bound buffer needs so that the driver's text of a value of this column
// arrives whole (the driver's texts are UTF-8: up to four bytes a character), with the
// terminating zero.
platform::odbc::SqlLen value_buffer_bytes(platform::odbc::SqlSmallInt type,
                                          platform::odbc::SqlULen size, int display_width);

// One column of a window or list line: the text padded with blanks or cut to the width, then
// the separator.
void append_cell(std::string& line, std::string_view text, int width, std::string_view separator);

// One field of SQL.DAT: delimiter, value, delimiter, separator. The file keeps one line per
// row: a line end in the value (CR LF, CR or LF) becomes one blank; a delimiter character in
// the value is doubled; without a delimiter, a value that holds the separator or begins with
// a double quote is enclosed in double quotes, its double quotes doubled.
void append_file_field(std::string& line, std::string_view value, std::string_view delimiter,
                       std::string_view separator);

}  // namespace zintar::data::odbc

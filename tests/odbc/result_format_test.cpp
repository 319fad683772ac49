// The display widths and the lines a result set becomes.
#include "data/odbc/result_format.h"

#include <gtest/gtest.h>

namespace zintar::data::odbc {
namespace {

using namespace platform::odbc;

TEST(DisplayWidth, ByTypeAtLeastTheNameAtMostALine) {
  struct Case {
    SqlSmallInt type;
    SqlULen size;
    int name;
    int width;
  };
  const Case cases[] = {
      {kTypeNumeric, 10, 1, 12}, {kTypeDecimal, 5, 1, 7},    {kTypeInteger, 10, 2, 11},
      {kTypeSmallInt, 5, 1, 6},  {kTypeFloat, 15, 1, 22},    {kTypeDouble, 15, 1, 22},
      {kTypeReal, 7, 1, 13},     {kTypeDate, 10, 1, 10},     {kTypeTypeDate, 10, 1, 10},
      {kTypeTime, 8, 1, 8},      {kTypeTimestamp, 19, 1, 23}, {kTypeTypeTimestamp, 26, 1, 23},
      {kTypeBit, 1, 1, 1},       {kTypeTinyInt, 3, 1, 4},    {kTypeBigInt, 19, 1, 20},
      {kTypeBinary, 8, 1, 16},   {kTypeVarBinary, 4, 1, 8},  {kTypeLongVarchar, 65536, 1, 50},
      {kTypeVarchar, 20, 1, 20}, {kTypeChar, 3, 8, 8},       {kTypeBit, 1, 9, 9},
      // Sizes beyond 16 bits are not read in their low bits (65537 would be 1), and no
      // column is wider than a line.
      {kTypeVarchar, 65537, 1, 255}, {kTypeVarchar, 1ull << 40, 1, 255}, {kTypeChar, 1, 300, 255},
  };
  for (const Case& c : cases)
    EXPECT_EQ(display_width(c.type, c.size, c.name), c.width) << "type " << c.type << " size " << c.size;
}

TEST(ValueBuffer, HoldsTheWholeTextOfEveryValue) {
  // The texts that lost their last character in buffers of the display width.
  EXPECT_GT(value_buffer_bytes(kTypeBigInt, 19, 20), 20);  // -9223372036854775808
  EXPECT_GT(value_buffer_bytes(kTypeDate, 10, 10), 10);
  EXPECT_GT(value_buffer_bytes(kTypeTimestamp, 26, 23), 29);  // with nanoseconds
  EXPECT_GT(value_buffer_bytes(kTypeBit, 1, 1), 1);
  // Four bytes a character, for the drivers' UTF-8.
  EXPECT_GE(value_buffer_bytes(kTypeVarchar, 300, 255), 4 * 300 + 1);
}

TEST(Cell, PaddedOrCutToTheWidthThenTheSeparator) {
  std::string line;
  append_cell(line, "ab", 4, "|");
  append_cell(line, "abcdef", 3, "|");
  append_cell(line, "xyz", 3, "");
  append_cell(line, "", 0, ";");
  EXPECT_EQ(line, "ab  |abc|xyz;");
}

TEST(FileField, KeepsOneLinePerRow) {
  struct Case {
    const char* value;
    const char* delimiter;
    const char* separator;
    const char* field;
  };
  const Case cases[] = {
      {"abc", "", "|", "abc|"},
      {"abc", "\"", ";", "\"abc\";"},
      {"", "", "|", "|"},
      {"a|b", "", "|", "\"a|b\"|"},            // the separator inside: enclosed
      {"a\"b|c", "", "|", "\"a\"\"b|c\"|"},    // enclosed, its quotes doubled
      {"\"x\"", "", "|", "\"\"\"x\"\"\"|"},    // a leading quote: enclosed
      {"5\" disk", "", "|", "5\" disk|"},      // a quote inside alone is left
      {"a;b", "'", ";", "'a;b';"},             // enclosed by the delimiter already
      {"it's", "'", ";", "'it''s';"},          // the delimiter doubled
      {"one\r\ntwo\nthree\rfour", "", "|", "one two three four|"},
      {"x|y", "", "", "x|y"},                  // no separator: nothing to protect
  };
  for (const Case& c : cases) {
    std::string line;
    append_file_field(line, c.value, c.delimiter, c.separator);
    EXPECT_EQ(line, c.field) << c.value;
  }
}

}  // namespace
}  // namespace zintar::data::odbc

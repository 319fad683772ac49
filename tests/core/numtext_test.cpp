// Number/text conversions and the separator search.
#include <gtest/gtest.h>

#include "core/numtext.h"
#include "core/state.h"

namespace zintar::core {
namespace {

// Checks number conversions in both directions and a separator search that skips quoted and
// parenthesized parts. Two tables pair an input text with the expected success flag and value, and
// a loop runs each row through the conversion. The remaining tests compare results with literals
// directly.
struct LongCase {
  const char* text;
  bool ok;
  int32_t value;
};

TEST(TextToLong, Table) {
  const LongCase cases[] = {
      {"12", true, 12},           {"  -7", true, -7},         {"+5", true, 5},
      {"$1F", true, 31},          {"$ff", true, 255},         {"-$10", true, -16},
      {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},   {"$80000000", false, 0},    {"12 ", false, 0},
      {"1.5", false, 0},          {"", false, 0},             {"-", false, 0},
      {"$", false, 0},            {"1E3", false, 0},          {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    // The flag starts as the opposite of the expected one, so a conversion that leaves it
    // untouched fails the row.
    bool ok = !c.ok;
    EXPECT_EQ(text_to_long(Text(c.text), &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

struct FloatCase {
  const char* text;
  bool ok;
  double value;
};

TEST(TextToFloat, Table) {
  const FloatCase cases[] = {
      {"3.5", true, 3.5}, {" -2", true, -2},  {"1E3", true, 1000}, {"2.5e-1", true, 0.25},
      {"7.", true, 7},    {".5", false, 0},   {"1E", false, 0},    {"1.5 ", false, 0},
      {"", false, 0},     {"abc", false, 0},  {"+1.25", true, 1.25}, {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects -1, so a rejected text such as "1E" passes only if 0 was stored in v.
    double v = -1;
    EXPECT_EQ(text_to_float(Text(c.text), v), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

TEST(NumberAsText, WidthAndDecimals) {
  EXPECT_EQ(long_to_text(-42, 0).str(), "-42");
  EXPECT_EQ(long_to_text(42, 5).str(), "   42");
  EXPECT_EQ(long_to_text(123456, 3).str(), "123456");  // never cut
  EXPECT_EQ(float_to_text(3.14, 0, 6).str(), "3.140000");
  EXPECT_EQ(float_to_text(2.5, 8, 2).str(), "    2.50");
  EXPECT_EQ(float_to_text(-1.0, 0, 0).str(), "-1");
}

TEST(SeparatorSearch, QuotesAndParentheses) {
  // Results count from 1, which leaves 0 free to mean not found. In f(a,b),c the comma at 4 lies
  // inside parentheses, so the one at 7 is reported.
  auto pos = [](char s, const char* t) {
    Text x(t);
    return separator_search(static_cast<uint8_t>(s), x.data(), x.size());
  };
  EXPECT_EQ(pos(',', "a,b"), 2);
  EXPECT_EQ(pos(',', "\"a,b\",c"), 6);
  EXPECT_EQ(pos(',', "f(a,b),c"), 7);
  EXPECT_EQ(pos(')', "a)b"), 2);          // found at depth 0 before the depth changes
  EXPECT_EQ(pos(',', "\"a,b"), 0);        // an unpaired quote makes the rest quoted
  EXPECT_EQ(pos(':', "x"), 0);
}

}  // namespace
}  // namespace zintar::core

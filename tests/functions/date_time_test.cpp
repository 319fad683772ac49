// Date and time: the calendar, the regional format from the profile, and the four functions.
#include <map>
#include <string>

#include "functions/calendar.h"
#include "functions/clock.h"
#include "functions/date_format.h"
#include "functions/profile.h"
#include "platform/host/cp1252.h"
#include "tests/functions/fixture.h"

namespace zintar::test {
namespace {

using functions::valid_date;
using functions::weekday;

TEST(Calendar, ValidDatesAndLeapYears) {
  EXPECT_TRUE(valid_date(29, 2, 1996));
  EXPECT_FALSE(valid_date(29, 2, 1900));  // a century that 400 does not divide
  EXPECT_TRUE(valid_date(29, 2, 2000));
  // The accepted range ends with 2078 and does not reach back into 1899, so the first day outside
  // is checked on both sides.
  EXPECT_TRUE(valid_date(31, 12, 2078));
  EXPECT_FALSE(valid_date(1, 1, 2079));
  EXPECT_FALSE(valid_date(31, 12, 1899));
  EXPECT_TRUE(valid_date(5, 1, 96));  // 96 means 1996
  EXPECT_FALSE(valid_date(0, 1, 1996));
  EXPECT_FALSE(valid_date(31, 4, 1996));
  EXPECT_FALSE(valid_date(1, 13, 1996));
  EXPECT_FALSE(valid_date(1, 1, -5));  // negative years get no 1900
}

// Four dates spread over the whole range, both ends included, so a wrong leap-year rule for 1900
// or 2000 would shift at least one of the names.
TEST(Calendar, Weekdays) {
  EXPECT_STREQ(functions::weekday_name(weekday(1, 1, 1900)), "Montag");
  EXPECT_STREQ(functions::weekday_name(weekday(5, 1, 1996)), "Freitag");
  EXPECT_STREQ(functions::weekday_name(weekday(1, 3, 2000)), "Mittwoch");
  EXPECT_STREQ(functions::weekday_name(weekday(31, 12, 2078)), "Samstag");
  // Days count from 0 on 1 January 1900. The 179 years to the end of 2078 have 179 * 365 + 44 leap
  // days = 65379 days, so the last number is 65378. It leaves 5 when divided by 7, five days after
  // a Monday: the Samstag above.
  EXPECT_EQ(functions::day_number(1, 1, 1900), 0);
  EXPECT_EQ(functions::day_number(31, 12, 2078), 65378);
}

// A descriptor is the separator followed by the order of day, month and year. An empty sDate gives
// the point, and the order is still taken from sShortDate, as the last row shows.
TEST(DateFormat, DescriptorFromTheProfileEntries) {
  struct Row {
    const char* s_date;
    const char* s_short;
    const char* descriptor;
  };
  const Row rows[] = {
      {".", "dd.MM.yyyy", ".dMy"},
      {"/", "M/d/yy", "/Mdy"},
      {"-", "yyyy-MM-dd", "-yMd"},
      {".", "d.M.yy", ".dMy"},
      // Entries the scan cannot read: the order in which d, M and y appear, else dMy.
      {".", "yyyy-MM-dd", ".yMd"},
      {".", "dd.mm.yyyy", ".dMy"},
      {".", "yy", ".dMy"},
      {".", "", ".dMy"},
      {"", "MM/dd/yyyy", ".Mdy"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(functions::date_format_from(r.s_date, r.s_short).descriptor().str(), r.descriptor)
        << r.s_date << " " << r.s_short;
}

// A WIN.INI for the tests: section INTL with the entries given.
std::map<std::string, std::string> g_intl;
// Stands in for the profile: a missing key or another section yields the caller's default, so a
// test sets only the entries it is about.
std::string fake_profile(std::string_view section, std::string_view key, std::string_view def) {
  auto it = g_intl.find(std::string(key));
  if (section != "INTL" || it == g_intl.end()) return std::string(def);
  return it->second;
}

class DateTime : public FunctionTest {
 protected:
  // The base SetUp must run first: it removes the profile reader and zeroes the clock, which would
  // undo the settings made here. g_intl is global and would otherwise carry entries over from an
  // earlier test.
  void SetUp() override {
    FunctionTest::SetUp();
    g_intl.clear();
    functions::set_profile_reader(&fake_profile);
    g_test_clock = {1996, 1, 5, 10, 7, 3, 9};
  }
  // Converts to UTF-8 so that expected texts with umlauts can be compared. value() also fails the
  // test if the call shows a box or ends the program.
  std::string text(const std::string& expr) { return platform::cp1252_to_utf8(value(expr).s.str()); }
};

// Arguments 16 and 18 give the same text as 0 and 2, while 5 and -1 give the short date.
TEST_F(DateTime, DateAsTextVariants) {
  EXPECT_EQ(text("@DATE$(0)"), "05.01.1996");
  EXPECT_EQ(text("@DATE$(1)"), "5. Januar 1996");
  EXPECT_EQ(text("@DATE$(2)"), "Freitag, der 5. Januar 1996");
  EXPECT_EQ(text("@DATE$(3)"), "19960105");
  EXPECT_EQ(text("@DATE$(4)"), ".dMy");
  EXPECT_EQ(text("@DATE$(5)"), "05.01.1996");
  EXPECT_EQ(text("@DATE$(16)"), "05.01.1996");
  EXPECT_EQ(text("@DATE$(18)"), "Freitag, der 5. Januar 1996");
  EXPECT_EQ(text("@DATE$(-1)"), "05.01.1996");
  EXPECT_EQ(value("@DATE$(3)").kind, core::kString);
  // The names of February and March end in a blank.
  g_test_clock = {1996, 2, 1, 0, 0, 0, 0};
  EXPECT_EQ(text("@DATE$(1)"), "1. Februar  1996");
  g_test_clock = {2000, 3, 1, 0, 0, 0, 0};
  EXPECT_EQ(text("@DATE$(2)"), "Mittwoch, der 1. M\xC3\xA4rz  2000");
}

// The even arguments give hours and minutes, the odd ones, -1 included, seconds and hundredths.
TEST_F(DateTime, TimeAsText) {
  EXPECT_EQ(text("@TIME$(0)"), "10:07");
  EXPECT_EQ(text("@TIME$(1)"), "03.09");
  EXPECT_EQ(text("@TIME$(2)"), "10:07");
  EXPECT_EQ(text("@TIME$(-1)"), "03.09");
}

// Eight characters that form no valid date give an empty text without any message, since text()
// accepts no box. Year 0096 is read as 96 and so becomes 1996.
TEST_F(DateTime, CompactToShortDate) {
  const std::pair<const char*, const char*> rows[] = {
      {"19960229", "29.02.1996"}, {"19000229", ""}, {"20000229", "29.02.2000"}, {"20790101", ""},
      {"20781231", "31.12.2078"}, {"00960105", "05.01.1996"}, {"1996AB05", ""},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(text(std::string("@DTOC$(\"") + in + "\")"), out) << in;
  // Another length is reported and converted as far as it goes.
  EXPECT_EQ(expect_warning("@DTOC$(\"960105\")", 202).s.str(), "");
  // Nine characters still convert from the first eight. The six of the case before give no valid
  // date and so an empty text.
  EXPECT_EQ(expect_warning("@DTOC$(\"199601051\")", 202).s.str(), "05.01.1996");
  expect_error("@DTOC$(19960105)", 216, "19960105");
}

TEST_F(DateTime, ShortToCompactDate) {
  // Outer blanks are dropped before the positions are counted. LongResult is the compact date as a
  // number, but IntResult is 0 and not its low 16 bits, which would be -28375.
  check_registers(value("@CTOD$(\"  05.01.1996 \")"), {"", core::kString, 0, 19960105, 19960105.0, "19960105"});
  // Taken by position without checking the date.
  EXPECT_EQ(text("@CTOD$(\"99.99.2000\")"), "20009999");
  const core::Registers& r = expect_warning("@CTOD$(\"5.1.1996\")", 203);
  // In "5.1.1996" those positions hold "96", ".1" and "5.", which are joined as they are. The
  // result is no whole number, so LongResult is 0.
  EXPECT_EQ(r.s.str(), "96.15.");  // year 7-10, month 4-5, day 1-2
  EXPECT_EQ(r.l, 0);
  expect_error("@CTOD$(5)", 216, "5");
}

// The entries change in mid-test and the next call follows them, so a format kept from an earlier
// call would fail here. A short pattern such as M/d/yy sets only order and separator: day and
// month keep two digits and the year four.
TEST_F(DateTime, RegionalFormats) {
  g_intl = {{"sDate", "/"}, {"sShortDate", "M/d/yy"}};
  EXPECT_EQ(text("@DATE$(4)"), "/Mdy");
  EXPECT_EQ(text("@DATE$(0)"), "01/05/1996");
  EXPECT_EQ(text("@DTOC$(\"19960105\")"), "01/05/1996");
  EXPECT_EQ(text("@CTOD$(\"01/05/1996\")"), "19960105");
  g_intl = {{"sDate", "-"}, {"sShortDate", "yyyy-MM-dd"}};
  EXPECT_EQ(text("@DTOC$(\"19960105\")"), "1996-01-05");
  // With the year first, the positions move too: year 1-4, month 6-7, day 9-10.
  EXPECT_EQ(text("@CTOD$(\"1996-01-05\")"), "19960105");
  // Only the first 20 characters of sShortDate count, only the first of sDate.
  g_intl = {{"sDate", "/-"}, {"sShortDate", "MM/dd/yyyy"}};
  EXPECT_EQ(text("@DATE$(4)"), "/Mdy");
}

// A null source selects the host's own clock. Only ranges can be checked, and the year check needs
// a machine whose date is set.
TEST(Clock, HostClockReadsThePresent) {
  functions::set_clock_source(nullptr);
  functions::ClockReading t = functions::read_clock();
  EXPECT_GE(t.year, 2020);
  EXPECT_TRUE(t.month >= 1 && t.month <= 12);
  EXPECT_TRUE(t.day >= 1 && t.day <= 31);
  EXPECT_TRUE(t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59);
  EXPECT_TRUE(t.second >= 0 && t.second <= 59 && t.hundredths >= 0 && t.hundredths <= 99);
}

// There is no fixture to restore the reader here, so the test sets it to null itself, at the start
// for the defaults and at the end so that later tests do not get fake_profile.
TEST(Profile, DefaultsWithoutAReaderAndCutValues) {
  functions::set_profile_reader(nullptr);
  EXPECT_EQ(functions::profile_string("INTL", "sShortDate", "dd.MM.yyyy", 20).str(), "dd.MM.yyyy");
  EXPECT_EQ(functions::date_format().descriptor().str(), ".dMy");
  g_intl = {{"sShortDate", std::string(30, 'd')}};
  functions::set_profile_reader(&fake_profile);
  EXPECT_EQ(functions::profile_string("INTL", "sShortDate", "x", 20).size(), 20);
  functions::set_profile_reader(nullptr);
}

}  // namespace
}  // namespace zintar::test

/*
 * Checks dates and counts their days from 1 January 1900, from which the weekday follows. A date
 * goes through full_year first, so a two-digit year is accepted, and valid_date then tests it
 * against the year range and month_length. day_number and weekday do no such test and rely on the
 * caller having made it.
 */
#include "functions/calendar.h"

namespace zintar::functions {
namespace {

constexpr int kFirstYear = 1900;
// The last whole year whose day numbers fit 16 bits: 31 December 2078 is day 65378, while the end
// of 2079 would be 65743, above 65535.
constexpr int kLastYear = 2078;

const char* const kWeekdays[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
const char* const kMonths[13] = {"",     "Januar", "Februar ", "M\xE4rz ",   "April",    "Mai",     "Juni",
                                 "Juli", "August", "September", "Oktober", "November", "Dezember"};

}  // namespace

int16_t full_year(int16_t year) {
  return static_cast<uint16_t>(year) < 100 ? static_cast<int16_t>(year + 1900) : year;
}

// Every fourth year, except whole centuries that 400 does not divide; the 4000-year
// exception never falls in the calendar's range but is kept for the rule's sake.
bool is_leap_year(int year) {
  if (year % 4 != 0) return false;
  if (year % 4000 == 0) return false;
  if (year % 100 != 0) return true;
  return year % 400 == 0;
}

int month_length(int month, int year) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return is_leap_year(year) ? 29 : 28;
    default: return 0;
  }
}

bool valid_date(int16_t day, int16_t month, int16_t year) {
  year = full_year(year);
  return day >= 1 && year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 &&
         day <= month_length(month, year);
}

uint16_t day_number(int16_t day, int16_t month, int16_t year) {
  year = full_year(year);
  int n = 0;
  for (int y = kFirstYear; y < year; ++y) n += is_leap_year(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) n += month_length(m, year);
  // The first of a month adds nothing, hence the minus 1: 1 March 1900 gives 31 + 28 + 1 - 1 = 59.
  return static_cast<uint16_t>(n + day - 1);
}

// Day 0 was a Monday, and the 1 added shifts it to index 1, Montag, because the week starts with
// Sonntag at 0.
int weekday(int16_t day, int16_t month, int16_t year) { return (day_number(day, month, year) + 1) % 7; }

const char* weekday_name(int index) { return index >= 0 && index < 7 ? kWeekdays[index] : ""; }
const char* month_name(int month) { return month >= 1 && month <= 12 ? kMonths[month] : ""; }

}  // namespace zintar::functions

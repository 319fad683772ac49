// The calendar behind the date functions: years 1900 to 2078, month lengths with the leap
// rule, the day count from 1 January 1900 for the weekday, and the German names.
#pragma once

#include <cstdint>

namespace zintar::functions {

// A year below 100 (compared unsigned, so negative years stay as they are) means 19xx.
int16_t full_year(int16_t year);
bool is_leap_year(int year);
// 0 for a month number outside 1..12.
int month_length(int month, int year);
// Day, month and year (after full_year) form a date of the calendar's range.
bool valid_date(int16_t day, int16_t month, int16_t year);
// Days from 1 January 1900 (day 0) to a valid date.
uint16_t day_number(int16_t day, int16_t month, int16_t year);
// 0 = Sonntag .. 6 = Samstag, for a valid date.
int weekday(int16_t day, int16_t month, int16_t year);

// Windows-1252 texts. The names of February and March end in a blank.
const char* weekday_name(int index);  // 0..6
const char* month_name(int month);    // 1..12

}  // namespace zintar::functions

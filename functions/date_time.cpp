// The date and time functions: time and date of the clock as text, and the conversions
// between the compact date yyyyMMdd and the short date of the regional format.
#include <cstdio>

#include "core/errors.h"
#include "core/numtext.h"
#include "core/tokens.h"
#include "functions/calendar.h"
#include "functions/clock.h"
#include "functions/date_format.h"
#include "functions/dispatch.h"
#include "functions/families.h"
#include "functions/operands.h"

namespace zintar::functions {
namespace {

Text two_pairs(int a, uint8_t sep, int b) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%c%02d", a % 100, sep, b % 100);
  return Text(buf);
}

// Even variant: hh:mm; odd: ss.hh (seconds and hundredths).
void fn_time() {
  int16_t variant = read_number(')').i;
  ClockReading t = read_clock();
  set_text_result((variant & 1) == 0 ? two_pairs(t.hour, ':', t.minute) : two_pairs(t.second, '.', t.hundredths));
}

// By variant mod 16: 1 long date, 2 long date with weekday, 3 compact date, 4 the format
// descriptor, anything else the short date.
void fn_date() {
  int16_t variant = read_number(')').i;
  ClockReading t = read_clock();
  auto d = static_cast<int16_t>(t.day), m = static_cast<int16_t>(t.month), y = static_cast<int16_t>(t.year);
  Text r;
  switch (variant % 16) {
    case 1: r = long_date(d, m, y); break;
    case 2: r = long_date_with_weekday(d, m, y); break;
    case 3: r = compact_date(d, m, y); break;
    case 4: r = date_format().descriptor(); break;
    default: r = short_date(date_format(), d, m, y); break;
  }
  set_text_result(r);
}

// The integer value of characters from..from+n-1 (1-based); 0 when they are no number.
int16_t piece_value(const Text& t, int from, int n) {
  return static_cast<int16_t>(core::text_to_long(t.sub(from - 1, n)));
}

// yyyyMMdd to the short date; a text of another length is reported (warning 202) and
// converted as far as it goes.
void fn_dtoc() {
  Text s = core::read_string(')', core::kWantString);
  if (s.size() != 8) core::warning(202);
  int16_t day = piece_value(s, 7, 2);
  int16_t month = piece_value(s, 5, 2);
  int16_t year = piece_value(s, 1, 4);
  set_text_result(short_date(date_format(), day, month, year));
}

// The short date (trimmed) to yyyyMMdd, by position and without checking; LongResult holds
// it as a number. A text of another length than 10 is reported (warning 203) first.
void fn_ctod() {
  Text s = trim(core::read_string(')', core::kWantString));
  if (s.size() != 10) core::warning(203);
  DateFormat f = date_format();
  int year = 1, month = 6, day = 9;
  if (f.order[0] == 'd' && f.order[1] == 'M' && f.order[2] == 'y') {
    year = 7, month = 4, day = 1;
  } else if (f.order[0] == 'M' && f.order[1] == 'd' && f.order[2] == 'y') {
    year = 7, month = 1, day = 4;
  }
  Text r = s.sub(year - 1, 4);
  r.append(s.sub(month - 1, 2));
  r.append(s.sub(day - 1, 2));
  set_text_result(r);
  result().l = core::text_to_long(r);
}

}  // namespace

void register_date_time() {
  register_function(fn::TIME_S, fn_time);
  register_function(fn::DATE_S, fn_date);
  register_function(fn::DTOC_S, fn_dtoc);
  register_function(fn::CTOD_S, fn_ctod);
}

}  // namespace zintar::functions

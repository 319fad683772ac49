// The regional date format and the four text forms of a date.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace zintar::functions {

// Separator and the letters d, M and y in the order the short date names day, month and
// year. Built afresh from WIN.INI (INTL: sDate, sShortDate) every time it is needed.
struct DateFormat {
  uint8_t separator = '.';
  uint8_t order[3] = {'d', 'M', 'y'};
  // The four-character descriptor: separator, then the three letters.
  Text descriptor() const;
};

DateFormat date_format();
// Derives the format from the two profile values.
DateFormat date_format_from(const Text& s_date, const Text& s_short_date);

// Each form is the empty text for a date that is not valid; years below 100 mean 19xx.
Text short_date(const DateFormat& fmt, int16_t day, int16_t month, int16_t year);  // 05.01.1996
Text compact_date(int16_t day, int16_t month, int16_t year);                       // 19960105
Text long_date(int16_t day, int16_t month, int16_t year);                          // 5. Januar 1996
Text long_date_with_weekday(int16_t day, int16_t month, int16_t year);  // Freitag, der 5. Januar 1996

}  // namespace zintar::functions

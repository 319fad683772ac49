/*
 * Writes dates as text, either in the order and separator set by the sDate and sShortDate profile
 * entries or in fixed layouts. date_format reads both entries, date_format_from reduces them to a
 * separator and three letters, and short_date walks those letters. The functions that write a date
 * expand a two-digit year first and return an empty text when valid_date refuses the date.
 */
#include "functions/date_format.h"

#include <cstdio>

#include "functions/calendar.h"
#include "functions/profile.h"

namespace zintar::functions {
namespace {

bool is_permutation_of_dmy(const uint8_t o[3]) {
  int d = 0, m = 0, y = 0;
  for (int i = 0; i < 3; ++i) {
    d += o[i] == 'd';
    m += o[i] == 'M';
    y += o[i] == 'y';
  }
  return d == 1 && m == 1 && y == 1;
}

// For an entry the scan cannot read (fewer than three distinct letters, a separator other
// than sDate's): the order in which d, M and y first appear, and day-month-year when one of
// them is missing.
void order_of_appearance(const Text& s, uint8_t out[3]) {
  int n = 0;
  for (int i = 0; i < s.size() && n < 3; ++i) {
    uint8_t c = s[i];
    if (c != 'd' && c != 'M' && c != 'y') continue;
    bool seen = false;
    for (int k = 0; k < n; ++k) seen |= out[k] == c;
    if (!seen) out[n++] = c;
  }
  if (n < 3) {
    out[0] = 'd';
    out[1] = 'M';
    out[2] = 'y';
  }
}

// The digits are a minimum width filled with zeros, so 5 in two digits becomes 05.
void append_number(Text& t, int v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", digits, v);
  t.append(buf);
}

}  // namespace

Text DateFormat::descriptor() const {
  Text t;
  t.push_back(separator);
  for (uint8_t c : order) t.push_back(c);
  return t;
}

DateFormat date_format_from(const Text& s_date, const Text& s_short_date) {
  DateFormat f;
  if (!s_date.empty()) f.separator = s_date[0];
  const Text& s = s_short_date;
  int n = s.size();
  bool ok = n > 0;
  if (ok) {
    // The first letter, then skip repeats of the letter just found and separators.
    f.order[0] = s[0];
    int i = 1;
    // With "dd.MM.yyyy" and the separator ".", the scan starts from d, skips "d." to reach M, then
    // skips "M." to reach y.
    for (int k = 1; k < 3 && ok; ++k) {
      while (i < n && (s[i] == f.order[k - 1] || s[i] == f.separator)) ++i;
      if (i >= n) {
        ok = false;
        break;
      }
      f.order[k] = s[i];
    }
  }
  // A scan that reached its end may still have picked up a foreign separator: "dd/MM/yyyy" with
  // "." gives d, /, M, which fails the test, and the order of appearance then yields d, M, y.
  if (!ok || !is_permutation_of_dmy(f.order)) order_of_appearance(s, f.order);
  return f;
}

DateFormat date_format() {
  Text s_date = profile_string("INTL", "sDate", ".", 79);
  Text s_short = profile_string("INTL", "sShortDate", "dd.MM.yyyy", 20);
  return date_format_from(s_date, s_short);
}

Text short_date(const DateFormat& fmt, int16_t day, int16_t month, int16_t year) {
  // valid_date expands only its own copy of the year, so without this line the year 24 would pass
  // the test and be printed as 0024 instead of 1924.
  year = full_year(year);
  Text t;
  if (!valid_date(day, month, year)) return t;
  for (uint8_t letter : fmt.order) {
    switch (letter) {
      case 'd': append_number(t, day, 2); t.push_back(fmt.separator); break;
      case 'M': append_number(t, month, 2); t.push_back(fmt.separator); break;
      case 'y': append_number(t, year, 4); t.push_back(fmt.separator); break;
      default: break;
    }
    if (t.size() > 11) t.resize(11);
  }
  // Each part was added with a separator after it, making 11 characters for a full date; the cut
  // to 10 drops the last one, so "05.03.2024." becomes "05.03.2024".
  if (t.size() > 10) t.resize(10);
  return t;
}

// Year first and fixed widths make the text order the same as the date order: 5 March 2024 gives
// 20240305.
Text compact_date(int16_t day, int16_t month, int16_t year) {
  year = full_year(year);
  Text t;
  if (!valid_date(day, month, year)) return t;
  append_number(t, year, 4);
  append_number(t, month, 2);
  append_number(t, day, 2);
  return t;
}

Text long_date(int16_t day, int16_t month, int16_t year) {
  year = full_year(year);
  Text t;
  if (!valid_date(day, month, year)) return t;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d. ", day);
  t.append(buf);
  // The blank that ends the names of February and March adds to the one before the year, so those
  // months show two blanks there.
  t.append(month_name(month));
  std::snprintf(buf, sizeof buf, " %4d", year);
  t.append(buf);
  return t;
}

Text long_date_with_weekday(int16_t day, int16_t month, int16_t year) {
  year = full_year(year);
  if (!valid_date(day, month, year)) return Text();
  Text t(weekday_name(weekday(day, month, year)));
  t.append(", der ");
  t.append(long_date(day, month, year));
  return t;
}

}  // namespace zintar::functions

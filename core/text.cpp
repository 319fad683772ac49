/*
 * Trimming, upper-casing, searching and replacing for Text; replace_all is built on find, and only
 * upper_in_place changes its argument.
 */
#include "core/text.h"

namespace zintar {

Text trim(const Text& t) {
  int a = 0, b = t.size();
  while (a < b && is_blank_or_control(t[a])) ++a;
  while (b > a && is_blank_or_control(t[b - 1])) --b;
  return t.sub(a, b - a);
}

void upper_in_place(Text& t) {
  for (int i = 0; i < t.size(); ++i) t[i] = ansi_upper(t[i]);
}

Text upper(const Text& t) {
  Text r = t;
  upper_in_place(r);
  return r;
}

int find(const Text& t, const Text& what, int from) {
  int n = t.size(), m = what.size();
  if (m == 0 || from < 0) return -1;
  const uint8_t* h = t.data();
  const uint8_t* w = what.data();
  // A start beyond the end, or a `what` longer than the rest, fails this test at once and gives
  // -1.
  for (int i = from; i + m <= n; ++i) {
    if (h[i] == w[0] && std::memcmp(h + i, w, m) == 0) return i;
  }
  return -1;
}

Text replace_all(const Text& t, const Text& what, const Text& with) {
  int at = find(t, what, 0);
  if (at < 0) return t;
  Text r;
  int from = 0;
  // A full result ends the loop early, as further appends would be cut anyway. Replacing "aa" by
  // "b" in "aaa" gives "ba".
  while (at >= 0 && r.size() < Text::kMax) {
    r.append(t.view().substr(from, at - from));
    r.append(with);
    from = at + what.size();
    at = find(t, what, from);
  }
  if (from < t.size()) r.append(t.view().substr(from));
  return r;
}

}  // namespace zintar

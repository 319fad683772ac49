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

}  // namespace zintar

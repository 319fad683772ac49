/*
 * Walks the line once with a single index, first through the program name and then through the
 * arguments, which follow different backslash rules. A quote left open runs to the end of the
 * line.
 */
#include "platform/process/command_line.h"

namespace zintar::platform::process {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> split_command_line(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  if (i == s.size()) return out;
  // The program name: quotes group, backslashes are path separators.
  std::string name;
  bool quoted = false;
  for (; i < s.size() && (quoted || !blank(s[i])); ++i) {
    if (s[i] == '"')
      quoted = !quoted;
    else
      name += s[i];
  }
  out.push_back(name);
  for (;;) {
    while (i < s.size() && blank(s[i])) ++i;
    if (i == s.size()) break;
    std::string arg;
    quoted = false;
    while (i < s.size() && (quoted || !blank(s[i]))) {
      if (s[i] == '\\') {
        size_t n = 0;
        while (i < s.size() && s[i] == '\\') {
          ++n;
          ++i;
        }
        // Three backslashes and a quote give one backslash and a literal quote. With two, one
        // backslash is added and the quote stays at i for the next round to judge.
        if (i < s.size() && s[i] == '"') {
          arg.append(n / 2, '\\');
          if (n % 2) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(n, '\\');
        }
        continue;
      }
      if (s[i] == '"') {
        // "" inside a quoted part is a literal quote.
        if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
          arg += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += s[i++];
    }
    // Pushed even when empty, so an argument written as "" keeps its place.
    out.push_back(arg);
  }
  return out;
}

}  // namespace zintar::platform::process

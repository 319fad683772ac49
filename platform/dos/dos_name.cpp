/*
 * Compares, cleans and converts DOS names. Comparisons work byte by byte in Windows-1252 through
 * name_upper, so accented letters match in either case. Host names are UTF-8 and are converted
 * first, or decoded one character at a time during the comparison. The functions keep no state.
 */
#include "platform/dos/dos_name.h"

#include "platform/host/cp1252.h"

namespace zintar::platform::dos {
namespace {

// The last dot divides: "A.B.TXT" gives "A.B" and "TXT", ".TXT" an empty base. "." and ".." stay
// whole as a base, so "*." matches them too.
void split(std::string_view s, std::string_view* base, std::string_view* ext) {
  if (s == "." || s == "..") {
    *base = s;
    *ext = {};
    return;
  }
  size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    *base = s;
    *ext = {};
  } else {
    *base = s.substr(0, dot);
    *ext = s.substr(dot + 1);
  }
}

bool match_field(std::string_view pat, std::string_view s) {
  size_t j = 0;
  for (size_t i = 0; i < pat.size(); ++i) {
    char p = pat[i];
    // The rest of the pattern field is ignored after a star, so "A*B" also matches "AC".
    if (p == '*') return true;
    if (p == '?') {
      if (j < s.size()) ++j;
      continue;
    }
    if (j >= s.size() || name_upper(static_cast<uint8_t>(s[j])) != name_upper(static_cast<uint8_t>(p))) return false;
    ++j;
  }
  return j == s.size();
}

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (name_upper(static_cast<uint8_t>(a[i])) != name_upper(static_cast<uint8_t>(b[i]))) return false;
  return true;
}

std::string upper_name(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(name_upper(static_cast<uint8_t>(c)));
  return r;
}

bool is_forbidden_char(uint8_t c) {
  return c < 32 || c == '*' || c == '?' || c == '"' || c == ':' || c == '<' || c == '>' || c == '|';
}

bool has_wildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// The result is a view into the caller's text and may be empty: "..." loses all its dots.
std::string_view strip_name(std::string_view part) {
  if (part == "." || part == "..") return part;
  while (!part.empty() && (part.back() == ' ' || part.back() == '.')) part.remove_suffix(1);
  return part;
}

bool match_pattern(std::string_view pattern, std::string_view name) {
  std::string_view pb, pe, nb, ne;
  split(pattern, &pb, &pe);
  split(name, &nb, &ne);
  return match_field(pb, nb) && match_field(pe, ne);
}

std::string dos_to_host(std::string_view dos) { return cp1252_to_utf8(dos); }

bool host_name_matches(std::string_view host, std::string_view dos) {
  if (host.size() < dos.size()) return false;  // every byte of the code page takes one or more
  size_t i = 0, j = 0;
  while (i < host.size() && j < dos.size()) {
    auto h = static_cast<uint8_t>(host[i]);
    uint8_t b;
    if (h < 0x80) {
      b = h;
      ++i;
    } else {
      // The loop relies on decode_utf8 to move i past the whole sequence. A small a-umlaut takes
      // two host bytes but becomes the single byte 228, which is compared as 196.
      auto cp = decode_utf8(host, i);
      if (!cp) return false;
      auto c = unicode_to_cp1252(*cp);
      if (!c) return false;
      b = *c;
    }
    if (name_upper(b) != name_upper(static_cast<uint8_t>(dos[j]))) return false;
    ++j;
  }
  return i == host.size() && j == dos.size();
}

bool host_to_dos(std::string_view host, std::string* dos) {
  dos->clear();
  if (!utf8_to_cp1252(host, *dos)) return false;
  // The backslash is tested separately because is_forbidden_char does not include it. A host name
  // may contain one, but in a DOS path it would read as a separator.
  for (char c : *dos)
    if (is_forbidden_char(static_cast<uint8_t>(c)) || c == '\\') return false;
  return true;
}

}  // namespace zintar::platform::dos

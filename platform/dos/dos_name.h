// The rules of DOS names: letter case, the characters a name may hold, trailing blanks and
// dots, and the wildcard patterns of directory searches. Names are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zintar::platform::dos {

// The upper case of a Windows-1252 letter (a-z and the accented small letters).
inline uint8_t name_upper(uint8_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 224 && c <= 246) || (c >= 248 && c <= 254)) return c - 32;
  return c;
}

// True when two names are equal without regard to letter case.
bool same_name(std::string_view a, std::string_view b);
std::string upper_name(std::string_view s);

inline bool is_separator(char c) { return c == '\\' || c == '/'; }

// A character that a DOS name cannot hold: controls, the wildcards, and " : < > |.
bool is_forbidden_char(uint8_t c);
bool has_wildcards(std::string_view s);

// One name of a path as DOS sees it: trailing blanks and dots are dropped ("NAME. " is
// "NAME"); "." and ".." stay as they are.
std::string_view strip_name(std::string_view part);

// A directory-search pattern against a name. Both are split at the last dot into a base
// and an extension (a pattern or name without a dot has an empty extension); each field is
// matched on its own: "*" matches the rest of the field, "?" one character or the end of
// the field, anything else itself without regard to case. So "*.*" matches every name,
// "*." and "*" only names without an extension, "A?.TXT" both A.TXT and AB.TXT.
bool match_pattern(std::string_view pattern, std::string_view name);

// Windows-1252 names to and from host (UTF-8) names. host_to_dos fails for host names that
// the code page cannot spell or that hold characters a DOS name cannot hold.
std::string dos_to_host(std::string_view dos);
// True when a host name spells the DOS name in some letter case (without converting it).
bool host_name_matches(std::string_view host, std::string_view dos);
bool host_to_dos(std::string_view host, std::string* dos);

}  // namespace zintar::platform::dos

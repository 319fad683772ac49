// Small pieces of listing syntax shared by the assembler and the disassembler.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zintar::tools {

struct Word {
  std::string_view word;  // up to the first blank
  std::string_view rest;  // after that one blank
};

inline Word first_word(std::string_view s) {
  size_t sp = s.find(' ');
  if (sp == std::string_view::npos) return {s, {}};
  return {s.substr(0, sp), s.substr(sp + 1)};
}

inline std::string upper_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

inline std::string lower_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

inline std::string trim_ascii(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

inline bool is_ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
inline bool is_type_char(char c) { return c == '%' || c == '&' || c == '!' || c == '$'; }

inline bool is_identifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!is_ident_char(c)) return false;
  return true;
}

// "NAME:" alone on a line.
inline bool is_label_line(std::string_view s) {
  return s.size() >= 2 && s.back() == ':' && is_identifier(s.substr(0, s.size() - 1));
}

inline int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of "{XX}" at s[i], or -1.
inline int parse_escape(std::string_view s, size_t i) {
  if (i + 3 >= s.size() || s[i] != '{' || s[i + 3] != '}') return -1;
  int a = hex_digit(s[i + 1]), b = hex_digit(s[i + 2]);
  if (a < 0 || b < 0) return -1;
  return a * 16 + b;
}

// A line number written in decimal: digits only, at most 65535; -1 otherwise.
inline int parse_line_number(std::string_view s) {
  if (s.empty()) return -1;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
    if (v > 65535) return -1;
  }
  return v;
}

// Hex bytes separated by blanks (or run together in pairs).
inline bool parse_hex_bytes(std::string_view s, std::vector<uint8_t>& out) {
  std::string digits;
  for (char c : s) {
    if (c == ' ') continue;
    if (hex_digit(c) < 0) return false;
    digits.push_back(c);
  }
  if (digits.empty() || digits.size() % 2) return false;
  for (size_t i = 0; i < digits.size(); i += 2)
    out.push_back(static_cast<uint8_t>(hex_digit(digits[i]) * 16 + hex_digit(digits[i + 1])));
  return true;
}

// Index of the separator c outside quotes and parentheses (the argument reader's rule), or -1.
inline int listing_separator(std::string_view s, char c) {
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (depth == 0 && ch == c) return static_cast<int>(i);
    if (ch == '"') {
      ++i;
      while (i < s.size() && s[i] != '"') ++i;
      if (i >= s.size()) return -1;
      continue;
    }
    if (ch == '(') ++depth;
    else if (ch == ')') --depth;
  }
  return -1;
}

}  // namespace zintar::tools

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "core/numtext.h"
#include "core/tokens.h"
#include "platform/host/cp1252.h"
#include "tools/asm/listing.h"
#include "tools/asm/syntax.h"

namespace zintar::tools {
namespace {

uint8_t u8(char c) { return static_cast<uint8_t>(c); }

// Bytes that a listing shows as {XX}: controls, "{", and characters that would be invisible.
bool needs_escape(uint8_t b) {
  return b < 0x20 || b == 0x7F || b == '{' || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D ||
         b == 0xA0 || b == 0xAD;
}

void put_byte(std::string& out, uint8_t b) {
  if (needs_escape(b)) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "{%02X}", b);
    out += buf;
  } else {
    platform::append_utf8(out, platform::cp1252_to_unicode(b));
  }
}

// The trailing blank of a line would be lost in an editor: write it as an escape.
void protect_trailing_blank(std::string& s) {
  if (!s.empty() && s.back() == ' ') {
    s.pop_back();
    s += "{20}";
  }
}

std::string plain(std::string_view bytes) {
  std::string out;
  for (char c : bytes) put_byte(out, u8(c));
  return out;
}

struct Symbols {
  std::map<int, std::string> procs;  // line -> name
  std::map<int, std::string> fns;
  std::set<int> raw;                 // lines written as .raw
};

class Formatter {
 public:
  Formatter(const std::vector<std::string>& lines, const Symbols& syms) : lines_(lines), syms_(syms) {}

  std::string line(int n) const {
    const std::string& l = lines_[n - 1];
    if (syms_.raw.count(n) || l.empty()) return raw(l);
    std::string out;
    if (!format_line(l, out)) return raw(l);
    protect_trailing_blank(out);
    return out;
  }

  static std::string raw(const std::string& l) {
    if (l.empty()) return ".raw";  // cannot be assembled: a record of length 0 stays raw-only
    char buf[16];
    std::snprintf(buf, sizeof buf, ".raw %02X", u8(l[0]));
    std::string out = buf;
    if (l.size() > 1) out += " " + plain(std::string_view(l).substr(1));
    protect_trailing_blank(out);
    return out;
  }

 private:
  bool format_line(std::string_view l, std::string& out) const {
    uint8_t tok = u8(l[0]);
    std::string_view args = l.substr(1);
    if (tok == cmd::NOP && is_label_line(args)) {
      out += args;
      return true;
    }
    if (tok == cmd::EVAL && !args.empty() && args[0] == '@') {
      out += pretty(args);
      return true;
    }
    if (tok == cmd::DEFFN) {
      auto it = syms_.fns.find(current_);
      if (it == syms_.fns.end() || args.size() < 4) return false;
      out += "DEFFN " + it->second;
      std::string_view def = args.substr(4);
      out += " " + pretty(def);
      return true;
    }
    if (tok == cmd::WHEN || tok == cmd::UNLESS) {
      int p = condition_end(args);
      if (p == 0) return false;
      std::string_view inner = args.substr(p);
      if (inner.empty() || inner[0] == ':' || inner[0] == ' ') return false;
      out += std::string(command_info(tok)->mnemonic) + " " + pretty(args.substr(0, p - 1)) + ": ";
      std::string nested;
      if (!format_line(inner, nested)) return false;
      out += nested;
      return true;
    }
    if (const TokenInfo* info = command_info(tok)) {
      out += info->mnemonic;
      if (!args.empty()) out += " " + pretty(args);
      return true;
    }
    if (tok == kCallToken && args.size() >= 2) {
      int target = u8(args[0]) | (u8(args[1]) << 8);
      auto it = syms_.procs.find(target);
      out += "CALL " + (it != syms_.procs.end() ? it->second : "#" + std::to_string(target));
      if (args.size() > 2) out += " " + pretty(args.substr(2));
      return true;
    }
    return false;
  }

  // 1-based position of the ":" that ends a single-line condition, as the argument reader
  // finds it: after a function call its own arguments end it (the call's "(" is not stored,
  // so the separator search cannot see through it); otherwise the separator search.
  static int condition_end(std::string_view s) {
    if (s.empty() || s[0] != '@')
      return core::separator_search(':', reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
    int depth = 0;
    size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      if (c == '@' && i + 1 < s.size()) {
        ++depth;  // the call opens like a parenthesis
        i += u8(s[i + 1]) == kUserFunctionToken ? 4 : 2;
        continue;
      }
      if (c == '"') {
        ++i;
        while (i < s.size() && s[i] != '"') ++i;
        if (i >= s.size()) return 0;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (--depth == 0) {
          ++i;
          break;
        }
      }
      ++i;
    }
    if (depth != 0) return 0;
    if (i < s.size() && s[i] == ')') ++i;
    return i < s.size() && s[i] == ':' ? static_cast<int>(i) + 1 : 0;
  }

  std::string pretty(std::string_view s) const {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
      uint8_t b = u8(s[i]);
      if (b == '"') {
        quoted = !quoted;
        out.push_back('"');
        continue;
      }
      if (quoted) {
        put_byte(out, b);
        continue;
      }
      if (b == '@') {
        if (i + 1 < s.size()) {
          uint8_t t = u8(s[i + 1]);
          if (const TokenInfo* f = function_info(t)) {
            out += "@" + std::string(f->mnemonic) + "(";
            ++i;
            continue;
          }
          if (t == kUserFunctionToken && i + 3 < s.size()) {
            int line = u8(s[i + 2]) | (u8(s[i + 3]) << 8);
            auto it = syms_.fns.find(line);
            out += "@" + (it != syms_.fns.end() ? it->second : "#" + std::to_string(line)) + "(";
            i += 3;
            continue;
          }
        }
        out += "{40}";
        continue;
      }
      if (is_type_char(static_cast<char>(b)) && (i == 0 || !is_ident_char(s[i - 1])) && i + 1 < s.size()) {
        uint8_t t = u8(s[i + 1]);
        if (const TokenInfo* v = sysvar_info(t)) {
          out.push_back(static_cast<char>(b));
          out += v->mnemonic;
          ++i;
          continue;
        }
        // Plain text that the assembler would read as a system variable.
        size_t e = i + 1;
        while (e < s.size() && is_ident_char(s[e])) ++e;
        if (e > i + 1 && std::isalpha(static_cast<unsigned char>(s[i + 1])) && sysvar_by_name(s.substr(i + 1, e - i - 1))) {
          put_escaped(out, b);
          continue;
        }
      }
      put_byte(out, b);
    }
    return out;
  }

  static void put_escaped(std::string& out, uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "{%02X}", b);
    out += buf;
  }

 public:
  int current_ = 0;  // the line being formatted (for DEFFN names)

 private:
  const std::vector<std::string>& lines_;
  const Symbols& syms_;
};

std::string trimmed_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

Symbols build_symbols(const std::vector<std::string>& lines, const std::set<int>& raw) {
  Symbols syms;
  syms.raw = raw;
  std::map<std::string, std::vector<int>> procs, fns;
  for (size_t i = 0; i < lines.size(); ++i) {
    int n = static_cast<int>(i) + 1;
    const std::string& l = lines[i];
    if (l.empty() || raw.count(n)) continue;
    if (u8(l[0]) == cmd::PROC) {
      std::string name = upper_ascii(trimmed_blanks(std::string_view(l).substr(1)));
      if (is_identifier(name)) procs[name].push_back(n);
    } else if (u8(l[0]) == cmd::DEFFN && l.size() >= 5) {
      std::string name = trimmed_blanks(std::string_view(l).substr(1, 4));
      if (is_identifier(name) && !function_by_name(name)) fns[upper_ascii(name)].push_back(n);
    }
  }
  for (auto& [name, at] : procs)
    if (at.size() == 1) syms.procs[at[0]] = name;
  for (auto& [name, at] : fns) {
    if (at.size() == 1) {
      syms.fns[at[0]] = name;
    } else {
      // Two definitions with one stem: number them apart; their stems then differ from
      // the name, so both become raw lines and calls name them by line.
      for (int line : at) syms.fns[line] = name + "_" + std::to_string(line);
    }
  }
  return syms;
}

std::string header_directive(const uint8_t h[32]) {
  uint8_t std_h[32];
  standard_header(std_h, h[20], h[21]);
  if (std::memcmp(std_h, h, 32) == 0) {
    if (h[20] == ' ' && h[21] == ' ') return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, ".key %02X %02X\n", h[20], h[21]);
    return buf;
  }
  std::string out = ".header";
  for (int i = 0; i < 32; ++i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, " %02X", h[i]);
    out += buf;
  }
  return out + "\n";
}

std::string render(const ProgramFile& p, const Symbols& syms) {
  std::string out = header_directive(p.header);
  Formatter f(p.lines, syms);
  for (size_t i = 0; i < p.lines.size(); ++i) {
    f.current_ = static_cast<int>(i) + 1;
    out += f.line(static_cast<int>(i) + 1);
    out += "\n";
  }
  return out;
}

}  // namespace

std::string disassemble(const ProgramFile& p) {
  // Lines whose readable form does not assemble back to their bytes become .raw lines,
  // until the whole listing rebuilds the file; the raw set only grows, so this ends. Each
  // round finds every such line at once: only lines that named a procedure or function made
  // raw in the round before can fail in the next, so a few rounds do.
  std::set<int> raw;
  int offset = header_directive(p.header).empty() ? 0 : 1;
  for (size_t guard = 0; guard <= p.lines.size() + 1; ++guard) {
    Symbols syms = build_symbols(p.lines, raw);
    std::string listing = render(p, syms);
    ProgramFile back;
    std::vector<AsmError> errors;
    std::set<int> bad;
    bool assembled = assemble_collecting(listing, "<disassembly>", back, errors);
    for (const AsmError& e : errors) bad.insert(e.line - offset);
    for (size_t i = 0; i < p.lines.size(); ++i)
      if (i >= back.lines.size() || back.lines[i] != p.lines[i]) bad.insert(static_cast<int>(i) + 1);
    if (assembled && bad.empty()) return listing;
    size_t before = raw.size();
    raw.insert(bad.begin(), bad.end());
    if (raw.size() == before) break;
  }
  std::set<int> all;
  for (size_t i = 0; i < p.lines.size(); ++i) all.insert(static_cast<int>(i) + 1);
  return render(p, build_symbols(p.lines, all));
}

struct LineFormatter::Impl {
  std::vector<std::string> lines;
  Symbols syms;
};

LineFormatter::LineFormatter(const std::vector<std::string>& lines) : impl_(new Impl{lines, {}}) {
  impl_->syms = build_symbols(impl_->lines, {});
}
LineFormatter::~LineFormatter() { delete impl_; }

std::string LineFormatter::format(int line) const {
  if (line < 1 || line > static_cast<int>(impl_->lines.size())) return "";
  Formatter f(impl_->lines, impl_->syms);
  f.current_ = line;
  return f.line(line);
}

}  // namespace zintar::tools

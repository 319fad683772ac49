/*
 * Turns a listing into program lines of bytes, and writes and reads the text map from program
 * lines back to listing lines. The listing is first cut into trimmed lines, then one pass gathers
 * procedure and function names with their line numbers, so that the encoding pass can resolve
 * calls to names defined further down. A last pass looks at the encoded bytes for jumps to labels
 * that no line carries. The passes share the cut lines, the name tables and a single error record,
 * and must run in that order. A failure either stops the run or, when a list was given, is noted
 * there while the pass goes on.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

#include "core/tokens.h"
#include "platform/host/cp1252.h"
#include "tools/asm/listing.h"
#include "tools/asm/syntax.h"

namespace zintar::tools {
namespace {

struct SourceLine {
  int listing_line = 0;  // 1-based line in the listing
  int indent = 0;        // bytes of indentation before the text
  std::string text;      // without indentation and trailing blanks
};

// Good for one run: the line list and the name tables only grow and are not reset. The listing is
// held as a view, so its text must outlive the object.
class Assembler {
 public:
  Assembler(std::string_view listing, std::string file) : listing_(listing), file_(std::move(file)) {}

  // With a list, every line that fails is noted there and assembling goes on (the line is
  // left empty in `out`, so that line numbers stay), instead of stopping at the first.
  void collect_errors(std::vector<AsmError>* errors) { all_errors_ = errors; }

  bool run(ProgramFile& out, AsmError& error) {
    standard_header(out.header);
    // While errors are collected the passes return true even after failures, so the list itself
    // has to be tested to make the run fail.
    if (!split_lines() || !collect_names() || !encode_all(out) || !check_jumps(out) ||
        (all_errors_ && !all_errors_->empty())) {
      // The first entry is the first one found, not always the topmost: an error from the name
      // pass comes ahead of an encoding error higher up in the listing.
      error = all_errors_ && !all_errors_->empty() ? all_errors_->front() : error_;
      return false;
    }
    if (out.lines.size() > 9999) {
      // This failure sets only error_ and is not put on the list; assemble_collecting adds it from
      // the returned error.
      fail(lines_.back(), 0, "more than 9999 program lines");
      error = error_;
      return false;
    }
    // Copied last, so a .header directive replaces the whole standard header, including a pair set
    // by .key.
    if (have_header_) std::copy(header_, header_ + 32, out.header);
    return true;
  }

 private:
  // Returns false so that callers can fail and return in one statement. `col` is a 0-based byte
  // offset into the trimmed text: with an indent of 2 and col 5, the reported column is 8. Columns
  // count bytes, so a UTF-8 character of several bytes moves the column by more than one.
  bool fail(const SourceLine& l, int col, const std::string& msg) {
    error_.file = file_;
    error_.line = l.listing_line;
    error_.column = l.indent + col + 1;
    error_.message = msg;
    return false;
  }

  bool split_lines() {
    int n = 0;
    size_t start = 0;
    while (start <= listing_.size()) {
      size_t nl = listing_.find('\n', start);
      if (nl == std::string_view::npos) nl = listing_.size();
      std::string_view raw = listing_.substr(start, nl - start);
      // Blank and comment lines are counted too, so that error positions and the line map match
      // the listing as an editor shows it.
      ++n;
      start = nl + 1;
      size_t b = 0;
      while (b < raw.size() && (raw[b] == ' ' || raw[b] == '\t')) ++b;
      size_t e = raw.size();
      while (e > b && (raw[e - 1] == ' ' || raw[e - 1] == '\t' || raw[e - 1] == '\r')) --e;
      std::string_view text = raw.substr(b, e - b);
      // A ";" starts a comment only at the start of a line; further on it is ordinary text. Since
      // empty lines are dropped here, later passes may read text[0] without a check.
      if (!text.empty() && text[0] != ';') lines_.push_back({n, static_cast<int>(b), std::string(text)});
      if (nl == listing_.size()) break;
    }
    return true;
  }

  // Notes the failure just made when errors are collected: true to go on.
  bool noted() {
    // Call it right after the failure, since the next fail() overwrites error_.
    if (!all_errors_) return false;
    all_errors_->push_back(error_);
    return true;
  }

  // Program line numbers of PROC and DEFFN names, and the directives.
  bool collect_names() {
    // Has to advance just as encode_all appends lines: one for each command or .raw line, none for
    // .key and .header. Otherwise calls would be encoded with the wrong line number.
    int program_line = 0;
    for (const SourceLine& l : lines_) {
      if (l.text[0] == '.') {
        if (!directive_first_pass(l, program_line) && !noted()) return false;
        continue;
      }
      ++program_line;
      Word w = first_word(l.text);
      std::string mn = upper_ascii(w.word);
      if (mn == "PROC") {
        std::string name = upper_ascii(trim_ascii(w.rest));
        // Repeated names are all kept: a duplicate procedure is an error only when a CALL uses its
        // name. A PROC whose name is not an identifier still takes a line but cannot be called by
        // name.
        if (is_identifier(name)) procs_[name].push_back(program_line);
      } else if (mn == "DEFFN") {
        Word n = first_word(w.rest);
        std::string name = upper_ascii(n.word);
        bool ok = true;
        if (!is_identifier(name)) ok = fail(l, static_cast<int>(w.word.size()) + 1, "DEFFN needs a function name");
        else if (function_by_name(name)) ok = fail(l, 6, "user function " + name + " has the name of a built-in function");
        else if (fns_.count(name)) ok = fail(l, 6, "user function " + name + " is defined twice");
        if (!ok && !noted()) return false;
        // After a duplicate the first definition stays in force, so that later calls still resolve
        // while errors are being collected.
        if (ok) fns_[name] = program_line;
      }
    }
    return true;
  }

  // Checks the directives and stores their values for later: the key pair is used by encode_all
  // and the header by run. If one is repeated, the last wins. Only .raw moves the program line on;
  // its bytes are encoded in the second pass.
  bool directive_first_pass(const SourceLine& l, int& program_line) {
    Word w = first_word(l.text);
    std::string d = lower_ascii(w.word);
    if (d == ".raw") {
      ++program_line;
      return true;
    }
    if (d == ".key") {
      std::vector<uint8_t> b;
      if (!parse_hex_bytes(w.rest, b) || b.size() != 2) return fail(l, 5, ".key needs two hex bytes, e.g. .key 41 02");
      key_pair_ = {b[0], b[1]};
      return true;
    }
    if (d == ".header") {
      std::vector<uint8_t> b;
      if (!parse_hex_bytes(w.rest, b) || b.size() != 32) return fail(l, 8, ".header needs 32 hex bytes");
      std::copy(b.begin(), b.end(), header_);
      have_header_ = true;
      return true;
    }
    return fail(l, 0, "unknown directive " + std::string(w.word));
  }

  bool encode_all(ProgramFile& out) {
    // The name pass has already seen the whole listing, so .key works wherever it stands.
    if (key_pair_) standard_header(out.header, key_pair_->first, key_pair_->second);
    for (const SourceLine& l : lines_) {
      std::string bytes;
      Word w = first_word(l.text);
      std::string d = lower_ascii(w.word);
      if (d == ".key" || d == ".header") continue;
      bool ok = d == ".raw" ? encode_raw(l, w, bytes) : encode_line(l, 0, bytes);
      // The limit includes the leading token byte, which leaves 253 bytes for the rest.
      if (ok && bytes.size() > 254) ok = fail(l, 0, "line longer than 254 bytes (" + std::to_string(bytes.size()) + ")");
      if (!ok) {
        if (!noted()) return false;
        // Drops what was encoded before the failure but still appends an entry, so later lines
        // keep the numbers that the name pass gave them.
        bytes.clear();
      }
      out.lines.push_back(std::move(bytes));
      out.listing_lines.push_back(l.listing_line);
    }
    return true;
  }

  bool encode_raw(const SourceLine& l, const Word& w, std::string& out) {
    if (w.rest.empty()) return true;  // a record of length 0
    Word t = first_word(w.rest);
    std::vector<uint8_t> tok;
    if (!parse_hex_bytes(t.word, tok) || tok.size() != 1) return fail(l, 5, ".raw needs a token in hex");
    out.push_back(static_cast<char>(tok[0]));
    // The rest is the tail of the line, so the difference in length is its offset: in ".raw 41 AB"
    // that is 10 - 2 = 8.
    int col = static_cast<int>(l.text.size() - t.rest.size());
    return encode_plain(l, col, t.rest, out);
  }

  // Text with only {XX} escapes and UTF-8 characters.
  bool encode_plain(const SourceLine& l, int col, std::string_view s, std::string& out) {
    size_t i = 0;
    while (i < s.size()) {
      if (!encode_char(l, col, s, i, out)) return false;
    }
    return true;
  }

  // One escape or one UTF-8 character at s[i].
  bool encode_char(const SourceLine& l, int col, std::string_view s, size_t& i, std::string& out) {
    if (s[i] == '{') {
      int b = parse_escape(s, i);
      if (b < 0) return fail(l, col + static_cast<int>(i), "bad escape: write {XX} with two hex digits ({7B} for \"{\")");
      out.push_back(static_cast<char>(b));
      i += 4;
      return true;
    }
    // Decoding moves i, so the start is kept for the error position.
    size_t at = i;
    auto cp = platform::decode_utf8(s, i);
    if (!cp) return fail(l, col + static_cast<int>(at), "invalid UTF-8");
    auto b = platform::unicode_to_cp1252(*cp);
    if (!b) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "U+%04X has no Windows-1252 code; write it as {XX}", static_cast<unsigned>(*cp));
      return fail(l, col + static_cast<int>(at), buf);
    }
    out.push_back(static_cast<char>(*b));
    return true;
  }

  // Argument text with function calls and system variables.
  // A string left open or a function call whose ")" is missing is refused: the runtime
  // would read on to the end of the line and stop with an error far from the fault.
  bool encode_args(const SourceLine& l, int col, std::string_view s, std::string& out) {
    bool quoted = false;
    size_t quote_at = 0;
    // Open parentheses: the position of a function call's "@", or npos for a plain "(".
    std::vector<size_t> open;
    size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      // Tested before quotes and calls, so an escaped byte has no syntax: {22} stores a quote
      // without opening a string, and {40} stores an \"@\" without starting a call.
      if (c == '{') {
        if (!encode_char(l, col, s, i, out)) return false;
        continue;
      }
      if (c == '"') {
        quoted = !quoted;
        // Also set at a closing quote, but read only if a string is still open at the end, when it
        // holds the opening one.
        quote_at = i;
        out.push_back(c);
        ++i;
        continue;
      }
      if (quoted) {
        if (!encode_char(l, col, s, i, out)) return false;
        continue;
      }
      if (c == '@') {
        size_t at = i;
        if (!encode_call(l, col, s, i, out)) return false;
        // encode_call has already consumed the call's "(", so the parenthesis branch below never
        // sees it and the call must be entered here for its ")" to match.
        open.push_back(at);
        continue;
      }
      if (c == '(' || c == ')') {
        if (c == '(') open.push_back(std::string_view::npos);
        else if (!open.empty()) open.pop_back();
        out.push_back(c);
        ++i;
        continue;
      }
      // A type character starts a system variable only if no identifier character precedes it and
      // a letter follows. The whole run of identifier characters must then be a known name; it is
      // stored as the type character and one token byte. Otherwise the character is encoded as
      // plain text.
      if (is_type_char(c) && (i == 0 || !is_ident_char(s[i - 1])) && i + 1 < s.size() &&
          std::isalpha(static_cast<unsigned char>(s[i + 1]))) {
        size_t e = i + 1;
        while (e < s.size() && is_ident_char(s[e])) ++e;
        if (const TokenInfo* sv = sysvar_by_name(s.substr(i + 1, e - i - 1))) {
          out.push_back(c);
          out.push_back(static_cast<char>(sv->token));
          i = e;
          continue;
        }
      }
      if (!encode_char(l, col, s, i, out)) return false;
    }
    if (quoted) return fail(l, col + static_cast<int>(quote_at), "unterminated string: the closing \" is missing");
    // Searches from the innermost open parenthesis outwards and reports the first that belongs to
    // a call; an unclosed plain "(" is let through. In "@F((1)" the ")" closes the plain one,
    // which leaves the call at offset 0 to be reported.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      if (*it == std::string_view::npos) continue;
      size_t name_end = s.find('(', *it);
      return fail(l, col + static_cast<int>(*it),
                  "missing \")\" of the call " + std::string(s.substr(*it, name_end - *it + 1)));
    }
    return true;
  }

  bool encode_call(const SourceLine& l, int col, std::string_view s, size_t& i, std::string& out) {
    size_t start = i;
    size_t e = i + 1;
    int line = -1;
    std::string name;
    if (e < s.size() && s[e] == '#') {
      size_t d = e + 1;
      while (d < s.size() && std::isdigit(static_cast<unsigned char>(s[d]))) ++d;
      if (d == e + 1) return fail(l, col + static_cast<int>(start), "@# needs a line number");
      line = parse_line_number(s.substr(e + 1, d - e - 1));
      if (line < 0) return fail(l, col + static_cast<int>(start), "line number out of range");
      e = d;
    } else {
      while (e < s.size() && is_ident_char(s[e])) ++e;
      if (e < s.size() && is_type_char(s[e])) ++e;
      name = upper_ascii(s.substr(i + 1, e - i - 1));
    }
    if (e >= s.size() || s[e] != '(')
      return fail(l, col + static_cast<int>(start), "a function call is written @NAME( ... )");
    // No number was given, so the name decides. Built-in names come first; collect_names refuses
    // user functions that share one.
    if (line < 0) {
      if (const TokenInfo* f = function_by_name(name)) {
        out.push_back('@');
        out.push_back(static_cast<char>(f->token));
        i = e + 1;
        return true;
      }
      auto it = fns_.find(name);
      if (it == fns_.end()) return fail(l, col + static_cast<int>(start), "unknown function " + name);
      line = it->second;
    }
    // Two bytes hold at most 65535, and since lines count from 1, @#0( is refused as well.
    if (line < 1 || line > 65535) return fail(l, col + static_cast<int>(start), "line number out of range");
    out.push_back('@');
    out.push_back(static_cast<char>(kUserFunctionToken));
    out.push_back(static_cast<char>(line & 0xFF));
    out.push_back(static_cast<char>(line >> 8));
    i = e + 1;
    return true;
  }

  // A line, and the lines of its single-line conditionals one after another: however deeply
  // they nest, this loops rather than recursing, and stops once the bytes outgrow a line.
  bool encode_line(const SourceLine& l, int col, std::string& out) {
    for (;;) {
      bool nested = false;
      if (!encode_one(l, col, out, nested)) return false;
      if (!nested) return true;
      // Bounds the work on a long chain of conditionals; encode_all checks the length again after
      // the last command.
      if (out.size() > 254) return fail(l, 0, "line longer than 254 bytes");
    }
  }

  // One command of a line; for WHEN and UNLESS its condition, with `nested` set and `col`
  // moved to the command after the colon.
  bool encode_one(const SourceLine& l, int& col, std::string& out, bool& nested) {
    std::string_view text = std::string_view(l.text).substr(col);
    // Reached when nothing follows the colon of a WHEN or UNLESS.
    if (text.empty()) return fail(l, col, "a command is missing");
    if (is_label_line(text)) {
      // The label text starts at byte 1, right behind the token, which is where check_jumps looks
      // for it.
      out.push_back(static_cast<char>(cmd::NOP));
      return encode_plain(l, col, text, out);
    }
    if (text[0] == '@') {
      out.push_back(static_cast<char>(cmd::EVAL));
      return encode_args(l, col, text, out);
    }
    Word w = first_word(text);
    int rest_col = col + static_cast<int>(text.size() - w.rest.size());
    std::string mn = upper_ascii(w.word);
    // Handled before the command table because a call stores a target line between its token and
    // its arguments.
    if (mn == "CALL") return encode_proc_call(l, rest_col, w.rest, out);
    const TokenInfo* info = command_by_name(mn);
    if (!info) return fail(l, col, "unknown command " + std::string(w.word));
    out.push_back(static_cast<char>(info->token));
    if (info->token == cmd::DEFFN) {
      Word n = first_word(w.rest);
      // Only four characters of the name are stored, padded with blanks: "AB" gives "AB  " and
      // "TOTALS" gives "TOTA". Names that share a stem still stay apart, because fns_ holds the
      // full name and calls store the line number.
      std::string stem = upper_ascii(n.word).substr(0, 4);
      stem.resize(4, ' ');
      out += stem;
      return encode_args(l, rest_col + static_cast<int>(w.rest.size() - n.rest.size()), n.rest, out);
    }
    if (info->token == cmd::WHEN || info->token == cmd::UNLESS) {
      int p = listing_separator(w.rest, ':');
      if (p < 0) return fail(l, rest_col, std::string(info->mnemonic) + " needs a condition, \":\" and a command");
      if (!encode_args(l, rest_col, w.rest.substr(0, p), out)) return false;
      out.push_back(':');
      // Blanks after the colon are not stored. In `WHEN X: GOTO "A"` rest_col is 5 and p is 1, so
      // inner starts at 7 and moves past the blank to 8.
      int inner = rest_col + p + 1;
      while (inner < static_cast<int>(l.text.size()) && l.text[inner] == ' ') ++inner;
      col = inner;
      nested = true;
      return true;
    }
    return encode_args(l, rest_col, w.rest, out);
  }

  // GOTO and GOSUB with a literal label name (not as .raw): the label must exist. The runtime finds a
  // label as a line whose text starts with "NAME:", letters compared without case; names
  // with other than ASCII characters, and computed names, are left to the runtime.
  bool check_jumps(const ProgramFile& out) {
    size_t n = std::min(out.lines.size(), lines_.size());
    size_t k = 0;  // index into out.lines: directives .key/.header have no program line
    for (const SourceLine& l : lines_) {
      bool raw = false;
      if (l.text[0] == '.') {
        std::string d = lower_ascii(first_word(l.text).word);
        if (d == ".key" || d == ".header") continue;
        raw = true;  // a line given by its bytes is taken as it stands
      }
      if (k >= n) break;
      // The index must advance before .raw lines are skipped, since they occupy an entry too.
      // Lines that failed to encode are empty here and drop out at the size test.
      const std::string& bytes = out.lines[k++];
      if (raw) continue;
      if (bytes.size() < 3 || (static_cast<uint8_t>(bytes[0]) != cmd::GOTO && static_cast<uint8_t>(bytes[0]) != cmd::GOSUB))
        continue;
      std::string_view arg = std::string_view(bytes).substr(1);
      while (!arg.empty() && arg.back() == ' ') arg.remove_suffix(1);
      if (arg.size() < 3 || arg.front() != '"' || arg.back() != '"') continue;
      std::string_view name = arg.substr(1, arg.size() - 2);
      // Refusing a quote inside the name also sorts out computed names: `"A"+"B"` begins and ends
      // with a quote, but its middle contains two more.
      bool ascii = std::all_of(name.begin(), name.end(), [](char ch) { return ch > 0x20 && ch < 0x7F && ch != '"'; });
      if (!ascii) continue;
      std::string want = upper_ascii(name) + ":";
      // Searches all lines, .raw ones included, and ignores the token in byte 0, so any line with
      // this text counts as the label.
      bool found = std::any_of(out.lines.begin(), out.lines.end(), [&](const std::string& line) {
        return line.size() >= 1 + want.size() && upper_ascii(std::string_view(line).substr(1, want.size())) == want;
      });
      if (found) continue;
      // The listing may have no quote character at all if it was written as {22}; the error then
      // points to the start of the line.
      size_t q = l.text.find('"');
      fail(l, q == std::string::npos ? 0 : static_cast<int>(q),
           "jump to a label that does not exist: " + std::string(name) + ":");
      if (!noted()) return false;
    }
    return true;
  }

  // Stores kCallToken, the target line with its low byte first, then the arguments. The target is
  // given as #L or as a name from procs_, which must have exactly one definition; with several,
  // only the form by number is accepted.
  bool encode_proc_call(const SourceLine& l, int col, std::string_view rest, std::string& out) {
    Word t = first_word(rest);
    int line = -1;
    if (!t.word.empty() && t.word[0] == '#') {
      line = parse_line_number(t.word.substr(1));
      if (line < 0) return fail(l, col, "CALL #L needs a line number");
    } else {
      std::string name = upper_ascii(t.word);
      auto it = procs_.find(name);
      if (it == procs_.end()) return fail(l, col, "unknown procedure " + std::string(t.word));
      if (it->second.size() > 1) return fail(l, col, "procedure " + name + " is defined more than once; call it by line (CALL #L)");
      line = it->second[0];
    }
    out.push_back(static_cast<char>(kCallToken));
    out.push_back(static_cast<char>(line & 0xFF));
    out.push_back(static_cast<char>(line >> 8));
    return encode_args(l, col + static_cast<int>(rest.size() - t.rest.size()), t.rest, out);
  }

  std::string_view listing_;
  std::string file_;
  std::vector<SourceLine> lines_;
  // Upper-case name to each program line that defines it, in listing order.
  std::map<std::string, std::vector<int>> procs_;
  std::map<std::string, int> fns_;
  std::optional<std::pair<uint8_t, uint8_t>> key_pair_;
  uint8_t header_[32] = {};
  bool have_header_ = false;
  // The latest failure only; kept in a list only through noted().
  AsmError error_;
  // Not owned. Null means that the first error ends the run.
  std::vector<AsmError>* all_errors_ = nullptr;
};

}  // namespace

std::string AsmError::text() const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

std::string line_map_text(const ProgramFile& program, const std::string& listing_name) {
  std::string t = "zintasm line map 1\nlisting " + listing_name + "\n";
  for (size_t i = 0; i < program.listing_lines.size(); ++i)
    t += std::to_string(i + 1) + " " + std::to_string(program.listing_lines[i]) + "\n";
  return t;
}

// Reads back what line_map_text writes. Both outputs are cleared first, and after a false return
// they may hold the part read so far.
bool parse_line_map(std::string_view text, std::string& listing_name, std::vector<int>& lines) {
  listing_name.clear();
  lines.clear();
  int n = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view l = text.substr(start, nl - start);
    start = nl + 1;
    ++n;
    if (n == 1) {
      if (l != "zintasm line map 1") return false;
      continue;
    }
    if (n == 2) {
      if (l.substr(0, 8) != "listing ") return false;
      listing_name = std::string(l.substr(8));
      continue;
    }
    Word w = first_word(l);
    int p = parse_line_number(w.word), q = parse_line_number(w.rest);
    // Program lines must run 1, 2, 3 without gap or repeat, because the position in `lines` stands
    // for the number.
    if (p != static_cast<int>(lines.size()) + 1 || q < 1) return false;
    lines.push_back(q);
  }
  // Both heading lines are required, but a map without any entries is valid.
  return n >= 2;
}

// Starts from an empty program, so nothing of an earlier one remains in `out`. After a failure it
// may hold the lines encoded so far.
bool assemble(std::string_view listing, const std::string& file_name, ProgramFile& out, AsmError& error) {
  out = ProgramFile();
  return Assembler(listing, file_name).run(out, error);
}

// Even when it fails on bad lines, `out` keeps an empty entry for each of them, so a caller can
// compare the result line by line.
bool assemble_collecting(std::string_view listing, const std::string& file_name, ProgramFile& out,
                         std::vector<AsmError>& errors) {
  out = ProgramFile();
  errors.clear();
  Assembler a(listing, file_name);
  a.collect_errors(&errors);
  AsmError first;
  bool ok = a.run(out, first);
  // Makes sure a failed run leaves at least one error, which is needed for the limit on program
  // lines.
  if (!ok && errors.empty()) errors.push_back(first);
  return ok;
}

}  // namespace zintar::tools

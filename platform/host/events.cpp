/*
 * Reads an events script into a list of checked events and hands them out in order. load_text
 * takes one line at a time, looks up its first word in kKinds, splits the rest by the kind's shape
 * and checks the numbers. An "after" line makes no event but sets the wait of the next one. The
 * first error ends the reading with a text that names the script and the line. pop then moves pos_
 * through the list, and passes events to the recorder while recording_ is set.
 */
#include "platform/host/events.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/recorder.h"

namespace zintar::platform {
namespace {

// How the rest of a line is split: into blank-separated words, as one text, or as one word
// followed by a text. Comments after the arguments are cut off for Words and after a closing
// quote; in an unquoted text a # belongs to the text.
enum class Shape { Words, Text, WordAndText };

// The argument limits are tested for the Words shape alone; the other two shapes fix their number
// of arguments by how they are read.
struct KindInfo {
  EventKind id;
  const char* kind;
  int min_args;
  int max_args;
  Shape shape;
};

// Every event kind the script knows, with the number of words it takes. Consumers interpret
// the words; this table only keeps typos and missing arguments out of a run.
constexpr KindInfo kKinds[] = {
    {EventKind::Answer, "answer", 1, 1, Shape::Words},
    {EventKind::Key, "key", 1, 1, Shape::Words},
    {EventKind::KeyDown, "keydown", 1, 1, Shape::Words},
    {EventKind::KeyUp, "keyup", 1, 1, Shape::Words},
    {EventKind::Char, "char", 1, 1, Shape::Text},
    {EventKind::Type, "type", 1, 1, Shape::Text},
    {EventKind::Move, "move", 2, 3, Shape::Words},
    {EventKind::Click, "click", 2, 3, Shape::Words},
    {EventKind::RClick, "rclick", 2, 3, Shape::Words},
    {EventKind::Down, "down", 2, 3, Shape::Words},
    {EventKind::Up, "up", 2, 3, Shape::Words},
    {EventKind::Menu, "menu", 1, 1, Shape::Words},
    {EventKind::SysCommand, "syscommand", 1, 1, Shape::Words},
    {EventKind::Resize, "resize", 2, 2, Shape::Words},
    {EventKind::Close, "close", 0, 0, Shape::Words},
    {EventKind::Screenshot, "screenshot", 1, 1, Shape::Text},
    {EventKind::Press, "press", 1, 1, Shape::Words},
    {EventKind::Text, "text", 1, 2, Shape::WordAndText},
    {EventKind::Select, "select", 2, 2, Shape::Words},
    {EventKind::DblClick, "dblclick", 2, 2, Shape::Words},
};

// The match is exact, letter case included, so "Move" is an unknown event.
const KindInfo* find_kind(std::string_view k) {
  for (const auto& info : kKinds)
    if (k == info.kind) return &info;
  return nullptr;
}

// The carriage return counts as a blank, so files with CR LF line ends read the same as those with
// LF.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// Removes a trailing " # comment" from a line of words.
std::string_view strip_comment(std::string_view s) {
  // A # inside a word stays: "a#b" is kept whole, while "a #b" is cut before the #.
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || is_space(s[i - 1]))) return s.substr(0, i);
  return s;
}

// Appends the unescaped text to out. On failure it returns false with the reason in why, and out
// may already hold part of the text.
bool parse_quoted(std::string_view s, std::string& out, std::string& why) {
  // s starts with a quote.
  size_t i = 1;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') break;
    // A backslash as the very last character has nothing to escape. It is taken as it stands, and
    // the missing quote is then reported below.
    if (c == '\\' && i + 1 < s.size()) {
      char e = s[++i];
      switch (e) {
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        default: why = std::string("unknown escape \\") + e; return false;
      }
    } else {
      out.push_back(c);
    }
  }
  // The loop stops at the closing quote, so reaching the end means there was none.
  if (i >= s.size()) { why = "missing closing quote"; return false; }
  // After the quote only blanks and a comment may follow.
  std::string_view rest = trim(strip_comment(s.substr(i + 1)));
  if (!rest.empty()) { why = "text after the closing quote"; return false; }
  return true;
}

// Declared ahead because parse_count uses it before its definition.
bool number_in(const std::string& w, long long lo, long long hi, long long* out);

// A count of pump calls, up to 2^31 - 1.
bool parse_count(const std::string& w, long long& n) { return number_in(w, 0, 2147483647, &n); }

// A whole number in decimal, or hexadecimal after 0x, with an optional sign, inside [lo, hi];
// digits beyond the range stop the reading, so no value wraps.
bool number_in(const std::string& w, long long lo, long long hi, long long* out) {
  size_t i = 0;
  bool negative = false;
  if (i < w.size() && (w[i] == '-' || w[i] == '+')) negative = w[i++] == '-';
  int base = 10;
  // Needs at least one character after the 0x. A bare "0x" is read as decimal and fails at the x.
  if (w.size() > i + 2 && w[i] == '0' && (w[i + 1] == 'x' || w[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // An empty word or a sign alone holds no digits.
  if (i >= w.size()) return false;
  long long v = 0;
  for (; i < w.size(); ++i) {
    char c = w[i];
    int d = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0 || d >= base) return false;
    // "0x1F" goes from 1 to 1 * 16 + 15 = 31.
    v = v * base + d;
    // Before each step v is at most 2^40, so the next one stays near 2^44 and cannot overflow. The
    // ranges asked for in this file lie far below the limit.
    if (v > (1ll << 40)) return false;
  }
  if (negative) v = -v;
  // Written before the range test, so the caller must not use the value when the result is false.
  if (out) *out = v;
  return v >= lo && v <= hi;
}

// Every number of an event in its range, checked when the file is read: the window system
// takes coordinates and sizes as 16-bit values, keys, menu items and system commands have
// their own ranges. Empty when all are well, else what is wrong.
std::string check_numbers(const ScriptEvent& ev) {
  const std::string& k = ev.kind;
  // Gives an empty text when the argument is in range. A missing argument gets the same message as
  // a bad one, and passing nullptr means the number is only checked, not kept.
  auto in = [&](size_t i, long long lo, long long hi, const char* what) -> std::string {
    if (i < ev.args.size() && number_in(ev.args[i], lo, hi, nullptr)) return "";
    return k + ": " + what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  };
  if (k == "move" || k == "click" || k == "rclick" || k == "down" || k == "up") {
    // With three words the coordinates are the last two, so checking starts at index 1; the word
    // in front is not checked here.
    size_t first = ev.args.size() == 3 ? 1 : 0;
    std::string why = in(first, -32768, 32767, "X");
    return why.empty() ? in(first + 1, -32768, 32767, "Y") : why;
  }
  if (k == "key" || k == "keydown" || k == "keyup") return in(0, 1, 255, "the virtual-key code");
  if (k == "answer") return in(0, 0, 65535, "the button number");
  if (k == "menu") return in(0, 0, 65535, "the command identifier");
  if (k == "syscommand") return in(0, 0, 65535, "the system command");
  if (k == "press" || k == "text") return in(0, 0, 65535, "the control identifier");
  if (k == "select" || k == "dblclick") {
    std::string why = in(0, 0, 65535, "the control identifier");
    return why.empty() ? in(1, 0, 32767, "the item number") : why;
  }
  if (k == "resize") {
    std::string why = in(0, 0, 32767, "the width");
    return why.empty() ? in(1, 0, 32767, "the height") : why;
  }
  // The remaining kinds carry no number to check.
  return "";
}

}  // namespace

// Replaces the events of an earlier load and starts again at the first. When it fails, events_
// holds the events read before the bad line.
bool EventScript::load_text(std::string_view text, const std::string& name, std::string& error) {
  events_.clear();
  pos_ = 0;
  bool pending_after = false;
  long long after = 0;
  int lineno = 0;
  size_t start = 0;
  // The equal case gives an empty text, or the end after a final newline, one more pass as a blank
  // line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view raw = text.substr(start, nl - start);
    start = nl + 1;
    ++lineno;
    // Always returns false, so a caller can set the error and leave in one statement.
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(lineno) + ": " + why;
      return false;
    };
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') {
      if (nl == text.size()) break;
      continue;
    }
    size_t sp = 0;
    while (sp < line.size() && !is_space(line[sp])) ++sp;
    std::string kind(line.substr(0, sp));
    std::string_view rest = trim(line.substr(sp));

    if (kind == "after") {
      // The count may be followed by a comment, which is removed before parsing.
      std::string w(trim(strip_comment(rest)));
      if (!parse_count(w, after)) return fail("after needs a count of pump calls");
      // Blank and comment lines between two after lines do not reset the flag, so such a pair is
      // refused too.
      if (pending_after) return fail("two after lines in a row");
      pending_after = true;
      if (nl == text.size()) break;
      continue;
    }
    const KindInfo* info = find_kind(kind);
    if (!info) return fail("unknown event '" + kind + "'");
    ScriptEvent ev;
    ev.id = info->id;
    ev.kind = kind;
    ev.line = lineno;
    if (info->shape == Shape::WordAndText) {
      // A word, then a text that may be empty ("" or nothing) and may hold blanks.
      size_t w = 0;
      while (w < rest.size() && !is_space(rest[w])) ++w;
      if (w == 0) return fail(kind + " needs a control identifier");
      ev.args.emplace_back(rest.substr(0, w));
      // The rest keeps its inner blanks: "text 5 a b" gives the arguments "5" and "a b".
      std::string_view tail = trim(rest.substr(w));
      std::string value;
      if (!tail.empty() && tail.front() == '"') {
        std::string why;
        if (!parse_quoted(tail, value, why)) return fail(why);
      } else {
        value = std::string(tail);
      }
      // Added even when empty, so an event of this shape has two arguments in every case.
      ev.args.push_back(value);
    } else if (info->shape == Shape::Text) {
      std::string value;
      if (!rest.empty() && rest.front() == '"') {
        std::string why;
        if (!parse_quoted(rest, value, why)) return fail(why);
      } else {
        value = std::string(rest);
      }
      // Applies to a quoted text as well, so "" is refused here, unlike in the shape above.
      if (value.empty()) return fail(kind + " needs a text");
      ev.args.push_back(value);
    } else {
      std::istringstream words{std::string(strip_comment(rest))};
      std::string w;
      while (words >> w) ev.args.push_back(w);
      int n = static_cast<int>(ev.args.size());
      if (n < info->min_args || n > info->max_args)
        return fail(kind + " takes " + std::to_string(info->min_args) +
                    (info->max_args != info->min_args ? "-" + std::to_string(info->max_args) : "") +
                    " argument(s)");
    }
    // Comes after the split, as it looks at the arguments by position.
    if (std::string why = check_numbers(ev); !why.empty()) return fail(why);
    // timed tells "after 0" apart from no after line, since both leave a count of 0.
    ev.timed = pending_after;
    ev.after = pending_after ? after : 0;
    ev.after_given = ev.after;
    // The wait belongs to this event alone; the next one needs its own after line.
    pending_after = false;
    events_.push_back(std::move(ev));
    if (nl == text.size()) break;
  }
  // An after line at the end has no event to delay, so the script is refused.
  if (pending_after) {
    error = name + ":" + std::to_string(lineno) + ": after without an event";
    return false;
  }
  return true;
}

ScriptEvent EventScript::pop() {
  // The caller must make sure an event is left, as pos_ is not checked here. The event is copied,
  // so it stays in the list.
  ScriptEvent e = events_[pos_++];
  open_pump_gate();  // the event after it may be a timed one
  if (recording_) recorder().scripted(e);
  return e;
}

void EventScript::tick_recorder() { recorder().tick(); }

bool EventScript::load_file(const std::string& path, std::string& error) {
  // A directory opens as a stream that reads nothing: it is refused like a missing file
  // instead of passing for an empty script.
  std::error_code ec;
  // With the error code passed in, a path that cannot be examined throws nothing. It counts as no
  // directory and goes on to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": cannot read the events file: it is a directory";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the events file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The path serves as the script's name in error texts. The failures above return before this
  // call, so they leave events loaded earlier in place.
  return load_text(ss.str(), path, error);
}

}  // namespace zintar::platform

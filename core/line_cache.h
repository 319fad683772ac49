// The decoded form of program lines. The text of a line never changes once it is loaded, so
// what ReadParameter finds when it cuts an argument off it (where the argument ends, the
// separator, whether it is a string literal, a number literal or a variable name, the
// literal's value, the name upper-cased and hashed) is the same every time the line runs.
// The first run of a line reads it from its text as always and notes each argument it can
// decode; later runs take the note instead of cutting, upper-casing and parsing again. What
// depends on the run (which variable a name finds, its value, StringResult of a number, the
// type check, warnings for undeclared names) is still worked out at every read.
//
// A call of a pure function (core/pure_function.h) whose arguments are noted arguments or
// such calls again is noted as a whole: the first run that finds every argument noted reads
// it from the text with a recorder watching, which notes the reads in the order they
// happened (postfix: a call after its arguments) and what the reading left behind it (the
// rest of the argument text, the separator register, the list end). Later runs evaluate the
// recorded tree and leave the registers as the text path would. Whatever the tree cannot
// give without reporting (a variable not declared, a division by zero, a value too large
// for the six-byte real) sends that run to the text path, which reports it.
//
// Anything else stays on the text path: other function calls (their arguments are decoded
// one by one), string literals with a backslash, number literals with "$" or that warn,
// system variables, area variables, and views that are not the tail of the line being run.
#pragma once

#include <cstdint>
#include <vector>

#include "core/pure_function.h"
#include "core/state.h"
#include "core/text.h"

namespace zintar::core {

struct ArgDecode {
  enum Class : uint8_t { kStringLiteral, kNumberLiteral, kVariable };
  // Key: where the argument starts in the line and the separator it was read with.
  int16_t off = 0;
  uint8_t sep = 0;
  // What the cut leaves: the view of the rest (offset and length in the line), the
  // separator register, and whether the cut ended the parameter list.
  int16_t next_off = 0;
  int16_t next_n = 0;
  uint8_t last_sep = ' ';
  bool list_end = false;
  uint8_t cls = kStringLiteral;
  uint8_t kind = kNotSet;  // kind a literal sets, or the variable kind
  int32_t l = 0;           // number literal: LongResult and FloatResult
  double f = 0.0;
  uint32_t hash = 0;       // variable: the hash of its upper-cased name
  // Number literal: its text is the value's own text without a field width, so
  // StringResult can be written out when it is read, like a variable's.
  bool plain_long = false;
  // Variable: the entry the name found and the variable generation it was found in; while
  // the generation stands, the same name finds the same entry.
  void* slot = nullptr;
  uint64_t gen = 0;
  Text s;                  // literal: StringResult; variable: the upper-cased name
};

// Which entry a variable name finds (the newest of that name) changes only when a table's
// entries change: a declaration, a procedure's end dropping its locals, a new run. Each of
// them moves the generation on, so a slot noted in an older generation is looked up again.
extern uint64_t g_var_generation;
inline void variables_changed() { ++g_var_generation; }

// The newest variable of the name noted in `d` in table `t`, through the slot noted in the
// current generation when there is one.
template <typename V>
[[gnu::always_inline]] inline V* find_noted_variable(VarTable<V>& t, ArgDecode& d) {
  if (d.gen == g_var_generation) return static_cast<V*>(d.slot);
  V* v = t.find_hashed(d.s.data(), d.s.size(), d.hash);
  if (v) {
    d.slot = v;
    d.gen = g_var_generation;
  }
  return v;
}

// The key under which the assignment notes its target: no argument is read with it.
constexpr uint8_t kAssignTarget = 0xFF;

// A name of a declaration's list as the declaration cuts it: at most 32 characters of the
// trimmed, upper-cased name with its hash, and the last character of the whole name, which
// decides the kind (0 for an empty name).
struct DeclaredName {
  VarName name;
  uint8_t mark = 0;
};

// A call noted as a whole, keyed like an argument by its offset and separator. Its nodes
// point at each other, so it moves but is never copied.
struct CallDecode {
  CallDecode() = default;
  CallDecode(const CallDecode&) = delete;
  CallDecode& operator=(const CallDecode&) = delete;
  CallDecode(CallDecode&&) noexcept = default;
  CallDecode& operator=(CallDecode&&) noexcept = default;

  int16_t off = 0;
  uint8_t sep = 0;
  bool ready = false;    // the tree is recorded
  uint8_t failures = 0;  // recordings that gave no tree; after a few the call stays on the text path
  std::vector<TreeNode> nodes;  // the root last
  // The noted argument whose text StringResult takes at the end (-1: a call's, or none).
  int16_t text_note = -1;
  // What the reading leaves: the rest of the argument text, the separator register, whether
  // it ended the parameter list, and where the next note lookup starts.
  int16_t next_off = 0;
  int16_t next_n = 0;
  uint8_t last_sep = ' ';
  bool list_end = false;
  uint32_t hint = 0;
};

struct LineDecode;

// A line program: the whole line (command and arguments) run from its notes. False, with
// nothing changed, when this run needs the command's own handler (which then reports
// whatever stopped the program).
using LineProgram = bool (*)(LineDecode& line);

struct LineDecode {
  const uint8_t* text = nullptr;  // where the line's text was when the notes were made
  int size = -1;
  std::vector<ArgDecode> args;
  std::vector<CallDecode> calls;
  // The line program, once the line's notes allow one, with the notes it runs from: the
  // call it reads (index in `calls`) and the assignment's target (index in `args`).
  LineProgram program = nullptr;
  uint16_t program_call = 0;
  uint16_t program_target = 0;
  uint8_t program_tries = 0;  // looks for a program after the handler ran
  // The name list of a declaration line (DECLARE, PARAMS), cut once.
  bool names_noted = false;
  std::vector<DeclaredName> names;
};

// The line being run: its notes, where its text starts and ends, where the next lookup
// starts (arguments are mostly read in the order they were noted).
struct CurrentLine {
  LineDecode* decode = nullptr;
  const uint8_t* base = nullptr;
  const uint8_t* end = nullptr;
  size_t hint = 0;
};
extern CurrentLine g_current_line;

// On unless the runtime was started with --no-line-cache or built with ZINTAR_LINE_CACHE off.
bool line_cache_enabled();
bool line_cache_built_in();  // the build's default
void set_line_cache_enabled(bool on);

// Forgets every decoded line (a new program, a changed line table).
void clear_line_cache();

// The notes of every line run so far, indexed by line; empty while the cache is off.
extern std::vector<LineDecode> g_line_decodes;
extern bool g_line_cache_on;

// Called by the line step: makes `text`, line `line` of the table, the line whose arguments
// are looked up and noted, and returns its notes (null while the cache is off). The notes of
// a line whose text moved or changed its length are dropped; a new program or line table
// clears them all (clear_line_cache). Inline for a line run before; the first run of a line
// (or the cache off) takes the slow path.
LineDecode* line_cache_begin_slow(int line, const Text& text);
// The notes by line as one array, kept beside the vector for the line step (no notes while
// the cache is off, so the count then stays 0).
extern LineDecode* g_line_decode_data;
extern size_t g_line_decode_count;
inline LineDecode* line_cache_begin(int line, const Text& text) {
  CurrentLine& cur = g_current_line;
  size_t k = static_cast<size_t>(line);
  if (k < g_line_decode_count) {
    LineDecode& d = g_line_decode_data[k];
    if (d.text == text.data() && d.size == text.size()) {
      cur.decode = &d;
      cur.base = d.text;
      cur.end = d.text + d.size;
      cur.hint = 0;
      return &d;
    }
  }
  return line_cache_begin_slow(line, text);
}

// The offset of the view in the line being run when it is a tail of that line (it ends where
// the line ends), or -1.
inline int line_cache_key(const ArgText& a) {
  const CurrentLine& l = g_current_line;
  const uint8_t* p = a.data();
  if (!l.decode || p + a.size() != l.end) return -1;
  size_t off = static_cast<size_t>(p - l.base);
  if (off >= static_cast<size_t>(l.end - l.base)) return -1;
  return static_cast<int>(off);
}

// The note for an argument starting at `off` read with `sep`, or nullptr. Arguments are
// mostly read in the order they were noted: the note after the last one found is tried
// first.
inline ArgDecode* line_cache_find(int off, uint8_t sep) {
  CurrentLine& l = g_current_line;
  std::vector<ArgDecode>& v = l.decode->args;
  size_t n = v.size();
  size_t i = l.hint;
  if (i < n && v[i].off == off && v[i].sep == sep) {
    l.hint = i + 1;
    return &v[i];
  }
  for (size_t k = 0; k < n; ++k) {
    ArgDecode& d = v[k];
    if (d.off == off && d.sep == sep) {
      l.hint = k + 1;
      return &d;
    }
  }
  return nullptr;
}

// The note of a call starting at `off` read with `sep` (made when none is noted yet).
inline CallDecode& line_cache_call(int off, uint8_t sep) {
  std::vector<CallDecode>& v = g_current_line.decode->calls;
  for (CallDecode& c : v)
    if (c.off == off && c.sep == sep) return c;
  CallDecode& c = v.emplace_back();
  c.off = static_cast<int16_t>(off);
  c.sep = sep;
  return c;
}

// Runs a noted call tree as ReadParameter would read the call (`wanted` is the caller's
// wish); false, with nothing changed, when this run needs the text path.
bool run_noted_call(const CallDecode& t, uint8_t wanted);

// Notes a decoded argument of the line being run.
void line_cache_note(const ArgDecode& d);

// The noted name list of the line being run when its argument text is the whole of the
// line's tail, or nullptr; `noting` tells whether a list read now may be noted.
inline LineDecode* line_cache_names(const ArgText& a, bool& noting) {
  noting = false;
  if (line_cache_key(a) != 1) return nullptr;  // the arguments start behind the token
  LineDecode* d = g_current_line.decode;
  if (d->names_noted) return d;
  noting = true;
  return nullptr;
}

// Where the line being run starts (the base of the offsets).
inline const uint8_t* line_cache_base() { return g_current_line.base; }

}  // namespace zintar::core

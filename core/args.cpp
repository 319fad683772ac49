#include "core/args.h"

#include <cstring>

#include "core/errors.h"
#include "core/line_cache.h"
#include "core/numtext.h"
#include "core/real48.h"
#include "core/services.h"
#include "core/tokens.h"

namespace zintar::core {
namespace {

[[gnu::noinline]] void type_check_slow(uint8_t wanted) {
  Registers& R = g_core.reg;
  if (wanted == kWantFileName) wanted = kWantString;
  if ((wanted == kWantString && R.kind != kString) || (wanted >= kWantNumber && R.kind == kString))
    runtime_error(216, R.s);
}

// Any kind passes when the caller takes any; only the other wishes need the check.
inline void type_check(uint8_t wanted) {
  if (wanted != kAny) type_check_slow(wanted);
}

bool declaring() { return g_core.token == cmd::DECLARE || g_core.token == cmd::PARAMS; }

void not_declared() {
  if (!declaring()) warning(215, g_core.reg.s);
}

void set_from_long(int32_t v) {
  Registers& R = g_core.reg;
  R.l = v;
  R.i = static_cast<int16_t>(v);
  R.f = v;
}

// StringResult of a number just read: the text of FloatResult or LongResult in the number
// format, written out when it is read.
void defer_number_text(uint8_t kind) {
  Registers& R = g_core.reg;
  const NumberFormat& nf = g_core.format;
  if (kind == kFloat) R.s.defer_float(R.f, nf.width, nf.decimals);
  else if (kind != kString) R.s.defer_long(R.l, nf.width);
}

// The marks of the variable kinds, in the order they are tried: the last character names
// the kind of a variable, a first character of the same mark introduces a system variable.
struct NameKind {
  uint8_t mark;
  uint8_t kind;
};
constexpr NameKind kNameKinds[] = {{'$', kString}, {'!', kFloat}, {'&', kLong}, {'%', kInt}};

// Loads the variable `p`, `n` of `kind` into the registers; false when none is declared.
bool load_variable(uint8_t kind, const uint8_t* p, int n) {
  CoreState& c = g_core;
  Registers& R = c.reg;
  switch (kind) {
    case kString: {
      Text* v = c.strings.find(p, n);
      if (!v) return false;
      R.s = *v;
      set_from_long(text_to_long(R.s));
      double f;
      text_to_float(R.s, f);
      R.f = f;
      return true;
    }
    case kFloat: {
      double* v = c.floats.find(p, n);
      if (!v) return false;
      R.f = *v;
      R.l = long_trunc(R.f);
      R.i = static_cast<int16_t>(R.l);
      return true;
    }
    case kLong: {
      int32_t* v = c.longs.find(p, n);
      if (!v) return false;
      set_from_long(*v);
      return true;
    }
    default: {
      int16_t* v = c.ints.find(p, n);
      if (!v) return false;
      set_from_long(*v);
      return true;
    }
  }
}

// An area variable (last character "#") gives the address of its block.
void evaluate_area(const uint8_t* p, int n) {
  Registers& R = g_core.reg;
  R.kind = kLong;
  AreaVar* v = g_core.areas.find(p, n);
  if (!v) {
    not_declared();
    return;
  }
  int32_t addr = 0;
  if (v->block == 0) {
    runtime_error(243);
  } else {
    addr = static_cast<int32_t>(AreaMemory::address(v->block));
  }
  set_from_long(addr);
  long_as_text(R.s, addr);
}

// A name in R.s: an area, a variable, a system variable or a number literal. A numeric
// value also leaves its text in StringResult.
void evaluate_name() {
  Registers& R = g_core.reg;
  const uint8_t* p = R.s.data();
  int n = R.s.size();
  uint8_t first = n > 0 ? p[0] : 0;
  uint8_t last = n > 0 ? p[n - 1] : 0;

  if (last == '#') {
    evaluate_area(p, n);
    return;
  }
  for (const NameKind& k : kNameKinds) {
    if (last != k.mark && first != k.mark) continue;
    R.kind = k.kind;
    if (first == k.mark) {
      if (g_services.read_sysvar) g_services.read_sysvar();
      else runtime_error(100);
    } else if (!load_variable(k.kind, p, n)) {
      not_declared();
      return;
    }
    defer_number_text(k.kind);
    return;
  }
  // A number literal.
  bool has_point = false;
  for (int k = 0; k < n; ++k)
    if (p[k] == '.') has_point = true;
  R.kind = has_point ? kFloat : kLong;
  bool is_long = false;
  R.l = text_to_long(p, n, &is_long);
  R.i = static_cast<int16_t>(R.l);
  // A decimal integer is its own float value; only other texts need the float parser.
  bool ok = true;
  if (is_long && std::memchr(p, '$', static_cast<size_t>(n)) == nullptr) {
    R.f = R.l;
  } else {
    double f;
    ok = text_to_float(p, n, f);
    R.f = f;
  }
  if (!ok) {
    R.kind = kString;
    warning(214, R.s);
  }
}


// A noted argument: the cut as noted, then its value. A variable is found as the text path
// finds it (through the slot noted in the current variable generation); found, its value as
// the text path loads it; not found, the name in StringResult and the text path's warning.
void read_decoded(ArgDecode& d, uint8_t wanted) {
  CoreState& c = g_core;
  Registers& R = c.reg;
  c.args = ArgText(line_cache_base() + d.next_off, d.next_n);
  R.last_sep = d.last_sep;
  if (d.list_end) R.list_end = true;
  R.kind = d.kind;
  switch (d.cls) {
    case ArgDecode::kStringLiteral:
      R.s.assign(d.s.data(), d.s.size());
      break;
    case ArgDecode::kNumberLiteral:
      if (d.plain_long) R.s.defer_long(d.l, 0);
      else R.s.assign(d.s.data(), d.s.size());
      R.l = d.l;
      R.i = static_cast<int16_t>(d.l);
      R.f = d.f;
      break;
    default: {
      bool found = true;
      switch (d.kind) {
        case kString:
          if (Text* v = find_noted_variable(c.strings, d)) {
            R.s.assign(v->data(), v->size());
            set_from_long(text_to_long(*v));
            double f;
            text_to_float(*v, f);
            R.f = f;
          } else {
            found = false;
          }
          break;
        case kFloat:
          if (double* v = find_noted_variable(c.floats, d)) {
            R.f = *v;
            R.l = long_trunc(R.f);
            R.i = static_cast<int16_t>(R.l);
            R.s.defer_float(R.f, c.format.width, c.format.decimals);
          } else {
            found = false;
          }
          break;
        case kLong:
          if (int32_t* v = find_noted_variable(c.longs, d)) {
            set_from_long(*v);
            R.s.defer_long(R.l, c.format.width);
          } else {
            found = false;
          }
          break;
        default:
          if (int16_t* v = find_noted_variable(c.ints, d)) {
            set_from_long(*v);
            R.s.defer_long(R.l, c.format.width);
          } else {
            found = false;
          }
          break;
      }
      if (!found) {
        R.s.assign(d.s.data(), d.s.size());
        not_declared();
      }
    }
  }
  type_check(wanted);
}

// A name that evaluate_name reads as a number literal, without "$" in it.
bool is_number_literal(const Text& t) {
  int n = t.size();
  if (n == 0 || t[n - 1] == '#') return false;
  for (const NameKind& k : kNameKinds)
    if (t[0] == k.mark || t[n - 1] == k.mark) return false;
  return std::memchr(t.data(), '$', static_cast<size_t>(n)) == nullptr;
}

// What the text path can note of a name (upper-cased in R.s) before evaluating it: a
// variable, or nothing (areas, system variables, number literals, noted after evaluation).
bool decode_name(ArgDecode& d) {
  const Registers& R = g_core.reg;
  int n = R.s.size();
  if (n == 0) return false;
  uint8_t first = R.s[0];
  uint8_t last = R.s[n - 1];
  if (last == '#') return false;
  for (const NameKind& k : kNameKinds) {
    if (last != k.mark && first != k.mark) continue;
    if (first == k.mark) return false;
    d.cls = ArgDecode::kVariable;
    d.kind = k.kind;
    d.s = R.s;
    d.hash = VarName::hash_of(R.s.data(), n);
    return true;
  }
  return false;
}

}  // namespace

Text apply_escapes(const Text& t) {
  // The four pairs are replaced in order, each pass over the whole text without rescanning
  // what it inserted. No replacement produces a backslash followed by n, a or t, so one pass
  // that tries all four pairs at each backslash gives the same text.
  if (std::memchr(t.data(), '\\', static_cast<size_t>(t.size())) == nullptr) return t;
  Text r;
  int n = t.size();
  for (int i = 0; i < n; ++i) {
    uint8_t c = t[i];
    if (c == '\\' && i + 1 < n) {
      uint8_t e = t[i + 1];
      uint8_t with = e == 'n' ? 13 : e == 'a' ? 8 : e == 't' ? 9 : e == '.' ? '\\' : 0;
      if (with != 0) {
        r.push_back(with);
        ++i;
        continue;
      }
    }
    r.push_back(c);
  }
  return r;
}

namespace {

// A function call: "@", the function token, its arguments (read by the function itself),
// an optional ")" and the separator behind it.
void read_call(uint8_t sep, uint8_t wanted) {
  Registers& R = g_core.reg;
  ArgText& A = g_core.args;
  {
    uint8_t token = A.size() >= 2 ? A[1] : 0;
    A.drop(2);
    if (g_services.call_function) g_services.call_function(token);
    else runtime_error(101);
    if (!A.empty() && A.front() == ')') A.drop(1);
    if (A.empty()) {
      R.last_sep = ' ';
      if (sep == kParamList) R.list_end = true;
    } else if (sep == kParamList ? (A.front() == ',' || A.front() == ';') : A.front() == sep) {
      R.last_sep = A.front();
      A.drop(1);
    }
    type_check(wanted);
  }
}

// An argument read from the text: cut off, classified and evaluated; with kNote, noted for
// the next run of the line under `key` (its offset in the line) when the decoder knows its
// form. Without it (views that are not the line's tail, the cache off) no note is built.
template <bool kNote>
[[gnu::noinline]] void read_from_text(uint8_t sep, uint8_t wanted, int key) {
  Registers& R = g_core.reg;
  ArgText& A = g_core.args;
  bool cut_ends_list = false;

  // Cut the argument off.
  const uint8_t* p = A.data();
  int n = A.size();
  if (sep == ' ') {
    R.s.assign(p, n);
    A.clear();
    R.last_sep = ' ';
  } else if (sep == kParamList) {
    int pc = separator_search(',', p, n);
    int ps = separator_search(';', p, n);
    int pos = pc == 0 ? ps : (ps == 0 ? pc : (pc < ps ? pc : ps));
    if (pos == 0) {
      R.s.assign(p, n);
      R.last_sep = ' ';
      R.list_end = true;
    } else {
      R.s.assign(p, pos - 1);
      R.last_sep = p[pos - 1];
      A.drop(pos);
    }
    if (A.empty()) R.list_end = true;
    cut_ends_list = pos == 0 || A.empty();
  } else {
    int pos = separator_search(sep, p, n);
    if (pos == 0) {
      R.s.assign(p, n);
      A.clear();
    } else {
      R.s.assign(p, pos - 1);
      A.drop(pos);
    }
    R.last_sep = sep;
  }

  ArgDecode note;
  if constexpr (kNote) {
    note.off = static_cast<int16_t>(key);
    note.sep = sep;
    note.next_off = static_cast<int16_t>(A.data() - line_cache_base());
    note.next_n = static_cast<int16_t>(A.size());
    note.last_sep = R.last_sep;
    note.list_end = cut_ends_list;
  }

  // A string literal.
  int len = R.s.size();
  if (len >= 1 && R.s[0] == '"' && R.s[len - 1] == '"') {
    R.kind = kString;
    // The characters between the quotes, moved to the front in place.
    int inner = len >= 2 ? len - 2 : 0;
    std::memmove(R.s.data(), R.s.data() + 1, static_cast<size_t>(inner));
    R.s.resize(inner);
    bool escapes = std::memchr(R.s.data(), '\\', static_cast<size_t>(inner)) != nullptr;
    if (kNote && !escapes) {
      note.cls = ArgDecode::kStringLiteral;
      note.kind = kString;
      note.s = R.s;
      line_cache_note(note);
    }
    if (wanted != kWantFileName && escapes) R.s = apply_escapes(R.s);
    type_check(wanted);
    return;
  }

  upper_in_place(R.s);
  bool literal = false;
  if constexpr (kNote) {
    if (decode_name(note)) line_cache_note(note);
    else literal = is_number_literal(R.s);
  }
  evaluate_name();
  // A number literal that read without a warning is its own value every time; a literal
  // leaves its own text in StringResult.
  if (literal && (R.kind == kLong || R.kind == kFloat)) {
    note.cls = ArgDecode::kNumberLiteral;
    note.kind = R.kind;
    note.s = R.s;
    note.l = R.l;
    note.f = R.f;
    note.plain_long = R.kind == kLong && long_to_text(R.l, 0) == R.s.text();
    line_cache_note(note);
  }
  type_check(wanted);
}

}  // namespace

void read_param(uint8_t sep, uint8_t wanted) {
  Registers& R = g_core.reg;
  ArgText& A = g_core.args;
  R.kind = kNotSet;
  if (sep != kParamList && A.empty()) runtime_error(212);
  if (!A.empty() && A.front() == '@') {
    read_call(sep, wanted);
    return;
  }
  // A decoded argument of the line being run, or the key to note one under.
  int key = line_cache_key(A);
  if (key >= 0 && !A.empty()) {
    if (ArgDecode* d = line_cache_find(key, sep)) {
      read_decoded(*d, wanted);
      return;
    }
    read_from_text<true>(sep, wanted, key);
    return;
  }
  read_from_text<false>(sep, wanted, -1);
}

int16_t read_int(uint8_t sep) {
  read_param(sep, kAny);
  return g_core.reg.i;
}

int32_t read_long(uint8_t sep) {
  read_param(sep, kAny);
  return g_core.reg.l;
}

double read_float(uint8_t sep) {
  read_param(sep, kAny);
  return g_core.reg.f;
}

Text read_string(uint8_t sep, uint8_t wanted) {
  read_param(sep, wanted);
  return g_core.reg.s;
}

}  // namespace zintar::core

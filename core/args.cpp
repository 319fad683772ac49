#include "core/args.h"

#include <cstring>

#include "core/errors.h"
#include "core/numtext.h"
#include "core/real48.h"
#include "core/services.h"
#include "core/tokens.h"

namespace zintar::core {
namespace {

void type_check(uint8_t wanted) {
  Registers& R = g_core.reg;
  if (wanted == kWantFileName) wanted = kWantString;
  if ((wanted == kWantString && R.kind != kString) || (wanted >= kWantNumber && R.kind == kString))
    runtime_error(216, R.s);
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
    if (k.kind == kFloat) float_as_text(R.s, R.f);
    else if (k.kind != kString) long_as_text(R.s, R.l);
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

void read_param(uint8_t sep, uint8_t wanted) {
  CoreState& c = g_core;
  Registers& R = c.reg;
  ArgText& A = c.args;
  R.kind = kNotSet;
  if (sep != kParamList && A.empty()) runtime_error(212);

  // A function call.
  if (!A.empty() && A.front() == '@') {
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
    return;
  }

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

  // A string literal.
  int len = R.s.size();
  if (len >= 1 && R.s[0] == '"' && R.s[len - 1] == '"') {
    R.kind = kString;
    // The characters between the quotes, moved to the front in place.
    int inner = len >= 2 ? len - 2 : 0;
    std::memmove(R.s.data(), R.s.data() + 1, static_cast<size_t>(inner));
    R.s.resize(inner);
    if (wanted != kWantFileName && std::memchr(R.s.data(), '\\', static_cast<size_t>(inner)) != nullptr)
      R.s = apply_escapes(R.s);
    type_check(wanted);
    return;
  }

  upper_in_place(R.s);
  evaluate_name();
  type_check(wanted);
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

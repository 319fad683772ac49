#include "core/args.h"

#include <cstring>

#include "core/errors.h"
#include "core/line_cache.h"
#include "core/numtext.h"
#include "core/pure_function.h"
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


// What reading a noted number literal or variable gives.
enum class NotedValue : uint8_t { kValue, kUndeclared, kTooLarge };

// The numeric registers of a long or an integer.
[[gnu::always_inline]] inline void long_value(int32_t v, Operand& o) {
  o.l = v;
  o.i = static_cast<int16_t>(v);
  o.f = v;
}

// The numeric registers a float variable leaves; false when its LongResult does not fit the
// six-byte real (o.f holds the value).
[[gnu::always_inline]] inline bool float_value(double v, Operand& o) {
  o.f = v;
  double r;
  if (!try_real48(v, r)) return false;
  o.l = r > 2147483647.0 || r < -2147483647.0 ? 0 : static_cast<int32_t>(r);
  o.i = static_cast<int16_t>(o.l);
  return true;
}

// The numeric registers a string variable leaves: its text read as a number.
inline void string_value(const Text& v, Operand& o) {
  o.l = text_to_long(v);
  o.i = static_cast<int16_t>(o.l);
  text_to_float(v, o.f);
}

// The registers a noted variable of kind K leaves, as the text path loads them; the variable
// is found through its note while the note holds (VarTable::find_noted).
template <uint8_t K>
[[gnu::always_inline]] inline NotedValue variable_value(ArgDecode& d, Operand& o) {
  CoreState& c = g_core;
  o.kind = K;
  o.slot = 0;
  if constexpr (K == kString) {
    Text* v = find_noted_variable(c.strings, d);
    if (!v) return NotedValue::kUndeclared;
    string_value(*v, o);
  } else if constexpr (K == kFloat) {
    double* v = find_noted_variable(c.floats, d);
    if (!v) return NotedValue::kUndeclared;
    if (!float_value(*v, o)) return NotedValue::kTooLarge;
  } else if constexpr (K == kLong) {
    int32_t* v = find_noted_variable(c.longs, d);
    if (!v) return NotedValue::kUndeclared;
    long_value(*v, o);
  } else {
    int16_t* v = find_noted_variable(c.ints, d);
    if (!v) return NotedValue::kUndeclared;
    long_value(*v, o);
  }
  return NotedValue::kValue;
}

// The numeric registers a noted number literal or variable leaves.
inline NotedValue noted_value(ArgDecode& d, Operand& o) {
  if (d.cls == ArgDecode::kNumberLiteral) {
    o = Operand{d.f, d.l, static_cast<int16_t>(d.l), d.kind, 0};
    return NotedValue::kValue;
  }
  switch (d.kind) {
    case kString: return variable_value<kString>(d, o);
    case kFloat: return variable_value<kFloat>(d, o);
    case kLong: return variable_value<kLong>(d, o);
    default: return variable_value<kInt>(d, o);
  }
}

// StringResult of a noted number literal or variable just read: a literal's own text, a
// string variable's text, a number's text in the number format. The variable's value is
// read again from where its name found it (nothing can have changed it since).
inline void noted_text(ArgDecode& d) {
  CoreState& c = g_core;
  ResultText& s = c.reg.s;
  if (d.cls == ArgDecode::kNumberLiteral) {
    if (d.plain_long) s.defer_long(d.l, 0);
    else s.assign(d.s.data(), d.s.size());
    return;
  }
  switch (d.kind) {
    case kString: {
      const Text* v = find_noted_variable(c.strings, d);
      s.assign(v->data(), v->size());
      break;
    }
    case kFloat: s.defer_float(*find_noted_variable(c.floats, d), c.format.width, c.format.decimals); break;
    case kLong: s.defer_long(*find_noted_variable(c.longs, d), c.format.width); break;
    default: s.defer_long(*find_noted_variable(c.ints, d), c.format.width); break;
  }
}

// A noted argument: the cut as noted, then its value. Not found, a variable leaves its name
// in StringResult and gives the text path's warning.
void read_decoded(ArgDecode& d, uint8_t wanted) {
  CoreState& c = g_core;
  Registers& R = c.reg;
  c.args = ArgText(line_cache_base() + d.next_off, d.next_n);
  R.last_sep = d.last_sep;
  if (d.list_end) R.list_end = true;
  R.kind = d.kind;
  if (d.cls == ArgDecode::kStringLiteral) {
    R.s.assign(d.s.data(), d.s.size());
  } else {
    Operand o;
    switch (noted_value(d, o)) {
      case NotedValue::kValue:
        R.i = o.i;
        R.l = o.l;
        R.f = o.f;
        noted_text(d);
        break;
      case NotedValue::kUndeclared:
        R.s.assign(d.s.data(), d.s.size());
        not_declared();
        break;
      case NotedValue::kTooLarge:
        R.f = o.f;
        R.l = long_trunc(R.f);  // ends the program with the six-byte real's fault
        break;
    }
  }
  type_check(wanted);
}

// ---- Calls noted as a whole ----

// The notes of the line whose tree is being evaluated.
ArgDecode* g_tree_notes = nullptr;

// The nodes of noted arguments: a variable of kind K, a number literal.
template <uint8_t K>
bool variable_node(const TreeNode& n, Operand& o) {
  return variable_value<K>(g_tree_notes[n.note], o) == NotedValue::kValue;
}
bool literal_node(const TreeNode& n, Operand& o) {
  o = n.literal;
  return true;
}

// Watches one reading of a call from the text and writes down its reads. Valid while every
// read is a noted number literal or variable read for any value or a number, or a call of a
// pure function that got exactly its arguments, and nothing was reported.
struct CallRecorder {
  // One read, in the order it happened: a noted argument, or the end of a call.
  struct Read {
    const PureEntry* call = nullptr;  // the end of a call
    NodeEval leaf = nullptr;          // a noted argument
    uint16_t note = 0;
    Operand literal{};
  };
  bool active = false;
  bool valid = false;
  std::vector<Read> reads;
  struct Open {
    uint8_t token;
    uint8_t reads;
  };
  std::vector<Open> open;
  int values = 0;  // values the tree holds at this point

  // One more argument read by the innermost open call.
  void read_one() {
    if (open.empty()) valid = false;
    else ++open.back().reads;
  }
  void leaf(const ArgDecode& d, uint8_t sep, uint8_t wanted) {
    if (d.cls == ArgDecode::kStringLiteral || sep == kParamList || (wanted != kAny && wanted != kWantNumber)) {
      valid = false;
      return;
    }
    read_one();
    ++values;
    Read r;
    r.note = static_cast<uint16_t>(&d - g_current_line.decode->args.data());
    if (d.cls == ArgDecode::kNumberLiteral) {
      r.leaf = literal_node;
      r.literal = Operand{d.f, d.l, static_cast<int16_t>(d.l), d.kind, 0};
    } else {
      r.leaf = d.kind == kString ? variable_node<kString>
               : d.kind == kFloat ? variable_node<kFloat>
               : d.kind == kLong  ? variable_node<kLong>
                                  : variable_node<kInt>;
    }
    reads.push_back(r);
  }
  void begin_call(uint8_t token, uint8_t sep, uint8_t wanted) {
    if (!open.empty()) {
      if (sep == kParamList || (wanted != kAny && wanted != kWantNumber)) valid = false;
      read_one();
    }
    if (pure_function(token).node == nullptr) valid = false;
    open.push_back({token, 0});
  }
  void end_call() {
    if (open.empty()) {
      valid = false;
      return;
    }
    Open o = open.back();
    open.pop_back();
    const PureEntry& e = pure_function(o.token);
    if (e.node == nullptr || o.reads != e.arity || e.arity > kMaxPureArity) {
      valid = false;
      return;
    }
    values -= o.reads;
    ++values;
    Read r;
    r.call = &e;
    reads.push_back(r);
  }

  // The tree of the reads, and which read leaves StringResult last: a noted argument, or a
  // call whose value carries a text.
  void tree(CallDecode& t) const {
    t.nodes.clear();
    t.nodes.reserve(reads.size());  // the nodes point at each other: no reallocation
    t.text_note = -1;
    int text_call = -1;
    std::vector<const TreeNode*> values_read;
    for (const Read& r : reads) {
      TreeNode& n = t.nodes.emplace_back();
      if (r.call) {
        n.eval = r.call->node;
        n.arity = r.call->arity;
        size_t first = values_read.size() - n.arity;
        for (int k = 0; k < n.arity; ++k) n.kid[k] = values_read[first + static_cast<size_t>(k)];
        values_read.resize(first);
        if (r.call->sets_text) {
          text_call = static_cast<int>(t.nodes.size()) - 1;
          t.text_note = -1;
        }
      } else {
        n.eval = r.leaf;
        n.note = r.note;
        n.literal = r.literal;
        t.text_note = static_cast<int16_t>(r.note);
        text_call = -1;
      }
      values_read.push_back(&n);
    }
    if (text_call >= 0) t.nodes[static_cast<size_t>(text_call)].text_source = true;
  }
};

CallRecorder g_recorder;

}  // namespace

// Runs a recorded call tree; false (nothing changed) when this run needs the text path.
bool run_noted_call(const CallDecode& t, uint8_t wanted) {
  CoreState& c = g_core;
  if (wanted == kWantString || wanted == kWantFileName) return false;  // 216 to report
  if (c.call_depth != 0) return false;  // the dispatcher's nesting limit counts from here
  ArgDecode* notes = g_current_line.decode->args.data();
  g_tree_notes = notes;
  g_tree_text_slot = 0;
  const TreeNode& root = t.nodes.back();
  Operand r;
  if (!root.eval(root, r)) return false;
  Registers& R = c.reg;
  R.i = r.i;
  R.l = r.l;
  R.f = r.f;
  R.kind = r.kind;
  // The text of the read that sets StringResult last: a noted argument's is written from
  // its value, which the reading of the tree cannot have changed.
  if (t.text_note >= 0) noted_text(notes[t.text_note]);
  else if (g_tree_text_slot) R.s.take(c.slots[g_tree_text_slot - 1u].s);
  c.args = ArgText(line_cache_base() + t.next_off, t.next_n);
  R.last_sep = t.last_sep;
  if (t.list_end) R.list_end = true;
  g_current_line.hint = t.hint;
  return true;
}

namespace {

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
    if (g_recorder.active) [[unlikely]] g_recorder.begin_call(token, sep, wanted);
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
    if (g_recorder.active) [[unlikely]] g_recorder.end_call();
    type_check(wanted);
  }
}

// Reads a call of the line being run from the text with the recorder watching, and notes
// the tree when the recording is valid. A call that would not record is tried a few times
// (its arguments are noted on their first reading, a variable may be declared later), then
// left to the text path.
[[gnu::noinline]] void record_call(int key, uint8_t sep, uint8_t wanted) {
  CoreState& c = g_core;
  Registers& R = c.reg;
  LineDecode* line = g_current_line.decode;
  CallRecorder& rec = g_recorder;
  // The recorder stops watching however the reading ends: a halt unwinds through here.
  struct Watching {
    CallRecorder& r;
    ~Watching() { r.active = false; }
  } watching{rec};
  rec.active = true;
  rec.valid = true;
  rec.reads.clear();
  rec.open.clear();
  rec.values = 0;
  uint32_t reports = report_count();
  R.kind = kNotSet;
  read_call(sep, wanted);
  rec.active = false;
  // The reads inside a recorded call never use parameter-list mode, so only the call's own
  // end sets the list end: in that mode, when nothing followed the call (no separator was
  // taken, the separator register says ' ').
  bool sets_list_end = sep == kParamList && c.args.empty() && R.last_sep == ' ';
  // The notes stay where they were only while the same line is being run.
  if (g_current_line.decode != line || line == nullptr) return;
  CallDecode& t = line_cache_call(key, sep);
  bool ok = rec.valid && rec.open.empty() && !rec.reads.empty() && rec.reads.back().call &&
            rec.values == 1 && report_count() == reports && rec.reads.size() <= 255;
  if (!ok) {
    if (t.failures < 255) ++t.failures;
    return;
  }
  rec.tree(t);
  t.next_off = static_cast<int16_t>(c.args.data() - line_cache_base());
  t.next_n = static_cast<int16_t>(c.args.size());
  t.last_sep = R.last_sep;
  t.list_end = sets_list_end;
  t.hint = static_cast<uint32_t>(g_current_line.hint);
  t.ready = true;
}

// A call that has failed to record this often stays on the text path.
constexpr uint8_t kRecordAttempts = 3;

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

namespace {

// What the noted path does not take: an empty argument text (message 212 unless in
// parameter-list mode) and views that are not the line's tail.
[[gnu::noinline]] void read_param_rest(uint8_t sep, uint8_t wanted) {
  g_core.reg.kind = kNotSet;
  if (sep != kParamList && g_core.args.empty()) runtime_error(212);
  read_from_text<false>(sep, wanted, -1);
}

}  // namespace

void read_param(uint8_t sep, uint8_t wanted) {
  ArgText& A = g_core.args;
  if (!A.empty()) {
    // A decoded argument of the line being run, or the key to note one under.
    int key = line_cache_key(A);
    if (A.front() == '@') {
      if (key >= 0 && !g_recorder.active) {
        CallDecode& t = line_cache_call(key, sep);
        if (t.ready) {
          if (run_noted_call(t, wanted)) return;
        } else if (t.failures < kRecordAttempts) {
          record_call(key, sep, wanted);
          return;
        }
      }
      g_core.reg.kind = kNotSet;
      read_call(sep, wanted);
      return;
    }
    if (key >= 0) {
      if (ArgDecode* d = line_cache_find(key, sep)) {
        if (g_recorder.active) [[unlikely]] g_recorder.leaf(*d, sep, wanted);
        read_decoded(*d, wanted);  // sets the value kind
        return;
      }
      g_recorder.valid = false;
      g_core.reg.kind = kNotSet;
      read_from_text<true>(sep, wanted, key);
      return;
    }
  }
  g_recorder.valid = false;
  read_param_rest(sep, wanted);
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

// Variables, the four arrays and area variables: declaration, assignment, the integer
// step commands, array dimensioning and element assignment, and the area commands.
#include "core/variables.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/line_cache.h"
#include "core/numtext.h"
#include "core/services.h"
#include "core/state.h"
#include "core/tokens.h"

namespace zintar::core {
namespace {

CoreState& C() { return g_core; }

// A command's name argument: cut to 32 characters, trimmed, upper-cased.
Text command_name(const Text& raw) {
  Text t = trim(raw.sub(0, VarName::kMax));
  upper_in_place(t);
  return t;
}

// Splits the argument text at its first `c` (a plain search): returns the part before it
// and leaves the argument text after it. Without `c` the whole text is the part returned
// and the argument text becomes empty; for the assignment's "=", whose target comes first,
// the part returned is empty and the whole text stays as the value.
enum class Missing { TakeAll, TakeNothing };
Text split_at(uint8_t c, Missing missing = Missing::TakeAll, bool* found = nullptr) {
  ArgText& A = C().args;
  for (int i = 0; i < A.size(); ++i) {
    if (A[i] == c) {
      Text head = A.prefix(i);
      A.drop(i + 1);
      if (found) *found = true;
      return head;
    }
  }
  if (found) *found = false;
  if (missing == Missing::TakeNothing) return Text();
  Text all = A.text();
  A.clear();
  return all;
}

void trim_args() {
  ArgText& A = C().args;
  while (!A.empty() && is_blank_or_control(A.front())) A.drop(1);
  int n = A.size();
  while (n > 0 && is_blank_or_control(A[n - 1])) --n;
  A.keep(n);
}

template <typename V>
V* newest(VarTable<V>& t, const Text& name) {
  return t.find(name.data(), name.size());
}

// Adds a variable to the end of its table; false (after the message) when it is full.
template <typename V>
bool add_var(VarTable<V>& t, const VarName& name, const V& value, int message) {
  if (t.count >= kMaxVars) {
    runtime_error(message);
    return false;
  }
  ++t.count;
  t.e[t.count].name = name;
  t.e[t.count].value = value;
  variables_changed();
  return true;
}

// Declares one name (its stored form and the last character of the whole name) with the
// value of a slot, or the zero value when slot is null.
void declare_named(const VarName& stored, uint8_t mark, const ParamSlot* slot) {
  CoreState& c = C();
  switch (mark) {
    case '#': add_var(c.areas, stored, AreaVar{}, 239); break;
    case '%': add_var<int16_t>(c.ints, stored, slot ? slot->i : int16_t{0}, 217); break;
    case '&': add_var<int32_t>(c.longs, stored, slot ? slot->l : 0, 218); break;
    case '$': add_var(c.strings, stored, slot ? slot->s.text() : Text(), 219); break;
    case '!': add_var(c.floats, stored, slot ? slot->f : 0.0, 220); break;
    default: break;  // no type suffix: skipped without a message
  }
}

// A name of a declaration's list as it is stored: at most 32 characters, and its kind mark.
DeclaredName declared_name(const Text& name) {
  DeclaredName d;
  if (name.empty()) return d;
  d.name.set(name.data(), name.size() < VarName::kMax ? name.size() : VarName::kMax);
  d.mark = name.back();
  return d;
}

// Walks the comma-separated name list of a declaration; `each(name, index)` gets the name
// (trimmed, upper-cased, cut to its stored form) and its 1-based position in the list. The
// list is cut from the text once and taken from the line's note afterwards.
template <typename F>
void for_each_name(F each) {
  bool noting = false;
  if (const LineDecode* d = line_cache_names(C().args, noting)) {
    C().args.clear();
    int index = 0;
    for (const DeclaredName& n : d->names) each(n, ++index);
    return;
  }
  std::vector<DeclaredName> noted;
  int index = 0;
  for (;;) {
    bool more = false;
    Text name = split_at(',', Missing::TakeAll, &more);
    bool last = !more;
    name = trim(name);
    upper_in_place(name);
    DeclaredName n = declared_name(name);
    if (noting) noted.push_back(n);
    each(n, ++index);
    if (last) break;
  }
  if (noting && g_current_line.decode) {
    g_current_line.decode->names = std::move(noted);
    g_current_line.decode->names_noted = true;
  }
}

void cmd_declare() {
  for_each_name([](const DeclaredName& n, int) { declare_named(n.name, n.mark, nullptr); });
}

void cmd_params() {
  for_each_name([](const DeclaredName& n, int index) {
    // Area names and names without a type suffix take no slot but still count. A list
    // longer than the eight slots gives the extra names the zero value.
    if (n.mark == 0 || n.mark == '#') return;
    declare_named(n.name, n.mark, index <= 8 ? &C().slots[index] : nullptr);
  });
}

// The assignment's target and the value text behind it: from the line's note after the
// line's first run, otherwise cut off the argument text (into `own`, and noted for the next
// run). Returns the index of the target's note in the line's notes (or -1): the notes may
// grow while the value is read, so the note is looked up again by index afterwards.
long assignment_target(Text& own, uint32_t& hash) {
  CoreState& c = C();
  int key = line_cache_key(c.args);
  if (key >= 0) {
    if (ArgDecode* d = line_cache_find(key, kAssignTarget)) {
      c.args = ArgText(line_cache_base() + d->next_off, d->next_n);
      hash = d->hash;
      return d - g_current_line.decode->args.data();
    }
  }
  own = command_name(split_at('=', Missing::TakeNothing));
  trim_args();
  hash = VarName::hash_of(own.data(), own.size());
  if (key >= 0) {
    ArgDecode d;
    d.off = static_cast<int16_t>(key);
    d.sep = kAssignTarget;
    d.next_off = static_cast<int16_t>(c.args.data() - line_cache_base());
    d.next_n = static_cast<int16_t>(c.args.size());
    d.cls = ArgDecode::kVariable;
    d.hash = hash;
    d.s = own;
    line_cache_note(d);
  }
  return -1;
}

template <typename V>
V* newest(VarTable<V>& t, const Text& name, uint32_t hash) {
  return t.find_hashed(name.data(), name.size(), hash);
}

// The target variable: through its note when the target came from one, otherwise by name.
template <typename V>
V* target_variable(VarTable<V>& t, long noted, const Text& own, uint32_t hash) {
  if (noted >= 0) return find_noted_variable(t, g_current_line.decode->args[static_cast<size_t>(noted)]);
  return newest(t, own, hash);
}

void cmd_assign() {
  CoreState& c = C();
  Registers& R = c.reg;
  uint32_t hash = 0;
  Text own;
  long noted = assignment_target(own, hash);
  const Text& name = noted >= 0 ? g_current_line.decode->args[static_cast<size_t>(noted)].s : own;
  uint8_t suffix = name.empty() ? 0 : name.back();
  if (suffix == '$') {
    Text value;
    R.list_end = false;
    do {
      read_param(kParamList, kAny);
      value.append(R.s);
      if (R.last_sep == ',') value.push_back(' ');
    } while (!R.list_end);
    if (Text* v = target_variable(c.strings, noted, own, hash)) {
      v->assign(value.data(), value.size());
      return;
    }
  } else {
    read_param(' ', kAny);
    bool stored = true;
    if (suffix == '!') {
      if (double* v = target_variable(c.floats, noted, own, hash)) *v = R.f; else stored = false;
    } else if (suffix == '&') {
      if (int32_t* v = target_variable(c.longs, noted, own, hash)) *v = R.l; else stored = false;
    } else if (suffix == '%') {
      if (int16_t* v = target_variable(c.ints, noted, own, hash)) *v = R.i; else stored = false;
    } else {
      stored = false;
    }
    if (stored) {
      return;
    }
  }
  Text target = noted >= 0 ? g_current_line.decode->args[static_cast<size_t>(noted)].s : own;
  runtime_error(215, target);
}

// The line program of an assignment to a number variable from a noted call: the target is
// looked up first (the reading has no effects, so the order does not show), the value read
// as ReadParameter reads it, and stored as cmd_assign stores it.
template <typename V, VarTable<V> CoreState::*Table, V Registers::*Value>
bool assign_program(LineDecode& d) {
  CoreState& c = C();
  V* v = find_noted_variable(c.*Table, d.args[d.program_target]);
  if (!v || !run_noted_call(d.calls[d.program_call], kAny)) return false;
  *v = c.reg.*Value;
  return true;
}

void step(int sign, bool with_value) {
  CoreState& c = C();
  Text name;
  int16_t amount = 1;
  if (with_value) {
    name = split_at(',');
    amount = read_int(' ');
  } else {
    trim_args();
    name = c.args.text();
    c.args.clear();
  }
  name = name.sub(0, VarName::kMax);
  upper_in_place(name);
  if (name.empty() || name.back() != '%') {
    runtime_error(103);
    return;
  }
  int16_t* v = newest(c.ints, name);
  if (!v) {
    runtime_error(215, name);
    return;
  }
  *v = static_cast<int16_t>(*v + sign * amount);
}

void cmd_inc() { step(1, false); }
void cmd_dec() { step(-1, false); }
void cmd_addto() { step(1, true); }
void cmd_subfrom() { step(-1, true); }

template <typename T>
void dimension(Array<T>& a, int once_message) {
  if (a.bound >= 0) {
    runtime_error(once_message);
    return;
  }
  int16_t n = read_int(' ');
  if (n < 0 || n > 9999) {
    runtime_error(231);
    return;
  }
  a.elements.assign(static_cast<size_t>(n) + 1, T{});
  a.bound = n;
}

void cmd_dim_int() { dimension(C().int_array, 116); }
void cmd_dim_long() { dimension(C().long_array, 117); }
void cmd_dim_float() { dimension(C().float_array, 119); }
void cmd_dim_string() { dimension(C().string_array, 118); }

template <typename T, typename Pick>
void assign_element(Array<T>& a, Pick pick) {
  CoreState& c = C();
  int16_t index = read_int('=');
  if (index < 0 || index > a.bound) {
    runtime_error(207);
    return;
  }
  read_param(' ', kAny);
  a.elements[index] = pick(c.reg);
}

void cmd_arr_int() { assign_element(C().int_array, [](const Registers& r) { return r.i; }); }
void cmd_arr_long() { assign_element(C().long_array, [](const Registers& r) { return r.l; }); }
void cmd_arr_float() { assign_element(C().float_array, [](const Registers& r) { return r.f; }); }
void cmd_arr_string() { assign_element(C().string_array, [](const Registers& r) { return r.s; }); }

// The area commands take "name#," first; returns the variable, or null after the message.
AreaVar* area_target(Text& name_out) {
  CoreState& c = C();
  name_out = command_name(split_at(','));
  trim_args();
  return newest(c.areas, name_out);
}

bool area_suffix_ok(const Text& name) {
  if (name.empty() || name.back() != '#') {
    runtime_error(121);
    return false;
  }
  return true;
}

void cmd_area_dim() {
  CoreState& c = C();
  Text name;
  AreaVar* v = area_target(name);
  int32_t n = read_long(' ');
  if (!area_suffix_ok(name)) return;
  if (!v) {
    runtime_error(215, name);
    return;
  }
  // Memory is asked for n + 1 bytes; a negative n asks for nothing sensible and is refused
  // like a size above the limit.
  if (n > 65520 || n < 0) {
    runtime_error(200);
    return;
  }
  if (v->block != 0) {
    runtime_error(241);
    return;
  }
  uint16_t h = c.area_memory.allocate(static_cast<uint32_t>(n) + 1);
  if (h == 0) {
    runtime_error(240);
    return;
  }
  v->block = h;
  v->size = static_cast<uint16_t>(n);
}

void cmd_area_free() {
  CoreState& c = C();
  trim_args();
  Text name = command_name(c.args.text());
  c.args.clear();
  if (!area_suffix_ok(name)) return;
  AreaVar* v = newest(c.areas, name);
  if (!v) {
    runtime_error(215, name);
    return;
  }
  if (v->block != 0) {
    c.area_memory.release(v->block);
    v->block = 0;
    v->size = 0;
  }
}

void cmd_area_load() {
  CoreState& c = C();
  Text name;
  AreaVar* v = area_target(name);
  if (!area_suffix_ok(name)) return;
  Text file = read_string(' ', kWantFileName);
  if (!v) {
    runtime_error(215, name);
    return;
  }
  std::unique_ptr<TextLineReader> in = open_text_lines(file);
  if (!in) {
    runtime_error(300, file);
    return;
  }
  if (v->block == 0) {
    runtime_error(243);
    return;
  }
  uint8_t* mem = c.area_memory.data(v->block);
  int size = v->size;
  int used = 0;
  mem[0] = 0;
  Text line;
  while (in->next(line)) {
    if (used + line.size() >= size - 3) {
      warning(244);
      break;
    }
    std::memcpy(mem + used, line.data(), line.size());
    used += line.size();
    mem[used++] = 13;
    mem[used++] = 10;
    mem[used] = 0;
  }
}

void area_store(int token) {
  CoreState& c = C();
  Text name;
  AreaVar* v = area_target(name);
  if (!area_suffix_ok(name)) return;
  auto offset = static_cast<uint16_t>(read_int('='));
  read_param(' ', kAny);
  if (!v) {
    runtime_error(215, name);
    return;
  }
  if (v->block == 0) {
    runtime_error(243);
    return;
  }
  bool word = token == cmd::AREAWORD;
  if (offset > v->size || (word && offset == v->size)) {
    runtime_error(207);
    return;
  }
  uint8_t* mem = c.area_memory.data(v->block);
  const Registers& R = c.reg;
  if (token == cmd::AREABYTE) {
    mem[offset] = static_cast<uint8_t>(R.i);
  } else if (word) {
    mem[offset] = static_cast<uint8_t>(R.l);
    mem[offset + 1] = static_cast<uint8_t>(R.l >> 8);
  } else {
    int pos = offset;
    for (int k = 0; k < R.s.size() && pos < v->size; ++k) mem[pos++] = R.s[k];
    mem[pos] = 0;
  }
}

void cmd_area_str() { area_store(cmd::AREASTR); }
void cmd_area_word() { area_store(cmd::AREAWORD); }
void cmd_area_byte() { area_store(cmd::AREABYTE); }

// Host file reading until the DOS file layer installs its own opener: the name is used as
// a host path, lines end at LF (a CR before it is dropped), longer lines are cut at 255.
class HostLineReader : public TextLineReader {
 public:
  explicit HostLineReader(std::FILE* f) : f_(f) {}
  ~HostLineReader() override { std::fclose(f_); }
  bool next(Text& line) override {
    line.clear();
    int ch = std::fgetc(f_);
    if (ch == EOF || ch == 26) return false;
    while (ch != EOF && ch != '\n' && ch != 26) {
      if (ch != '\r') line.push_back(static_cast<uint8_t>(ch));
      ch = std::fgetc(f_);
    }
    if (ch == 26) std::ungetc(ch, f_);
    return true;
  }

 private:
  std::FILE* f_;
};

std::unique_ptr<TextLineReader> host_open(const Text& name) {
  std::FILE* f = std::fopen(name.str().c_str(), "rb");
  if (!f) return nullptr;
  return std::make_unique<HostLineReader>(f);
}

TextOpener g_opener = &host_open;

}  // namespace

void set_text_opener(TextOpener opener) { g_opener = opener ? opener : &host_open; }
std::unique_ptr<TextLineReader> open_text_lines(const Text& name) { return g_opener(name); }

bool find_assign_program(LineDecode& d) {
  if (command_handler(cmd::LET) != cmd_assign) return false;
  // The target is noted under the offset behind the token, the value read behind it.
  for (size_t k = 0; k < d.args.size(); ++k) {
    const ArgDecode& target = d.args[k];
    if (target.sep != kAssignTarget || target.off != 1 || target.s.empty()) continue;
    LineProgram program = nullptr;
    switch (target.s.back()) {
      case '&': program = assign_program<int32_t, &CoreState::longs, &Registers::l>; break;
      case '%': program = assign_program<int16_t, &CoreState::ints, &Registers::i>; break;
      case '!': program = assign_program<double, &CoreState::floats, &Registers::f>; break;
      default: return false;
    }
    for (size_t n = 0; n < d.calls.size(); ++n) {
      const CallDecode& value = d.calls[n];
      if (!value.ready || value.off != target.next_off || value.sep != ' ') continue;
      d.program_target = static_cast<uint16_t>(k);
      d.program_call = static_cast<uint16_t>(n);
      d.program = program;
      return true;
    }
    return false;
  }
  return false;
}

void register_variable_commands() {
  register_command(cmd::DECLARE, cmd_declare);
  register_command(cmd::PARAMS, cmd_params);
  register_command(cmd::LET, cmd_assign);
  register_command(cmd::INC, cmd_inc);
  register_command(cmd::DEC, cmd_dec);
  register_command(cmd::ADDTO, cmd_addto);
  register_command(cmd::SUBFROM, cmd_subfrom);
  register_command(cmd::DIM_I, cmd_dim_int);
  register_command(cmd::DIM_L, cmd_dim_long);
  register_command(cmd::DIM_F, cmd_dim_float);
  register_command(cmd::DIM_S, cmd_dim_string);
  register_command(cmd::ARR_I, cmd_arr_int);
  register_command(cmd::ARR_L, cmd_arr_long);
  register_command(cmd::ARR_F, cmd_arr_float);
  register_command(cmd::ARR_S, cmd_arr_string);
  register_command(cmd::AREADIM, cmd_area_dim);
  register_command(cmd::AREAFREE, cmd_area_free);
  register_command(cmd::AREALOAD, cmd_area_load);
  register_command(cmd::AREASTR, cmd_area_str);
  register_command(cmd::AREAWORD, cmd_area_word);
  register_command(cmd::AREABYTE, cmd_area_byte);
}

}  // namespace zintar::core

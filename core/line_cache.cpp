/*
 * Keeps the notes of program lines in a vector indexed by line number, with its data pointer and
 * size mirrored for the inline lookup. The line step first makes a line current; arguments noted
 * afterwards go to that line.
 */
#include "core/line_cache.h"

#include <cstring>

namespace zintar::core {

#ifndef ZINTAR_LINE_CACHE_DEFAULT
#define ZINTAR_LINE_CACHE_DEFAULT 1
#endif

CurrentLine g_current_line;
// Starts above the 0 of a new ArgDecode, so a fresh note never counts as already looked up.
uint64_t g_var_generation = 1;
std::vector<LineDecode> g_line_decodes;
LineDecode* g_line_decode_data = nullptr;
size_t g_line_decode_count = 0;
bool g_line_cache_on = ZINTAR_LINE_CACHE_DEFAULT != 0;

bool line_cache_enabled() { return g_line_cache_on; }
bool line_cache_built_in() { return ZINTAR_LINE_CACHE_DEFAULT != 0; }

void set_line_cache_enabled(bool on) {
  g_line_cache_on = on;
  clear_line_cache();
}

void clear_line_cache() {
  g_line_decodes.clear();
  g_line_decode_data = nullptr;
  g_line_decode_count = 0;
  variables_changed();
  // Its decode pointer would otherwise still point into the emptied vector.
  g_current_line = CurrentLine();
}

LineDecode* line_cache_begin_slow(int line, const Text& text) {
  CurrentLine& cur = g_current_line;
  if (!g_line_cache_on || line < 0) {
    cur.decode = nullptr;
    return nullptr;
  }
  size_t k = static_cast<size_t>(line);
  if (k >= g_line_decodes.size()) {
    g_line_decodes.resize(k + 1);
    g_line_decode_data = g_line_decodes.data();
    g_line_decode_count = g_line_decodes.size();
  }
  LineDecode& d = g_line_decodes[k];
  // Only address and length are compared, so text changed in place at equal length needs
  // clear_line_cache().
  if (d.text != text.data() || d.size != text.size()) {
    d.text = text.data();
    d.size = text.size();
    d.args.clear();
    d.calls.clear();
    d.program = nullptr;
    d.program_tries = 0;
    d.names.clear();
    d.names_noted = false;
  }
  cur.decode = &d;
  cur.base = text.data();
  cur.end = text.data() + text.size();
  cur.hint = 0;
  return &d;
}

void line_cache_note(const ArgDecode& d) {
  LineDecode* l = g_current_line.decode;
  if (!l) return;
  // The first note for an offset and separator stays.
  for (const ArgDecode& e : l->args)
    if (e.off == d.off && e.sep == d.sep) return;
  l->args.push_back(d);
}

}  // namespace zintar::core

#include "core/line_cache.h"

#include <cstring>

namespace zintar::core {
namespace {

#ifndef ZINTAR_LINE_CACHE_DEFAULT
#define ZINTAR_LINE_CACHE_DEFAULT 1
#endif

struct LineCache {
  bool enabled = ZINTAR_LINE_CACHE_DEFAULT != 0;
  std::vector<LineDecode> lines;
};

LineCache g_cache;

}  // namespace

CurrentLine g_current_line;

bool line_cache_enabled() { return g_cache.enabled; }
bool line_cache_built_in() { return ZINTAR_LINE_CACHE_DEFAULT != 0; }

void set_line_cache_enabled(bool on) {
  g_cache.enabled = on;
  clear_line_cache();
}

void clear_line_cache() {
  g_cache.lines.clear();
  g_current_line = CurrentLine();
}

void line_cache_begin(int line, const Text& text) {
  LineCache& lc = g_cache;
  CurrentLine& cur = g_current_line;
  if (!lc.enabled || line < 0) {
    cur.decode = nullptr;
    return;
  }
  if (static_cast<size_t>(line) >= lc.lines.size()) lc.lines.resize(static_cast<size_t>(line) + 1);
  LineDecode& d = lc.lines[static_cast<size_t>(line)];
  if (d.text != text.data() || d.size != text.size()) {
    d.text = text.data();
    d.size = text.size();
    d.args.clear();
  }
  cur.decode = &d;
  cur.base = text.data();
  cur.end = text.data() + text.size();
  cur.hint = 0;
}

void line_cache_note(const ArgDecode& d) {
  LineDecode* l = g_current_line.decode;
  if (!l) return;
  for (const ArgDecode& e : l->args)
    if (e.off == d.off && e.sep == d.sep) return;
  l->args.push_back(d);
}

}  // namespace zintar::core

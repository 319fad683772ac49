#include "core/line_cache.h"

#include <cstring>

namespace zintar::core {
namespace {

#ifndef ZINTAR_LINE_CACHE_DEFAULT
#define ZINTAR_LINE_CACHE_DEFAULT 1
#endif

struct LineDecode {
  bool valid = false;
  Text text;  // the text the notes were made from
  std::vector<ArgDecode> args;
};

struct LineCache {
  bool enabled = ZINTAR_LINE_CACHE_DEFAULT != 0;
  std::vector<LineDecode> lines;
  // The line being run: its decode, where its text starts and ends.
  LineDecode* current = nullptr;
  const uint8_t* base = nullptr;
  const uint8_t* end = nullptr;
  size_t hint = 0;  // where the next lookup starts: arguments are mostly read in order
};

LineCache g_cache;

}  // namespace

bool line_cache_enabled() { return g_cache.enabled; }
bool line_cache_built_in() { return ZINTAR_LINE_CACHE_DEFAULT != 0; }

void set_line_cache_enabled(bool on) {
  g_cache.enabled = on;
  clear_line_cache();
}

void clear_line_cache() {
  g_cache.lines.clear();
  g_cache.current = nullptr;
  g_cache.base = g_cache.end = nullptr;
}

void line_cache_begin(int line, const Text& text) {
  LineCache& lc = g_cache;
  if (!lc.enabled || line < 0) {
    lc.current = nullptr;
    return;
  }
  if (static_cast<size_t>(line) >= lc.lines.size()) lc.lines.resize(static_cast<size_t>(line) + 1);
  LineDecode& d = lc.lines[static_cast<size_t>(line)];
  if (!d.valid || d.text != text) {
    d.valid = true;
    d.text = text;
    d.args.clear();
  }
  lc.current = &d;
  lc.base = text.data();
  lc.end = text.data() + text.size();
  lc.hint = 0;
}

int line_cache_key(const ArgText& a) {
  const LineCache& lc = g_cache;
  if (!lc.current) return -1;
  const uint8_t* p = a.data();
  if (p < lc.base || p >= lc.end || p + a.size() != lc.end) return -1;
  return static_cast<int>(p - lc.base);
}

const ArgDecode* line_cache_find(int off, uint8_t sep) {
  LineCache& lc = g_cache;
  const std::vector<ArgDecode>& v = lc.current->args;
  size_t n = v.size();
  for (size_t k = 0; k < n; ++k) {
    size_t i = lc.hint + k;
    if (i >= n) i -= n;
    const ArgDecode& d = v[i];
    if (d.off == off && d.sep == sep) {
      lc.hint = i + 1;
      return &d;
    }
  }
  return nullptr;
}

void line_cache_note(const ArgDecode& d) {
  LineCache& lc = g_cache;
  if (!lc.current) return;
  for (const ArgDecode& e : lc.current->args)
    if (e.off == d.off && e.sep == d.sep) return;
  lc.current->args.push_back(d);
}

const uint8_t* line_cache_base() { return g_cache.base; }

}  // namespace zintar::core

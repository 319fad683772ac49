// Formatted text in a rectangle (alignment, line breaks, mnemonic underlines) and the dotted
// focus rectangle.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace zintar::platform::user {
namespace {

struct Line {
  std::string text;      // as shown, "&" markers removed
  int mnemonic = -1;     // index of the underlined character
};

Line strip_prefix(std::string_view s, bool prefix) {
  Line l;
  for (size_t i = 0; i < s.size(); ++i) {
    if (prefix && s[i] == '&' && i + 1 < s.size()) {
      if (s[i + 1] != '&') l.mnemonic = static_cast<int>(l.text.size());
      ++i;
    }
    l.text.push_back(s[i]);
  }
  return l;
}

// Splits a paragraph into lines no wider than `width`, breaking after blanks; a word wider
// than the line is broken where it must.
std::vector<std::string> wrap(Handle dc, const std::string& para, int width) {
  // Words are broken at blanks; every blank between two words on one line is kept (a
  // position text "Zeile      3 !" keeps its alignment), those at a line break go.
  std::vector<std::string> out;
  std::string cur;
  size_t i = 0;
  while (i < para.size()) {
    size_t j = i;
    while (j < para.size() && para[j] == ' ') ++j;
    size_t k = j;
    while (k < para.size() && para[k] != ' ') ++k;
    std::string blanks = para.substr(i, j - i), word = para.substr(j, k - j);
    i = k;
    if (word.empty()) break;  // blanks at the end of the paragraph
    bool first = out.empty() && cur.empty();
    std::string trial = cur.empty() && !first ? word : cur + blanks + word;
    if (cur.empty() || gdi::get_text_extent(dc, strip_prefix(trial, true).text).cx <= width) {
      cur = trial;
    } else {
      out.push_back(cur);
      cur = word;
    }
    while (!cur.empty() && gdi::get_text_extent(dc, strip_prefix(cur, true).text).cx > width && cur.size() > 1) {
      size_t n = cur.size() - 1;
      while (n > 1 && gdi::get_text_extent(dc, strip_prefix(cur.substr(0, n), true).text).cx > width) --n;
      out.push_back(cur.substr(0, n));
      cur = cur.substr(n);
    }
  }
  out.push_back(cur);
  return out;
}

}  // namespace

int draw_text(Handle dc, std::string_view text, Rect& r, unsigned flags) {
  font::Metrics m;
  if (!gdi::get_text_metrics(dc, m)) return 0;
  int lh = m.height + m.external_leading;
  bool prefix = !(flags & dt::NoPrefix);
  std::vector<Line> lines;
  if (flags & dt::SingleLine) {
    lines.push_back(strip_prefix(text, prefix));
  } else {
    size_t start = 0;
    while (start <= text.size()) {
      size_t nl = text.find('\n', start);
      if (nl == std::string_view::npos) nl = text.size();
      std::string para(text.substr(start, nl - start));
      if (!para.empty() && para.back() == '\r') para.pop_back();
      if (flags & dt::WordBreak) {
        for (auto& w : wrap(dc, para, std::max(1, r.width()))) lines.push_back(strip_prefix(w, prefix));
      } else {
        lines.push_back(strip_prefix(para, prefix));
      }
      if (nl == text.size()) break;
      start = nl + 1;
    }
  }
  int total = lh * static_cast<int>(lines.size());
  int maxw = 0;
  for (const Line& l : lines) maxw = std::max(maxw, gdi::get_text_extent(dc, l.text).cx);
  if (flags & dt::CalcRect) {
    r.right = r.left + maxw;
    r.bottom = r.top + total;
    return total;
  }
  int y = r.top;
  if (flags & dt::SingleLine) {
    if (flags & dt::VCenter) y = r.top + (r.height() - lh) / 2;
    else if (flags & dt::Bottom) y = r.bottom - lh;
  }
  int old_align = gdi::set_text_align(dc, 0);
  for (const Line& l : lines) {
    int w = gdi::get_text_extent(dc, l.text).cx;
    int x = r.left;
    if (flags & dt::Center) x = r.left + (r.width() - w) / 2;
    else if (flags & dt::Right) x = r.right - w;
    if (flags & dt::NoClip) gdi::text_out(dc, x, y, l.text);
    else gdi::ext_text_out(dc, x, y, gdi::kEtoClipped, &r, l.text);
    if (l.mnemonic >= 0 && l.mnemonic < static_cast<int>(l.text.size())) {
      int ux = x + gdi::get_text_extent(dc, l.text.substr(0, l.mnemonic)).cx;
      int uw = gdi::get_text_extent(dc, l.text.substr(l.mnemonic, 1)).cx;
      Handle pen = gdi::create_pen(gdi::kPsSolid, 1, gdi::get_text_color(dc));
      Handle old = gdi::select_object(dc, pen);
      int uy = y + m.ascent + 1;
      gdi::move_to(dc, ux, uy);
      gdi::line_to(dc, ux + uw, uy);
      gdi::select_object(dc, old);
      gdi::delete_object(pen);
    }
    y += lh;
  }
  gdi::set_text_align(dc, old_align);
  return total;
}

void draw_focus_rect(Handle dc, const Rect& r) {
  // A dotted outline that a second call removes again: every other pixel inverted.
  for (int x = r.left; x < r.right; ++x) {
    if (((x - r.left) & 1) == 0) {
      gdi::invert_rect(dc, {x, r.top, x + 1, r.top + 1});
      if (r.bottom - 1 > r.top) gdi::invert_rect(dc, {x, r.bottom - 1, x + 1, r.bottom});
    }
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    if (((y - r.top) & 1) == 0) {
      gdi::invert_rect(dc, {r.left, y, r.left + 1, y + 1});
      if (r.right - 1 > r.left) gdi::invert_rect(dc, {r.right - 1, y, r.right, y + 1});
    }
  }
}

}  // namespace zintar::platform::user

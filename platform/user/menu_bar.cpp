// The menu bar of a window: its layout in rows, painting and hit testing.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal.h"
#include "platform/user/menu.h"
#include "platform/user/nonclient.h"
#include "platform/user/style_painter.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {

// The width of a menu text in the system font, "&" markers not counted.
int menu_text_width(std::string_view text) {
  // The context is kept in the user state between calls and made anew when the handle is no longer
  // a context.
  Handle& dc = state().menu_text_dc;
  if (!gdi::is_dc(dc)) {
    dc = gdi::create_info_dc();
    gdi::detail_make_stock(dc);
  }
  gdi::select_object(dc, gdi::get_stock_object(gdi::kSystemFont));
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // The marker is skipped and the character behind it kept, so "&&" measures as one "&"; a lone
    // "&" at the end counts.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    // The shortcut part is left out: "&Close\tAlt+F4" measures "Close".
    if (text[i] == '\t') break;
    shown.push_back(text[i]);
  }
  return gdi::get_text_extent(dc, shown).cx;
}

}  // namespace detail

using namespace detail;

// Besides the height, this stores each item's rect, which painting and hit testing read; it has to
// run again after items change.
int menu_bar_height(Handle hwnd, int width) {
  Window* w = win(hwnd);
  if (!w) return 0;
  auto* m = handle_table().get<MenuObject>(w->menu);
  if (!m) return 0;
  int x = 0, row = 0;
  for (MenuItem& it : m->items) {
    if (it.flags & mf::Separator) {
      it.rect = {};
      continue;
    }
    int iw = menu_text_width(it.text) + 16;
    // With a width of 200 and items 90, 80 and 60 wide, the third would end at 230 and starts a
    // second row. The test x > 0 lets an item wider than the bar stay alone in its row instead of
    // leaving an empty one.
    if (x > 0 && (x + iw > width || (it.flags & (mf::MenuBarBreak | mf::MenuBreak)))) {
      ++row;
      x = 0;
    }
    it.rect = {x, row * style::kMenuBar, x + iw, (row + 1) * style::kMenuBar};
    x += iw;
  }
  // A menu without items still takes one row.
  return (row + 1) * style::kMenuBar;
}

void paint_menu_bar(Handle hwnd, Handle dc, const Rect& bar, int highlighted) {
  Window* w = win(hwnd);
  if (!w) return;
  auto* m = handle_table().get<MenuObject>(w->menu);
  style::draw_menu_bar_background(dc, bar);
  if (!m) return;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    // Separators, and items added since the last layout, have an empty rect and are not drawn.
    if (it.rect.empty()) continue;
    unsigned st = 0;
    // A disabled item that is not greyed looks normal; it only cannot be chosen.
    if (it.flags & mf::Grayed) st |= style::kItemGrayed;
    if (static_cast<int>(i) == highlighted) st |= style::kItemHighlighted;
    Rect r = it.rect.offset(bar.left, bar.top).intersect(bar);
    style::draw_menu_bar_item(dc, r, it.text, st);
  }
}

int menu_bar_item_at(Handle hwnd, Point screen) {
  Window* w = win(hwnd);
  if (!w) return -1;
  auto* m = handle_table().get<MenuObject>(w->menu);
  if (!m) return -1;
  FrameLayout f = frame_layout(*w);
  // Item rects are relative to the bar, so the window's corner and the bar's offset in it are both
  // taken off.
  Point p{screen.x - w->rect.left - f.menu.left, screen.y - w->rect.top - f.menu.top};
  for (size_t i = 0; i < m->items.size(); ++i)
    if (m->items[i].rect.contains(p)) return static_cast<int>(i);
  return -1;
}

}  // namespace zintar::platform::user

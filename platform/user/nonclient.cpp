// The non-client area: the frame layout, the client rectangle, hit testing, painting the
// frame and what the mouse does there.
#include "platform/user/nonclient.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/menu.h"
#include "platform/user/style_painter.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {

// Works from the window's size, style and menu, not from its stored client rectangle. Painting and
// hit testing both take their rectangles from here, so a change moves the picture and the mouse
// areas together.
FrameLayout frame_layout(const Window& w) {
  FrameLayout f;
  int W = w.rect.width(), H = w.rect.height();
  uint32_t st = w.style;
  f.thick = st & ws::ThickFrame;
  // The border kinds exclude each other: thick wins over dialog, dialog over the plain line.
  // DlgFrame together with Border is not a dialog frame unless the extended style asks for one.
  f.dialog = !f.thick && (((st & ws::DlgFrame) && !(st & ws::Border)) || (w.ex_style & ws_ex::DlgModalFrame));
  f.border = !f.thick && !f.dialog && (st & ws::Border);
  f.sunken = f.border && w.is_child() && style::three_d();
  f.frame = (f.thick || f.dialog) ? get_system_metrics(sm::CxFrame) : f.border ? 1 : 0;
  f.caption = (st & ws::Caption) == ws::Caption;
  int y = f.frame;
  if (f.caption) {
    // The extra pixel added to y below is the line under the bar: with a frame of 4 and a bar of
    // 18, the bar fills rows 4 to 21, the line is row 22 and the next part starts at 23.
    f.bar = {f.frame, y, W - f.frame, y + style::kCaptionBar};
    int l = f.bar.left, r = f.bar.right;
    // Child windows get a caption without boxes, whatever their style bits say.
    if (!w.is_child()) {
      if (st & ws::SysMenu) {
        // Each box is one pixel narrower than its slot, which leaves a column for the line between
        // box and caption text. From left 4 with a slot of 18, the box fills columns 4 to 20 and
        // the line is column 21.
        f.sys_box = {l, f.bar.top, l + style::kBox - 1, f.bar.bottom};
        l += style::kBox;
      }
      if (st & ws::MaximizeBox) {
        f.max_box = {r - style::kBox + 1, f.bar.top, r, f.bar.bottom};
        r -= style::kBox;
      }
      // Without a maximize box, r has not moved and this box takes the right end of the bar.
      if (st & ws::MinimizeBox) {
        f.min_box = {r - style::kBox + 1, f.bar.top, r, f.bar.bottom};
        r -= style::kBox;
      }
    }
    y += style::kCaptionBar + 1;
  }
  if (!w.is_child() && w.menu) {
    int rows_h = menu_bar_height(w.handle, W - 2 * f.frame);
    // A height of 0 leaves the menu rectangle empty, which hit testing and painting take as no
    // menu bar.
    if (rows_h > 0) {
      f.menu = {f.frame, y, W - f.frame, y + rows_h};
      y += rows_h + 1;
    }
  }
  // A window smaller than its frame has an empty client area at the frame's inner edge,
  // never one outside the window.
  auto clamp = [](int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; };
  f.client = {clamp(f.frame, W), clamp(y, H), clamp(W - f.frame, W), clamp(H - f.frame, H)};
  // The clamps can cross: a window 6 wide with a frame of 4 gets left 4 and right 2, and right is
  // then moved back to 4.
  if (f.client.right < f.client.left) f.client.right = f.client.left;
  if (f.client.bottom < f.client.top) f.client.bottom = f.client.top;
  // Scroll bars take their width from the client area; their outer lines lie on the frame's
  // inner line (and on the line above the client area), so that no line is drawn twice.
  bool vs = st & ws::VScroll, hs = st & ws::HScroll;
  if ((vs || hs) && w.show != ShowState::Minimized) {
    int cx = get_system_metrics(sm::CxVScroll), cy = get_system_metrics(sm::CyHScroll);
    int out = f.frame > 0 ? 1 : 0, up = f.client.top > 0 ? 1 : 0;
    Rect c = f.client;
    // With a border of 1, a window 100 wide and a bar of 17, the client's right edge goes from 99
    // to 83 and the bar spans 83 to 100, its last column on the border.
    if (vs) c.right = std::max(c.left, c.right - (cx - out));
    if (hs) c.bottom = std::max(c.top, c.bottom - (cy - out));
    // When both bars are present, each runs one pixel into the other's first line, and the size
    // box starts just past those shared lines.
    if (vs) f.vscroll = {c.right, f.client.top - up, f.client.right + out, c.bottom + (hs ? 1 : out)};
    if (hs) f.hscroll = {f.client.left - out, c.bottom, c.right + (vs ? 1 : out), f.client.bottom + out};
    if (vs && hs) f.size_box = {c.right + 1, c.bottom + 1, f.client.right + out, f.client.bottom + out};
    // Stored last, because the bar rectangles above are measured from the client area before the
    // bars were taken off.
    f.client = c;
  }
  return f;
}

// Takes a screen point. The stored client rectangle answers first; the layout is computed just for
// points outside it. The tests run from the frame inwards, and the first match wins.
int32_t nc_hit_test(Handle h, Point pt) {
  Window* w = win(h);
  if (!w || !w->rect.contains(pt)) return ht::Nowhere;
  // An icon is caption all over, so a press anywhere on it starts the drag in nc_mouse().
  if (w->show == ShowState::Minimized) return ht::Caption;
  if (w->client.contains(pt)) return ht::Client;
  FrameLayout f = frame_layout(*w);
  Point p{pt.x - w->rect.left, pt.y - w->rect.top};
  int W = w->rect.width(), H = w->rect.height();
  bool in_frame = p.x < f.frame || p.x >= W - f.frame || p.y < f.frame || p.y >= H - f.frame;
  if (in_frame) {
    // Only a thick frame that is not maximized can be sized; other frames give a neutral answer.
    if (!f.thick || w->show == ShowState::Maximized) return ht::Border;
    // Corners reach k pixels along each edge, well beyond the frame's own width. With k = 21, a
    // point on the left frame 10 pixels down is TopLeft, and one 50 pixels down in a tall window
    // is Left.
    int k = style::kCaptionBar + 3;
    bool left = p.x < k, right = p.x >= W - k, top = p.y < k, bottom = p.y >= H - k;
    if (p.x < f.frame) return top ? ht::TopLeft : bottom ? ht::BottomLeft : ht::Left;
    if (p.x >= W - f.frame) return top ? ht::TopRight : bottom ? ht::BottomRight : ht::Right;
    if (p.y < f.frame) return left ? ht::TopLeft : right ? ht::TopRight : ht::Top;
    return left ? ht::BottomLeft : right ? ht::BottomRight : ht::Bottom;
  }
  if (f.vscroll.contains(p)) return ht::VScroll;
  if (f.hscroll.contains(p)) return ht::HScroll;
  if (f.size_box.contains(p)) return f.thick ? ht::GrowBox : ht::Nowhere;
  // The boxes lie inside the caption's rows, so they must be tested before the caption.
  if (f.sys_box.contains(p)) return ht::SysMenu;
  if (f.min_box.contains(p)) return ht::MinButton;
  if (f.max_box.contains(p)) return ht::MaxButton;
  // The bottom is included here, unlike in contains(), so that the line under the bar belongs to
  // the caption; the menu test below does the same.
  if (f.caption && p.y >= f.bar.top && p.y <= f.bar.bottom) return ht::Caption;
  if (!f.menu.empty() && p.y >= f.menu.top && p.y <= f.menu.bottom) return ht::Menu;
  return ht::Border;
}

// The outer line of a child's sunken border in the 3-D look lies on its parent, one pixel
// around the child, so that the child keeps its client area: the child draws it when its
// frame is painted, and the parent again after each of its own paints (paint.cpp).
namespace {
// A child at screen 110, 60 to 150, 80 in a parent whose client area starts at 100, 50 gives 10,
// 10 to 50, 30, and the ring 9, 9 to 51, 31.
Rect ring_in_parent(const Window& child, const Window& parent) {
  Rect r = child.rect.offset(-parent.client.left, -parent.client.top);
  return r.inflate(1, 1);
}
}  // namespace

void draw_sunken_ring(Handle child) {
  Window* w = win(child);
  if (!w || !w->is_child() || !w->visible()) return;
  Window* p = win(w->parent);
  if (!p) return;
  Rect ring = ring_in_parent(*w, *p);
  Handle dc = get_dc(w->parent);
  if (!dc) return;
  style::draw_sunken_ring(dc, ring);
  release_dc(w->parent, dc);
}

void draw_child_rings(Handle parent, Handle dc) {
  if (!style::three_d()) return;
  Window* p = win(parent);
  if (!p) return;
  // Works on a copy of the list and looks up child and parent again on each round, so that windows
  // that disappear meanwhile are skipped and not read.
  std::vector<Handle> kids = p->children;
  for (Handle k : kids) {
    Window* c = win(k);
    // Passes only visible children whose sole frame bit is Border.
    if (!c || !c->visible() || (c->style & (ws::Border | ws::ThickFrame | ws::DlgFrame)) != ws::Border) continue;
    if (c->ex_style & ws_ex::DlgModalFrame) continue;
    if (!(p = win(parent))) return;
    style::draw_sunken_ring(dc, ring_in_parent(*c, *p));
  }
}

// Draws the whole frame from the outside in: border, scroll bars, caption, menu bar. It does not
// look at the update area.
void nc_paint(Handle h) {
  Window* w = win(h);
  if (!w || !w->visible() || w->show == ShowState::Minimized || h == state().desktop) return;
  FrameLayout f = frame_layout(*w);
  bool bars = !f.vscroll.empty() || !f.hscroll.empty();
  if (f.frame == 0 && !f.caption && f.menu.empty() && !bars) return;
  Handle dc = get_window_dc(h);
  Rect wr{0, 0, w->rect.width(), w->rect.height()};
  bool active = w->active_caption;
  if (f.sunken) style::draw_sunken_border(dc, wr);
  else style::draw_frame(dc, wr, f.thick, f.dialog, f.border, active);
  if (bars) {
    paint_window_scroll_bars(h, dc, f);
    if (!(w = win(h))) return;
  }
  if (f.caption) {
    Rect text_bar = f.bar;
    if (!f.sys_box.empty()) text_bar.left = f.sys_box.right + 1;
    // The minimize box lies left of the maximize box, so it limits the text when both are there.
    if (!f.min_box.empty()) text_bar.right = f.min_box.left - 1;
    else if (!f.max_box.empty()) text_bar.right = f.max_box.left - 1;
    style::draw_caption_bar(dc, text_bar, w->text, active, 0);
    constexpr gdi::ColorRef kLine = gdi::rgb(0, 0, 0);
    if (!f.sys_box.empty()) {
      style::draw_box(dc, f.sys_box, style::Box::SysMenu, false);
      style::vline(dc, f.sys_box.right, f.bar.top, f.bar.bottom, kLine);
    }
    if (!f.min_box.empty()) {
      style::vline(dc, f.min_box.left - 1, f.bar.top, f.bar.bottom, kLine);
      style::draw_box(dc, f.min_box, style::Box::Minimize, false);
    }
    if (!f.max_box.empty()) {
      style::vline(dc, f.max_box.left - 1, f.bar.top, f.bar.bottom, kLine);
      style::draw_box(dc, f.max_box, w->show == ShowState::Maximized ? style::Box::Restore : style::Box::Maximize, false);
    }
    style::hline(dc, f.bar.left, f.bar.right, f.bar.bottom, kLine);
  }
  if (!f.menu.empty()) {
    paint_menu_bar(h, dc, f.menu);
    style::hline(dc, f.menu.left, f.menu.right, f.menu.bottom, gdi::rgb(0, 0, 0));
  }
  release_dc(h, dc);
  // The ring lies on the parent, outside this window's context, so it is drawn through a context
  // of its own.
  if (f.sunken) draw_sunken_ring(h);
}

namespace {

// Holds a caption box pressed while the button is down; true when it is released over it.
bool track_box(Handle h, const Rect& box_in_window, style::Box kind) {
  // With the capture, the button's release reaches this loop even when the mouse has left the
  // window.
  set_capture(h);
  bool inside = true, done = false;
  // Looks the window up on each call, since messages dispatched by the loop may have destroyed it.
  auto draw = [&](bool pressed) {
    if (Window* w = win(h)) {
      Handle dc = get_window_dc(h);
      style::draw_box(dc, box_in_window, kind, pressed);
      release_dc(h, dc);
      (void)w;
    }
  };
  draw(true);
  Message m;
  // Ends on release or cancel, and also when the window is gone or something else takes the
  // capture.
  while (!done && win(h) && get_capture() == h) {
    if (!get_message(m)) {
      // The quit message has been taken from the queue here; posting it again with its exit code
      // lets the outer message loop see it.
      post_quit_message(m.wparam);
      break;
    }
    Window* w = win(h);
    if (!w) break;
    // Uses the window's current position, as it may have moved since the last message.
    Point p{m.pt.x - w->rect.left, m.pt.y - w->rect.top};
    switch (m.message) {
      case msg::MouseMove: {
        bool now = box_in_window.contains(p);
        // Redraws only when the mouse crosses the box's edge.
        if (now != inside) draw(inside = now);
        break;
      }
      case msg::LButtonUp:
        inside = box_in_window.contains(p);
        done = true;
        break;
      case msg::KeyDown:
        if (m.wparam == 0x1B) {
          inside = false;
          done = true;
        }
        break;
      default:
        dispatch_message(m);
        break;
    }
  }
  release_capture();
  if (win(h)) draw(false);
  // A loop left early may still have inside true, so done is needed for a real click.
  return inside && done;
}

}  // namespace

void nc_mouse(Handle h, uint16_t message, int hit, Point pt) {
  Window* w = win(h);
  if (!w) return;
  if (message == msg::NcLButtonDown) {
    FrameLayout f = frame_layout(*w);
    switch (hit) {
      case ht::Caption:
        if (w->show == ShowState::Minimized) {
          // An icon is dragged to a new place; released where it was, it opens its system menu.
          Rect before = w->rect;
          // The low four bits carry the hit code: 0xF010 + 2 gives 0xF012, a move begun with the
          // mouse.
          send_message(h, msg::SysCommand, static_cast<uint16_t>(sc::Move + static_cast<int>(ht::Caption)), pack_point(pt));
          // The move may have destroyed or restored the window, or ended the program; the menu
          // opens only if nothing changed.
          if (Window* ww = win(h); ww && ww->rect == before && ww->show == ShowState::Minimized && !quit_posted())
            track_system_menu(h, false);
        } else if (w->show != ShowState::Maximized) send_message(h, msg::SysCommand, static_cast<uint16_t>(sc::Move + static_cast<int>(ht::Caption)), pack_point(pt));
        break;
      case ht::Left: case ht::Right: case ht::Top: case ht::Bottom:
      case ht::TopLeft: case ht::TopRight: case ht::BottomLeft: case ht::BottomRight:
        // The low bits name the edge, counted from 1: Left (10) gives 0xF001, BottomRight (17)
        // gives 0xF008.
        send_message(h, msg::SysCommand, static_cast<uint16_t>(sc::Size + (hit - ht::Left + 1)), pack_point(pt));
        break;
      case ht::SysMenu: track_system_menu(h, false); break;
      case ht::VScroll: track_window_scroll_bar(h, sb::Vert, pt); break;
      case ht::HScroll: track_window_scroll_bar(h, sb::Horz, pt); break;
      case ht::MinButton:
        // Posted, not sent, so the command runs from the queue after this press has been handled.
        if (track_box(h, f.min_box, style::Box::Minimize)) post_message(h, msg::SysCommand, sc::Minimize, pack_point(pt));
        break;
      case ht::MaxButton: {
        // Read before tracking, which may destroy the window; picture and command then agree.
        bool maxed = w->show == ShowState::Maximized;
        if (track_box(h, f.max_box, maxed ? style::Box::Restore : style::Box::Maximize))
          post_message(h, msg::SysCommand, maxed ? sc::Restore : sc::Maximize, pack_point(pt));
        break;
      }
      case ht::Menu: {
        int item = menu_bar_item_at(h, pt);
        if (item >= 0) track_menu_bar(h, item, false);
        break;
      }
      default: break;
    }
  } else if (message == msg::NcLButtonDblClk) {
    // The order matters: a minimized window is tested before the caption, so that it can be
    // restored even without a maximize box.
    if (hit == ht::VScroll || hit == ht::HScroll)
      // A second quick press on a scroll bar is one more press.
      track_window_scroll_bar(h, hit == ht::VScroll ? sb::Vert : sb::Horz, pt);
    else if (w->show == ShowState::Minimized)
      post_message(h, msg::SysCommand, sc::Restore, pack_point(pt));
    else if (hit == ht::Caption && (w->style & ws::MaximizeBox))
      post_message(h, msg::SysCommand, w->show == ShowState::Normal ? sc::Maximize : sc::Restore, pack_point(pt));
    else if (hit == ht::SysMenu)
      post_message(h, msg::SysCommand, sc::Close, pack_point(pt));
  }
}

}  // namespace detail
}  // namespace zintar::platform::user

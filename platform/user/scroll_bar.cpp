// Scroll bars: the bars in the frame of windows with the scroll styles and the class
// "SCROLLBAR". Both are laid out, drawn (through the style painter) and tracked here: the
// arrows scroll by lines and repeat while held, the track pages, the thumb is dragged.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/controls.h"
#include "platform/user/nonclient.h"
#include "platform/user/style_painter.h"
#include "platform/user/user_state.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace detail {
namespace {

constexpr uint16_t kRepeatTimer = 0xFFF7;  // the system's timer of a held arrow or track
constexpr uint32_t kFirstRepeatMs = 400;
constexpr uint32_t kRepeatMs = 50;
constexpr int kMaxSpan = 32767;

enum Part { kNone = -1, kArrow1 = 0, kArrow2 = 1, kPage1 = 2, kPage2 = 3, kThumb = 5 };

struct Parts {
  Rect arrow1, arrow2, track, thumb;
  Rect page1, page2;  // the track before and after the thumb
  int thumb_size = 0, span = 0;  // span: the thumb's travel in pixels
};

// The pieces of a bar in the rectangle r; `pos` is where the thumb is drawn.
Parts layout(const Rect& r, bool vertical, const ScrollRange& s, int pos) {
  Parts p;
  int len = vertical ? r.height() : r.width();
  int thick = vertical ? r.width() : r.height();
  // Arrows are square; a bar too short for two of them shares its length between them.
  int arrow = std::min(thick, len / 2);
  if (vertical) {
    p.arrow1 = {r.left, r.top, r.right, r.top + arrow};
    p.arrow2 = {r.left, r.bottom - arrow, r.right, r.bottom};
    p.track = {r.left, p.arrow1.bottom - 1, r.right, p.arrow2.top + 1};
  } else {
    p.arrow1 = {r.left, r.top, r.left + arrow, r.bottom};
    p.arrow2 = {r.right - arrow, r.top, r.right, r.bottom};
    p.track = {p.arrow1.right - 1, r.top, p.arrow2.left + 1, r.bottom};
  }
  int track_len = vertical ? p.track.height() : p.track.width();
  p.thumb_size = thick;
  // No thumb in an empty range or when the track has no room for it.
  if (s.max <= s.min || track_len < p.thumb_size + 2 || s.arrows_disabled) {
    p.page1 = p.track;
    p.thumb = {};
    return p;
  }
  p.span = track_len - p.thumb_size;
  int at = static_cast<int>((static_cast<int64_t>(std::clamp(pos, s.min, s.max) - s.min) * p.span) / (s.max - s.min));
  if (vertical) {
    p.thumb = {r.left, p.track.top + at, r.right, p.track.top + at + p.thumb_size};
    p.page1 = {r.left, p.track.top, r.right, p.thumb.top};
    p.page2 = {r.left, p.thumb.bottom, r.right, p.track.bottom};
  } else {
    p.thumb = {p.track.left + at, r.top, p.track.left + at + p.thumb_size, r.bottom};
    p.page1 = {p.track.left, r.top, p.thumb.left, r.bottom};
    p.page2 = {p.thumb.right, r.top, p.track.right, r.bottom};
  }
  return p;
}

Part part_at(const Parts& p, Point pt) {
  if (p.arrow1.contains(pt)) return kArrow1;
  if (p.arrow2.contains(pt)) return kArrow2;
  if (p.thumb.contains(pt)) return kThumb;
  if (p.page1.contains(pt)) return kPage1;
  if (p.page2.contains(pt)) return kPage2;
  return kNone;
}

void draw(Handle dc, const Rect& r, bool vertical, const ScrollRange& s, int pos, Part pressed, bool disabled) {
  if (r.empty()) return;
  Parts p = layout(r, vertical, s, pos);
  bool dim = disabled || s.arrows_disabled;
  style::draw_scroll_track(dc, p.track);
  style::draw_scroll_arrow(dc, p.arrow1, vertical ? style::Arrow::Up : style::Arrow::Left, pressed == kArrow1, dim);
  style::draw_scroll_arrow(dc, p.arrow2, vertical ? style::Arrow::Down : style::Arrow::Right, pressed == kArrow2, dim);
  if (!p.thumb.empty() && !disabled) style::draw_scroll_thumb(dc, p.thumb);
}

// Where one bar lives: which window draws it and with which context, its rectangle in
// that context, whom it tells and how.
struct Place {
  Handle hwnd = 0;       // the window whose frame holds the bar, or the control
  int bar = sb::Vert;
  bool whole = false;    // drawn with the window context (frame bars)
  Rect rect;             // in the context's coordinates
  Point origin;          // screen position of the context's 0, 0
  bool vertical = true;
  Handle notify = 0;     // who gets the scroll messages
  Handle control = 0;    // the control's handle for the high word, 0 for frame bars
};

bool place_of(Handle h, int bar, Place& out) {
  Window* w = win(h);
  if (!w) return false;
  out = Place{};
  out.hwnd = h;
  out.bar = bar;
  if (bar == sb::Ctl) {
    out.rect = get_client_rect(h);
    out.origin = {w->client.left, w->client.top};
    out.vertical = (w->style & sbs::Vert) != 0;
    out.notify = w->parent;
    out.control = h;
    return true;
  }
  FrameLayout f = frame_layout(*w);
  out.whole = true;
  out.rect = bar == sb::Vert ? f.vscroll : f.hscroll;
  out.origin = {w->rect.left, w->rect.top};
  out.vertical = bar == sb::Vert;
  out.notify = h;
  return !out.rect.empty();
}

ScrollRange* range_of(Handle h, int bar) {
  Window* w = win(h);
  if (!w || bar < 0 || bar > 2) return nullptr;
  if (bar == sb::Ctl && !(w->cls && w->cls->name == "SCROLLBAR")) return nullptr;
  return &w->scroll[bar];
}

void redraw_place(const Place& pl, int pos, Part pressed) {
  Window* w = win(pl.hwnd);
  if (!w || !is_window_visible(pl.hwnd)) return;
  Handle dc = pl.whole ? get_window_dc(pl.hwnd) : get_dc(pl.hwnd);
  if (!dc) return;
  draw(dc, pl.rect, pl.vertical, w->scroll[pl.bar], pos, pressed, !is_window_enabled(pl.hwnd) && pl.bar == sb::Ctl);
  release_dc(pl.hwnd, dc);
}

void redraw_bar(Handle h, int bar) {
  Place pl;
  Window* w = win(h);
  if (!w || !place_of(h, bar, pl)) return;
  redraw_place(pl, w->scroll[bar].pos, kNone);
}

void tell(const Place& pl, uint16_t code, int pos) {
  uint16_t message = pl.vertical ? msg::VScroll : msg::HScroll;
  send_message(pl.notify, message, code, make_long(static_cast<uint16_t>(pos), pl.control));
}

uint16_t code_of(Part p) {
  switch (p) {
    case kArrow1: return sb::LineUp;
    case kArrow2: return sb::LineDown;
    case kPage1: return sb::PageUp;
    case kPage2: return sb::PageDown;
    default: return sb::EndScroll;
  }
}

int pos_from_point(const Place& pl, const Parts& p, const ScrollRange& s, Point pt, int grab) {
  if (p.span <= 0) return s.min;
  int along = (pl.vertical ? pt.y - p.track.top : pt.x - p.track.left) - grab;
  along = std::clamp(along, 0, p.span);
  return s.min + static_cast<int>((static_cast<int64_t>(along) * (s.max - s.min) + p.span / 2) / p.span);
}

// Follows the mouse from a press at pt (context coordinates) until the button comes up.
void track(Place pl, Point pt) {
  Window* w = win(pl.hwnd);
  if (!w) return;
  ScrollRange s = w->scroll[pl.bar];
  Parts p = layout(pl.rect, pl.vertical, s, s.pos);
  Part part = part_at(p, pt);
  if (part == kNone) return;
  Handle h = pl.hwnd;
  set_capture(h);
  int grab = part == kThumb ? (pl.vertical ? pt.y - p.thumb.top : pt.x - p.thumb.left) : 0;
  int track_pos = s.pos;
  bool inside = true;
  auto still_in = [&](Point q) {
    Window* again = win(h);
    if (!again) return false;
    Parts now = layout(pl.rect, pl.vertical, again->scroll[pl.bar], again->scroll[pl.bar].pos);
    // Paging goes on while the pointer is over the track on the side it started on.
    return part_at(now, q) == part;
  };
  if (part != kThumb) {
    redraw_place(pl, s.pos, part);
    tell(pl, code_of(part), 0);
    set_system_timer(h, kRepeatTimer, kFirstRepeatMs);
  }
  Message m;
  bool done = false;
  while (!done && win(h) && get_capture() == h) {
    if (!get_message(m)) {
      post_quit_message(m.wparam);
      break;
    }
    Point q{m.pt.x - pl.origin.x, m.pt.y - pl.origin.y};
    // The bar of a window that moved meanwhile is where the window now puts it.
    switch (m.message) {
      case msg::MouseMove:
        if (part == kThumb) {
          Window* again = win(h);
          if (!again) break;
          int np = pos_from_point(pl, p, again->scroll[pl.bar], q, grab);
          if (np != track_pos) {
            track_pos = np;
            redraw_place(pl, track_pos, kNone);
            tell(pl, sb::ThumbTrack, track_pos);
          }
        } else if (part == kArrow1 || part == kArrow2) {
          bool now = still_in(q);
          if (now != inside) {
            inside = now;
            if (Window* again = win(h)) redraw_place(pl, again->scroll[pl.bar].pos, inside ? part : kNone);
          }
        }
        break;
      case msg::Timer:
        if (m.hwnd == h && m.wparam == kRepeatTimer) {
          set_system_timer(h, kRepeatTimer, kRepeatMs);
          if (Point c = get_cursor_pos(); still_in({c.x - pl.origin.x, c.y - pl.origin.y})) tell(pl, code_of(part), 0);
        } else {
          dispatch_message(m);
        }
        break;
      case msg::LButtonUp: done = true; break;
      case msg::KeyDown:
        if (m.wparam == vk::Escape) done = true;
        break;
      default:
        if (m.message >= msg::MouseFirst && m.message <= msg::MouseLast) break;
        if (m.message >= msg::KeyFirst && m.message <= msg::KeyLast) break;
        dispatch_message(m);
        break;
    }
  }
  kill_timer(h, kRepeatTimer);
  if (get_capture() == h) release_capture();
  if (!win(h)) return;
  if (part == kThumb) tell(pl, sb::ThumbPosition, track_pos);
  tell(pl, sb::EndScroll, 0);
  if (win(h)) redraw_bar(h, pl.bar);
}

}  // namespace

void paint_window_scroll_bars(Handle h, Handle dc, const FrameLayout& f) {
  Window* w = win(h);
  if (!w) return;
  draw(dc, f.vscroll, true, w->scroll[sb::Vert], w->scroll[sb::Vert].pos, kNone, false);
  draw(dc, f.hscroll, false, w->scroll[sb::Horz], w->scroll[sb::Horz].pos, kNone, false);
  if (!f.size_box.empty()) style::fill(dc, f.size_box, get_sys_color(color::BtnFace));
}

void track_window_scroll_bar(Handle h, int bar, Point screen) {
  Place pl;
  if (!place_of(h, bar, pl)) return;
  track(pl, {screen.x - pl.origin.x, screen.y - pl.origin.y});
}

}  // namespace detail

using namespace detail;

namespace {

// A window bar that gets or loses its range comes or goes with the frame.
void set_bar_shown(Handle h, int bar, bool show) {
  Window* w = win(h);
  if (!w) return;
  uint32_t bit = bar == sb::Vert ? ws::VScroll : ws::HScroll;
  bool has = (w->style & bit) != 0;
  if (has == show) return;
  if (show) w->style |= bit;
  else w->style &= ~bit;
  set_window_pos(h, 0, 0, 0, 0, 0, swp::NoMove | swp::NoSize | swp::NoZOrder | swp::NoActivate | swp::FrameChanged);
  if (is_window(h)) {
    invalidate_rect(h, nullptr, true);
    redraw_frame(h);
  }
}

}  // namespace

int set_scroll_pos(Handle h, int bar, int pos, bool redraw) {
  ScrollRange* s = range_of(h, bar);
  if (!s) return 0;
  int old = s->pos;
  s->pos = s->max > s->min ? std::clamp(pos, s->min, s->max) : s->min;
  if (redraw && s->pos != old) redraw_bar(h, bar);
  return old;
}

int get_scroll_pos(Handle h, int bar) {
  ScrollRange* s = range_of(h, bar);
  return s ? s->pos : 0;
}

bool set_scroll_range(Handle h, int bar, int min, int max, bool redraw) {
  ScrollRange* s = range_of(h, bar);
  if (!s) return false;
  if (max < min) std::swap(min, max);
  if (max - min > kMaxSpan) max = min + kMaxSpan;
  s->min = min;
  s->max = max;
  s->pos = max > min ? std::clamp(s->pos, min, max) : min;
  if (bar != sb::Ctl) set_bar_shown(h, bar, max > min);
  if (redraw && is_window(h)) redraw_bar(h, bar);
  return true;
}

bool get_scroll_range(Handle h, int bar, int& min, int& max) {
  ScrollRange* s = range_of(h, bar);
  if (!s) return false;
  min = s->min;
  max = s->max;
  return true;
}

bool sync_scroll_bar(Handle h, int bar, int max, int pos) {
  bool changed = false;
  int lo = 0, hi = 0;
  bool had = get_scroll_range(h, bar, lo, hi) && (get_style(h) & (bar == sb::Vert ? ws::VScroll : ws::HScroll));
  if (!had || hi != max || lo != 0) {
    set_scroll_range(h, bar, 0, max, false);
    changed = true;
  }
  if (get_scroll_pos(h, bar) != pos) {
    set_scroll_pos(h, bar, pos, false);
    changed = true;
  }
  return changed;
}

bool show_scroll_bar(Handle h, int bar, bool show) {
  if (!win(h)) return false;
  if (bar == sb::Ctl) {
    if (!range_of(h, bar)) return false;
    show_window(h, show ? sw::ShowNA : sw::Hide);
    return true;
  }
  if (bar == sb::Horz || bar == sb::Both) set_bar_shown(h, sb::Horz, show);
  if (bar == sb::Vert || bar == sb::Both) set_bar_shown(h, sb::Vert, show);
  return true;
}

namespace {

// The class "SCROLLBAR": a bar filling its client area.
int32_t scroll_bar_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::Create: {
      Window* w = win(h);
      if (w) w->scroll[sb::Ctl] = ScrollRange{0, 0, 0, false};
      return 0;
    }
    case msg::EraseBkgnd: return 1;
    case msg::Paint: {
      PaintStruct ps;
      Handle dc = begin_paint(h, ps);
      if (Window* w = win(h))
        draw(dc, get_client_rect(h), (w->style & sbs::Vert) != 0, w->scroll[sb::Ctl], w->scroll[sb::Ctl].pos, kNone,
             !is_window_enabled(h));
      end_paint(h, ps);
      return 0;
    }
    case msg::LButtonDown:
    case msg::LButtonDblClk: {
      if ((get_style(h) & ws::TabStop) && get_focus() != h) set_focus(h);
      Place pl;
      if (place_of(h, sb::Ctl, pl)) track(pl, unpack_point(lp));
      return 0;
    }
    case msg::GetDlgCode: return kDlgcWantArrows;
    case msg::KeyDown: {
      Place pl;
      if (!place_of(h, sb::Ctl, pl)) return 0;
      Window* w = win(h);
      int code = -1;
      switch (wp) {
        case vk::Up: case vk::Left: code = sb::LineUp; break;
        case vk::Down: case vk::Right: code = sb::LineDown; break;
        case vk::Prior: code = sb::PageUp; break;
        case vk::Next: code = sb::PageDown; break;
        case vk::Home: code = sb::Top; break;
        case vk::End: code = sb::Bottom; break;
        default: break;
      }
      if (code < 0 || !w) return 0;
      int pos = code == sb::Top ? w->scroll[sb::Ctl].min : code == sb::Bottom ? w->scroll[sb::Ctl].max : 0;
      tell(pl, static_cast<uint16_t>(code), pos);
      tell(pl, sb::EndScroll, 0);
      return 0;
    }
    case msg::Enable:
      invalidate_rect(h, nullptr, false);
      return 0;
    case sbm::SetPos: return set_scroll_pos(h, sb::Ctl, static_cast<int16_t>(wp), lp != 0);
    case sbm::GetPos: return get_scroll_pos(h, sb::Ctl);
    case sbm::SetRange:
      // The long parameter holds the minimum in its low word and the maximum in its high word.
      set_scroll_range(h, sb::Ctl, static_cast<int16_t>(lo_word(lp)), static_cast<int16_t>(hi_word(lp)), wp != 0);
      return 0;
    case sbm::GetRange: {
      // Both values in the answer (low word minimum, high word maximum): no pointers.
      Window* w = win(h);
      return w ? make_long(static_cast<uint16_t>(w->scroll[sb::Ctl].min), static_cast<uint16_t>(w->scroll[sb::Ctl].max)) : 0;
    }
    case sbm::EnableArrows:
      if (Window* w = win(h)) {
        w->scroll[sb::Ctl].arrows_disabled = wp != 0;
        invalidate_rect(h, nullptr, false);
      }
      return 1;
    default: return def_window_proc(h, m, wp, lp);
  }
}

}  // namespace

void register_scroll_bar_class() {
  register_class({"SCROLLBAR", cs::HRedraw | cs::VRedraw | cs::DblClks, &scroll_bar_proc, 0, 0, 0, 0});
}

}  // namespace zintar::platform::user

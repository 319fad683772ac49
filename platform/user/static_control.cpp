// The class "STATIC": texts (left, centred, right, word-wrapped, "&" prefixes), simple
// texts, icons and the rectangle and frame kinds. Statics take no focus.
#include "platform/user/control_support.h"
#include "platform/user/icon_draw.h"
#include "platform/user/style_painter.h"

namespace zintar::platform::user {
namespace {

using namespace detail;

// Both handles come in through messages and are only kept here: replacing one does not delete the
// old one, so whoever made it still has to.
struct StaticData : WindowData {
  Handle font = 0;
  Handle icon = 0;
};

// The low four bits hold one number, not flags, so kinds are compared by value and can be tested
// as a range.
uint32_t kind(Handle h) { return get_style(h) & 0x0F; }

// The rectangle and frame kinds leave before control_colors is called, since they need neither
// brush nor font. At the end the former font is selected again, but the text colour and background
// mode stay changed in dc.
void paint(Handle h, Handle dc) {
  StaticData* d = control_state<StaticData>(h);
  if (!d) return;
  Rect r = get_client_rect(h);
  uint32_t k = kind(h);
  if (k >= ss::BlackRect && k <= ss::WhiteFrame) {
    style::draw_static_rect(dc, r, static_cast<int>(k));
    return;
  }
  Handle brush = control_colors(h, dc, kCtlColorStatic);
  if (k == ss::Icon) {
    // The icon given to the static, at its top left; without one it stays empty.
    gdi::fill_rect(dc, r, brush);
    if (const IconTemplate* picture = icon_picture(d->icon)) draw_icon(dc, 0, 0, *picture);
    return;
  }
  // For every kind but the simple one this fill stands in for the erasing, which static_proc
  // answers with 1 without doing it.
  if (k != ss::Simple) gdi::fill_rect(dc, r, brush);
  Handle old = gdi::select_object(dc, font_or_system(d->font));
  gdi::set_bk_mode(dc, gdi::kTransparent);
  // Must follow control_colors, so that the grey replaces any text colour set there.
  if (!is_window_enabled(h)) gdi::set_text_color(dc, get_sys_color(color::GrayText));
  unsigned flags = dt::ExpandTabs;
  if (get_style(h) & ss::NoPrefix) flags |= dt::NoPrefix;
  switch (k) {
    case ss::Center: flags |= dt::Center | dt::WordBreak; break;
    case ss::Right: flags |= dt::Right | dt::WordBreak; break;
    case ss::Simple:
    case ss::LeftNoWordWrap: flags |= dt::SingleLine; break;
    default: flags |= dt::WordBreak; break;
  }
  std::string text = get_window_text(h);
  draw_text(dc, text, r, flags);
  gdi::select_object(dc, old);
}

int32_t static_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::Create: control_state<StaticData>(h); return 0;
    case msg::EraseBkgnd: return 1;
    case msg::Paint: {
      PaintStruct ps;
      Handle dc = begin_paint(h, ps);
      paint(h, dc);
      end_paint(h, ps);
      return 0;
    }
    case msg::GetDlgCode: return kDlgcStatic;
    case msg::Enable: redraw_control(h); return 0;
    // The default procedure runs first so that the repaint, which reads the text through
    // get_window_text, finds the new one.
    case msg::SetText: {
      int32_t r = def_window_proc(h, m, wp, lp);
      redraw_control(h);
      return r;
    }
    case msg::SetFont:
      if (StaticData* d = control_state<StaticData>(h)) d->font = wp;
      // The sender decides through lp whether the new font shows at once or at the next paint.
      if (lp) redraw_control(h);
      return 0;
    case msg::GetFont: {
      StaticData* d = control_state<StaticData>(h);
      return d ? d->font : 0;
    }
    case stm::SetIcon: {
      StaticData* d = control_state<StaticData>(h);
      if (!d) return 0;
      // The former handle is the answer, so the sender can put it back or dispose of it.
      Handle old = d->icon;
      d->icon = wp;
      redraw_control(h);
      return old;
    }
    case stm::GetIcon: {
      StaticData* d = control_state<StaticData>(h);
      return d ? d->icon : 0;
    }
    default: return def_window_proc(h, m, wp, lp);
  }
}

}  // namespace

void register_static_class() { register_class({"STATIC", 0, &static_proc, 0, 0, 0, 0}); }

}  // namespace zintar::platform::user

// The default behaviour of a window: what every window procedure passes on for the messages
// it does not handle itself.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/menu.h"
#include "platform/user/nonclient.h"
#include "platform/user/user_state.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {

using namespace detail;

// The window is looked up once here. A case that sends messages can lose it to a handler, so w
// must be fetched again before any use after a send.
int32_t def_window_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  Window* w = win(h);
  if (!w) return 0;
  switch (m) {
    case msg::NcCreate: {
      auto* cst = reinterpret_cast<const CreateStruct*>(lp);
      if (cst && cst->name) w->text = cst->name;
      return 1;
    }
    case msg::NcCalcSize: {
      auto* r = reinterpret_cast<Rect*>(lp);
      if (!r) return 0;
      Rect win_rect = *r;
      // frame_layout() measures the window's own rectangle, so the proposed one is put in its
      // place for the call and the old one restored. The client part comes back relative to the
      // window's corner: a client starting at (4,23) in a window proposed at (100,50) starts at
      // (104,73). A minimized window gets an empty client area at its corner.
      Rect saved = w->rect;
      w->rect = win_rect;
      FrameLayout f = frame_layout(*w);
      w->rect = saved;
      if (w->show == ShowState::Minimized) *r = {win_rect.left, win_rect.top, win_rect.left, win_rect.top};
      else *r = f.client.offset(win_rect.left, win_rect.top);
      return 0;
    }
    case msg::NcHitTest: return nc_hit_test(h, unpack_point(lp));
    case msg::NcPaint: nc_paint(h); return 0;
    case msg::NcActivate:
      // Stored before painting, because nc_paint() receives only the handle and has to find the
      // caption state in the window.
      w->active_caption = wp != 0;
      nc_paint(h);
      return 1;
    case msg::Activate:
      // Focus already inside this window stays where it is, so activating the window does not take
      // it from a child control. A non-zero high word marks a minimized window, which gets no
      // focus.
      if (wp != kWaInactive && !hi_word(lp) && get_top_level(get_focus()) != h) set_focus(h);
      return 0;
    case msg::MouseActivate: return 1;
    case msg::NcLButtonDown:
    case msg::NcLButtonDblClk:
      nc_mouse(h, m, static_cast<int16_t>(wp), unpack_point(lp));
      return 0;
    case msg::Paint: {
      // Nothing is drawn, but the pair must still run: it validates the update region, and without
      // it the paint message would keep coming.
      PaintStruct ps;
      begin_paint(h, ps);
      end_paint(h, ps);
      return 0;
    }
    case msg::EraseBkgnd: {
      Handle brush = resolve_background(w->cls ? w->cls->background : 0);
      if (!brush) return 0;
      gdi::fill_rect(static_cast<Handle>(wp), get_client_rect(h), brush);
      return 1;
    }
    case msg::IconEraseBkgnd: return 1;
    case msg::SetText: {
      const char* t = reinterpret_cast<const char*>(lp);
      w->text = t ? t : "";
      // The caption style is more than one bit, so the whole mask is compared; a border alone does
      // not count as a title bar.
      if (!w->is_child() && (w->style & ws::Caption) == ws::Caption) redraw_frame(h);
      else if (w->show == ShowState::Minimized) gdi::Surface::note_screen_change();
      return 1;
    }
    case msg::GetText: {
      char* buf = reinterpret_cast<char*>(lp);
      if (!buf || wp == 0) return 0;
      // The size in wp includes the closing zero and the answer does not: "Hello" into 5 bytes
      // stores "Hell" and answers 4. The test for 0 above keeps the subtraction from wrapping
      // round.
      size_t n = std::min<size_t>(w->text.size(), static_cast<size_t>(wp) - 1);
      std::memcpy(buf, w->text.data(), n);
      buf[n] = 0;
      return static_cast<int32_t>(n);
    }
    case msg::GetTextLength: return static_cast<int32_t>(w->text.size());
    case msg::Close: destroy_window(h); return 0;
    case msg::SysCommand: return system_command(h, wp, unpack_point(lp));
    case msg::SysKeyDown:
      // Alt+F4 closes the window; Alt+Space opens its system menu; Alt or F10 pressed and
      // released alone enters the menu bar.
      state().alt_alone = wp == vk::Menu || wp == vk::F10;
      // Bit 29 says that Alt is held. The command is posted, so the window closes after this key
      // message has returned and not in the middle of it.
      if (wp == vk::F4 && (lp & (1 << 29))) {
        post_message(get_top_level(h), msg::SysCommand, sc::Close, 0);
        return 0;
      }
      return 0;
    case msg::SysKeyUp:
      // Each system key press sets alt_alone anew, so after Alt and then F4 it is false and
      // letting go of Alt does not enter the menu.
      if ((wp == vk::Menu || wp == vk::F10) && state().alt_alone && !w->is_child() && get_menu(h))
        send_message(h, msg::SysCommand, sc::KeyMenu, 0);
      return 0;
    case msg::SysChar:
      if (wp == ' ') send_message(get_top_level(h), msg::SysCommand, sc::KeyMenu, ' ');
      else if (lp & (1 << 29)) send_message(get_top_level(h), msg::SysCommand, sc::KeyMenu, static_cast<int32_t>(wp));
      return 0;
    case msg::GetMinMaxInfo: {
      auto* mmi = reinterpret_cast<MinMaxInfo*>(lp);
      if (!mmi) return 0;
      Size scr = screen_size();
      int b = get_system_metrics(sm::CxFrame);
      // A maximized window is larger than the screen by one frame on each side: with a 640 x 480
      // screen and a frame of 4 it is 648 x 488 at (-4,-4), which puts its borders just off the
      // screen.
      mmi->max_size = {scr.cx + 2 * b, scr.cy + 2 * b};
      mmi->max_position = {-b, -b};
      mmi->min_track_size = {get_system_metrics(sm::CxMinTrack), get_system_metrics(sm::CyMinTrack)};
      mmi->max_track_size = {scr.cx + 2 * b, scr.cy + 2 * b};
      return 0;
    }
    case msg::WindowPosChanging: {
      auto* pos = reinterpret_cast<WindowPos*>(lp);
      if (pos && !(pos->flags & swp::NoSize) && (w->style & (ws::ThickFrame | ws::Caption))) {
        MinMaxInfo mmi{};
        send_message(h, msg::GetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&mmi));
      }
      return 0;
    }
    case msg::WindowPosChanged: {
      auto* pos = reinterpret_cast<const WindowPos*>(lp);
      if (!pos) return 0;
      if (!(pos->flags & swp::NoMove)) {
        Point cp = screen_to_client(w->parent, {w->client.left, w->client.top});
        send_message(h, msg::Move, 0, pack_point(cp));
      }
      // The handler of the move message may have destroyed the window, so it is looked up again
      // before its state is read for the size message.
      if ((w = win(h)) && !(pos->flags & swp::NoSize)) {
        uint16_t kind = w->show == ShowState::Minimized ? kSizeMinimized
                        : w->show == ShowState::Maximized ? kSizeMaximized : kSizeRestored;
        Rect cr = get_client_rect(h);
        send_message(h, msg::Size, kind, make_long(static_cast<uint16_t>(cr.width()), static_cast<uint16_t>(cr.height())));
      }
      return 0;
    }
    case msg::CtlColor: {
      Handle dc = static_cast<Handle>(wp);
      // Every kind, buttons too, draws on the window colour: check boxes, radio buttons
      // and group boxes stand on their parent's background; push buttons paint their face.
      gdi::set_text_color(dc, get_sys_color(color::WindowText));
      gdi::set_bk_color(dc, get_sys_color(color::Window));
      return get_sys_color_brush(color::Window);
    }
    // These share the answer 0 of the default; the move and size messages sent above end here when
    // the window's procedure passes them on.
    case msg::SetCursor:
    case msg::ShowWindow:
    case msg::Enable:
    case msg::SetFocus:
    case msg::KillFocus:
    case msg::Move:
    case msg::Size:
    case msg::Destroy:
    case msg::NcDestroy:
    case msg::Create:
    case msg::ParentNotify:
    case msg::Command:
    default:
      return 0;
  }
}

}  // namespace zintar::platform::user

// What the control classes share: their state object, notifications to the parent, the
// colour query, fonts and measuring. Internal to platform/user.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/user/controls.h"
#include "platform/user/user.h"
#include "platform/user/window.h"

namespace zintar::platform::user::detail {

// The state a control keeps in its window, made on first use.
template <class T>
T* control_state(Handle h) {
  WindowData* d = window_data(h);
  if (auto* t = dynamic_cast<T*>(d)) return t;
  if (!is_window(h) || d) return nullptr;
  set_window_data(h, std::make_unique<T>());
  return static_cast<T*>(window_data(h));
}

// A command message to the parent: short = identifier, long = control in the low word and
// the notification code in the high word.
inline void notify_parent(Handle h, uint16_t code) {
  Handle parent = get_parent(h);
  if (parent) send_message(parent, msg::Command, static_cast<uint16_t>(get_dlg_ctrl_id(h)), make_long(h, code));
}

inline Handle font_or_system(Handle font) {
  return font && gdi::object_type(font) == ObjectType::Font ? font : gdi::get_stock_object(gdi::kSystemFont);
}

// Asks the parent for the colours of a control kind; the answer is the background brush,
// the text colours are left in the context.
inline Handle control_colors(Handle h, Handle dc, uint16_t kind) {
  Handle parent = get_parent(h);
  Handle brush = parent ? static_cast<Handle>(send_message(parent, msg::CtlColor, dc, make_long(h, kind))) : 0;
  if (!brush || gdi::object_type(brush) != ObjectType::Brush) {
    gdi::set_text_color(dc, get_sys_color(color::WindowText));
    gdi::set_bk_color(dc, get_sys_color(color::Window));
    brush = get_sys_color_brush(color::Window);
  }
  return brush;
}

// Measures with the control's font on a context of the screen.
class Measure {
 public:
  explicit Measure(Handle font) : dc_(gdi::create_compatible_dc(0)) {
    old_ = gdi::select_object(dc_, font_or_system(font));
  }
  ~Measure() {
    if (old_) gdi::select_object(dc_, old_);
    gdi::delete_dc(dc_);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
  int width(std::string_view text) const { return text.empty() ? 0 : gdi::get_text_extent(dc_, text).cx; }
  int height() const {
    font::Metrics m;
    return gdi::get_text_metrics(dc_, m) && m.height > 0 ? m.height : 16;
  }
  int average_width() const {
    font::Metrics m;
    return gdi::get_text_metrics(dc_, m) && m.ave_char_width > 0 ? m.ave_char_width : 8;
  }
  Handle dc() const { return dc_; }

 private:
  Handle dc_;
  Handle old_ = 0;
};

inline void redraw_control(Handle h) {
  invalidate_rect(h, nullptr, true);
}

// The frame (the scroll bars) is drawn again with the next paint, not now: a list that
// grows by thousands of items draws its bars once.
inline void redraw_frame_later(Handle h) {
  if (Window* w = win(h)) {
    w->nc_dirty = true;
    invalidate_rect(h, nullptr, false);
  }
}

// Text drawn with tab stops (pixels from x; every 8 average characters without any).
void tabbed_text_out(Handle dc, int x, int y, std::string_view text, const std::vector<int>& stops, int default_stop);

}  // namespace zintar::platform::user::detail

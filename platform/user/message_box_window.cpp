/*
 * Shows a modal message box and returns the id of the button that ended it.
 * WindowMessageBoxes::show measures text, labels and caption, derives the layout from them,
 * creates the window with its buttons and blocks in run_modal. While it blocks, box_proc and the
 * answer sink find the box through the shared user state and finish it with end_modal. BoxScope
 * sets that state before the window exists and restores it afterwards, so boxes can nest.
 */
#include "platform/user/message_box_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/host/cp1252.h"
#include "platform/host/recorder.h"
#include "platform/host/session.h"
#include "platform/host/transcript.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/style_painter.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {

// Lives in the stack frame of show; the user state only points at it, so the pointer must be put
// back before show returns.
struct detail::MessageBoxData {
  std::string text;
  int icon = 0;
  Rect text_rect;
  uint32_t style = 0;
};

namespace {

using detail::MessageBoxData;
using detail::state;

constexpr int kMargin = 12;
constexpr int kMinButtonW = 72;
constexpr int kButtonH = 24;
constexpr int kButtonGap = 10;

const char* label_of(int id) {
  switch (id) {
    case kIdOk: return "OK";
    case kIdCancel: return "Abbrechen";
    case kIdAbort: return "&Abbrechen";
    case kIdRetry: return "&Wiederholen";
    case kIdIgnore: return "&Ignorieren";
    case kIdYes: return "&Ja";
    case kIdNo: return "&Nein";
    default: return "?";
  }
}

// The message box a box procedure serves (null while none is shown).
MessageBoxData* current_box() { return state().box; }

// What showing a box changes, given back when the box ends or a halt unwinds through it:
// the outer box and its window, the answer sink, and the owner's enabled state; a box
// window still there is destroyed, since its data dies with the frame.
class BoxScope {
 public:
  // Runs before the box window exists, so state().box_window still names the outer box until show
  // stores the new handle.
  BoxScope(MessageBoxData* data, Handle owner)
      : outer_(state().box),
        outer_window_(state().box_window),
        outer_sink_(answer_sink()),
        owner_(owner),
        owner_was_enabled_(owner && is_window_enabled(owner)) {
    state().box = data;
  }
  BoxScope(const BoxScope&) = delete;
  BoxScope& operator=(const BoxScope&) = delete;
  // The shared state goes back first, so messages sent by destroy_window no longer find this box's
  // data. If creation failed, box_window still equals the outer window, and the comparison keeps
  // that one from being destroyed. An owner that was already disabled before the box stays
  // disabled.
  ~BoxScope() {
    Handle box = state().box_window;
    set_answer_sink(outer_sink_);
    state().box = outer_;
    state().box_window = outer_window_;
    if (box && box != outer_window_ && is_window(box)) destroy_window(box);
    if (owner_was_enabled_ && is_window(owner_) && !is_window_enabled(owner_)) enable_window(owner_, true);
  }

 private:
  MessageBoxData* outer_;
  Handle outer_window_;
  AnswerSink outer_sink_;
  Handle owner_;
  bool owner_was_enabled_;
};

int32_t box_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  MessageBoxData* box = current_box();
  switch (m) {
    case msg::EraseBkgnd:
      style::fill_dialog(static_cast<Handle>(wp), get_client_rect(h));
      return 1;
    case msg::Paint: {
      PaintStruct ps;
      Handle dc = begin_paint(h, ps);
      if (box) {
        if (box->icon) style::draw_message_icon(dc, kMargin, kMargin, box->icon);
        gdi::set_bk_mode(dc, gdi::kTransparent);
        gdi::set_text_color(dc, get_sys_color(color::WindowText));
        gdi::select_object(dc, gdi::get_stock_object(gdi::kSystemFont));
        // A copy, because draw_text may write to its rectangle, as the measuring in show relies
        // on; the stored layout must survive repeated paints.
        Rect r = box->text_rect;
        draw_text(dc, box->text, r, dt::WordBreak | dt::NoPrefix);
      }
      end_paint(h, ps);
      return 0;
    }
    case msg::Command:
      // Only buttons the style has can end the box. With style 0, kIdCancel fails this test and
      // the next branch answers kIdOk; with a Cancel button it ends here as kIdCancel.
      if (wp >= kIdOk && wp <= kIdNo && message_box_has_button(box ? box->style : 0, wp)) end_modal(h, wp);
      else if (wp == kIdCancel && box && message_box_has_button(box->style, kIdOk) &&
               !message_box_has_button(box->style, kIdCancel) && (box->style & 0x0F) == 0)
        end_modal(h, kIdOk);  // Escape closes a box that has only OK
      return 0;
    case msg::SysCommand:
      // The low four bits of a system command are reserved for the system, so 0xF063 also counts
      // as close (0xF060). A box with neither Cancel nor the plain OK style, such as Yes/No,
      // swallows the close and stays open.
      if ((wp & 0xFFF0) == 0xF060) {
        if (box && message_box_has_button(box->style, kIdCancel)) end_modal(h, kIdCancel);
        else if (box && (box->style & 0x0F) == 0) end_modal(h, kIdOk);
        return 0;
      }
      return def_dialog_proc(h, m, wp, lp);
    default: return def_dialog_proc(h, m, wp, lp);
  }
}

// Button 0 stands for the default button. Returns false and leaves the box open when none is shown
// or the style lacks the button.
bool answer(int button) {
  MessageBoxData* box = current_box();
  Handle box_window = state().box_window;
  if (!is_window(box_window) || !box) return false;
  if (button == 0) button = message_box_default_button(box->style);
  if (!message_box_has_button(box->style, button)) return false;
  end_modal(box_window, button);
  return true;
}

// The one-line form of a box on standard error, for a headless run without a transcript.
std::string one_line(const std::string& cp1252) {
  std::string s = cp1252_to_utf8(cp1252);
  // Working on bytes after the conversion is fine: UTF-8 never uses CR or LF inside a longer
  // sequence. A CR LF pair becomes two spaces.
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

int icon_of(uint32_t style) {
  switch (style & 0xF0) {
    case kMbIconHand: return 1;
    case kMbIconQuestion: return 2;
    case kMbIconExclamation: return 3;
    case kMbIconAsterisk: return 4;
    default: return 0;
  }
}

}  // namespace

WindowMessageBoxes& window_message_boxes() {
  static WindowMessageBoxes s;
  return s;
}

int WindowMessageBoxes::show(const MessageBoxRequest& r) {
  bool& registered = state().box_class_registered;
  // The flag can outlast the class, so the class table decides; after registering, it is asked
  // again.
  if (!class_registered("ZintarMessageBox")) registered = false;
  if (!registered) {
    registered = register_class({"ZintarMessageBox", cs::SaveBits, &box_proc, kDialogExtra, 0, 0, 0});
    registered = class_registered("ZintarMessageBox");
  }
  MessageBoxData data;
  data.text = r.text;
  data.icon = icon_of(r.style);
  data.style = r.style;
  int count = 0;
  const int* ids = message_box_buttons(r.style, count);

  // Size the text: wrapped at most half the screen wide.
  Size scr = screen_size();
  Handle dc = get_dc(0);
  gdi::select_object(dc, gdi::get_stock_object(gdi::kSystemFont));
  Rect tr{0, 0, std::max(200, scr.cx / 2), 0};
  // CalcRect only measures and shrinks tr to the wrapped text. The other flags must match those in
  // box_proc, or the painted lines would break differently from the measured ones.
  draw_text(dc, r.text, tr, dt::WordBreak | dt::NoPrefix | dt::CalcRect);
  release_dc(0, dc);
  // With an icon the text starts at 12 + 32 + 12 = 56, without one at 12.
  int text_left = kMargin + (data.icon ? 32 + kMargin : 0);
  int body_h = std::max(tr.height(), data.icon ? 32 : 0);
  // Buttons as wide as the widest label needs.
  int button_w = kMinButtonW;
  {
    Handle bdc = get_dc(0);
    gdi::select_object(bdc, gdi::get_stock_object(gdi::kSystemFont));
    for (int i = 0; i < count; ++i) {
      std::string label;
      for (const char* c = label_of(ids[i]); *c; ++c)
        if (*c != '&') label.push_back(*c);
      // Measured without the '&', which marks the access key and is not drawn. A 60 pixel label
      // gives 80; a 40 pixel one stays at the minimum of 72.
      button_w = std::max(button_w, gdi::get_text_extent(bdc, label).cx + 20);
    }
    release_dc(0, bdc);
  }
  int buttons_w = count * button_w + (count - 1) * kButtonGap;
  // The caption must fit too.
  Handle cdc = get_dc(0);
  gdi::select_object(cdc, gdi::get_stock_object(gdi::kSystemFont));
  int caption_w = gdi::get_text_extent(cdc, r.caption).cx + 2 * style::kBox + 16;
  release_dc(0, cdc);

  int client_w = std::max({text_left + tr.width() + kMargin, buttons_w + 2 * kMargin, caption_w});
  int client_h = kMargin + body_h + kMargin + kButtonH + kMargin;
  // Centres short text beside the icon: with a body of 32 and text 16 high, it runs from 20 to 36.
  data.text_rect = {text_left, kMargin + (body_h - tr.height()) / 2, text_left + tr.width(), kMargin + (body_h - tr.height()) / 2 + tr.height()};
  int frame = get_system_metrics(sm::CxDlgFrame);
  int W = client_w + 2 * frame, H = client_h + 2 * frame + get_system_metrics(sm::CyCaption);

  // A stale owner handle counts as no owner.
  Handle owner = is_window(r.owner) ? r.owner : 0;
  CreateParams p;
  p.class_name = "ZintarMessageBox";
  p.text = r.caption;
  p.style = ws::Popup | ws::Caption | ws::SysMenu;
  p.ex_style = ws_ex::DlgModalFrame;
  p.x = (scr.cx - W) / 2;
  p.y = (scr.cy - H) / 2;
  p.width = W;
  p.height = H;
  p.parent = owner;
  // Must come before create_window, whose messages already reach box_proc, and after data, so that
  // it is destroyed first.
  BoxScope scope(&data, owner);
  Handle box = create_window(p);
  // Also the result when the window can't be created.
  int fallback = message_box_has_button(r.style, kIdCancel) ? kIdCancel : message_box_default_button(r.style);
  int result = fallback;
  if (box) {
    state().box_window = box;
    // Centres the row: two buttons of 72 take 154, so in a client width of 260 they start at 53
    // and 135.
    int x = (client_w - buttons_w) / 2, y = client_h - kMargin - kButtonH;
    int def = message_box_default_button(r.style);
    Handle focus = 0;
    for (int i = 0; i < count; ++i) {
      CreateParams b;
      b.class_name = "BUTTON";
      b.text = label_of(ids[i]);
      b.style = ws::Child | ws::Visible | ws::TabStop | (ids[i] == def ? bs::DefPushButton : bs::PushButton) | (i == 0 ? uint32_t{ws::Group} : 0u);
      b.x = x + i * (button_w + kButtonGap);
      b.y = y;
      b.width = button_w;
      b.height = kButtonH;
      b.parent = box;
      b.id = static_cast<uint16_t>(ids[i]);
      Handle bh = create_window(b);
      if (ids[i] == def) focus = bh;
    }
    send_message(box, dm::SetDefId, static_cast<uint16_t>(def));
    set_answer_sink(&answer);
    show_window(box, sw::ShowNormal);
    if (focus) set_focus(focus);
    // Taken before the modal loop, so that input arriving during the box lies after the mark.
    size_t recorded = recorder().mark();
    result = run_modal(box, owner, fallback);
    // The clicks and keys that answered the box replay as its answer.
    recorder().host_answer(recorded, result);
  }

  Session& s = session();
  // An active transcript takes precedence over the standard error line; with neither a transcript
  // nor a headless session, nothing is reported.
  if (s.transcript.active())
    s.transcript.emit(JsonLine("msgbox").str("caption", r.caption).str("text", r.text).num("style", r.style).num("answer", result));
  else if (s.headless())
    std::fprintf(stderr, "zintar: [%s] %s -> %d\n", one_line(r.caption).c_str(), one_line(r.text).c_str(), result);
  return result;
}

}  // namespace zintar::platform::user

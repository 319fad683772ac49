// The look of the window system, in one place: frames, caption bars with their boxes, menu
// bars and pop-up menus, push buttons, check boxes, radio buttons, group boxes, scroll bars,
// edit and list borders, dialog backgrounds, message-box icons and minimised windows. The
// window manager and the controls call it with a context and a rectangle; nothing else knows
// what the look is. Two variants: the plain look and the 3-D look.
#pragma once

#include <string_view>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "platform/base/handles.h"
#include "platform/user/resource_templates.h"

namespace zintar::platform::user::style {

void set_three_d(bool on);
bool three_d();

// Measurements the window manager lays the frame out with.
constexpr int kCaptionBar = 19;  // caption bar without the line below it
constexpr int kMenuBar = 18;     // one row of the menu bar without the line below it
constexpr int kBox = 19;         // system-menu, minimise and maximise boxes are square

// Small drawing helpers in system terms.
void fill(Handle dc, const Rect& r, gdi::ColorRef c);
void hline(Handle dc, int x0, int x1, int y, gdi::ColorRef c);  // x0..x1-1
void vline(Handle dc, int x, int y0, int y1, gdi::ColorRef c);  // y0..y1-1
void frame(Handle dc, const Rect& r, gdi::ColorRef c);           // one-pixel outline
// A raised (or sunken) bevel of `depth` pixels inside r.
void bevel(Handle dc, const Rect& r, bool sunken, int depth);

// The window frame between the window rectangle and the caption or client: `thick` for a
// sizing border, `dialog` for a dialog frame, otherwise a thin border when `border`.
void draw_frame(Handle dc, const Rect& window, bool thick, bool dialog, bool border, bool active);

enum class Box { SysMenu, Minimize, Maximize, Restore };
void draw_box(Handle dc, const Rect& r, Box kind, bool pressed);
// The caption bar: background, centred text and the boxes (already laid out by the caller).
void draw_caption_bar(Handle dc, const Rect& bar, std::string_view text, bool active, Handle font);

enum MenuItemState : unsigned { kItemGrayed = 1, kItemHighlighted = 2, kItemChecked = 4, kItemPopup = 8 };
void draw_menu_bar_background(Handle dc, const Rect& bar);
void draw_menu_bar_item(Handle dc, const Rect& r, std::string_view text, unsigned state);
void draw_popup_frame(Handle dc, const Rect& r);
void draw_popup_item(Handle dc, const Rect& r, std::string_view text, unsigned state);
void draw_popup_separator(Handle dc, const Rect& r);
int popup_item_height(Handle dc);

enum ButtonState : unsigned {
  kPressed = 1,
  kFocused = 2,
  kDefault = 4,
  kDisabled = 8,
  kChecked = 16,
  kIndeterminate = 32,
  kTextLeft = 64,
};
void draw_push_button(Handle dc, const Rect& r, std::string_view text, unsigned state);
void draw_check_box(Handle dc, const Rect& r, std::string_view text, unsigned state, gdi::ColorRef back);
void draw_radio_button(Handle dc, const Rect& r, std::string_view text, unsigned state, gdi::ColorRef back);
void draw_group_box(Handle dc, const Rect& r, std::string_view text, unsigned state, gdi::ColorRef back);
// The border of edit fields and list boxes; returns the rectangle inside it.
Rect draw_field_border(Handle dc, const Rect& r);
// The 3-D look's sunken border of a bordered child, in two halves: the inner line on the
// child's own one-pixel frame (black above and left, the face colour below and right) and
// the outer line around it on the parent (shadow above and left, highlight below and right).
void draw_sunken_border(Handle dc, const Rect& window);
void draw_sunken_ring(Handle dc, const Rect& ring);
enum class Arrow { Up, Down, Left, Right };
void draw_scroll_arrow(Handle dc, const Rect& r, Arrow a, bool pressed, bool disabled);
void draw_scroll_track(Handle dc, const Rect& r);
void draw_scroll_thumb(Handle dc, const Rect& r);

// The drop-down button of a combo box (a scroll arrow pointing down, with the bar below it).
void draw_combo_button(Handle dc, const Rect& r, bool pressed, bool disabled);
// The rectangle and frame kinds of static controls (black, grey, white; filled or outlined).
void draw_static_rect(Handle dc, const Rect& r, int kind);
// The colours of text in fields and lists: selected (highlighted), greyed or plain.
struct TextColors {
  gdi::ColorRef text, back;
};
TextColors field_text_colors(bool selected, bool disabled);

gdi::ColorRef dialog_color();
void fill_dialog(Handle dc, const Rect& r);

// Icons of message boxes: 1 hand (stop), 2 question, 3 exclamation, 4 asterisk, drawn
// 32 x 32 at x, y.
void draw_message_icon(Handle dc, int x, int y, int kind);
// A minimised top-level window: its icon with the title below.
void draw_minimized(Handle dc, const Rect& icon, std::string_view title, bool active,
                    const IconTemplate* picture);

}  // namespace zintar::platform::user::style

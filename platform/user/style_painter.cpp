/*
 * Paints the visible parts of windows and controls: frames, captions, menus, buttons, scroll bar
 * pieces, field borders and message icons. Most of it comes down to fill: hline and vline are
 * fills one pixel thick, frame and bevel are made of those, and the draw_ functions lay them over
 * each other, so a later stroke replaces an earlier one and the order of calls matters. Right and
 * bottom edges are exclusive throughout. Colours are looked up while drawing, and the three_d
 * flag, kept in the shared user state, chooses between the flat and the sunken look. Text helpers
 * put back the font and background mode they found, but leave the text colour changed.
 */
#include "platform/user/style_painter.h"

#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/icon_draw.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user::style {
namespace {

using gdi::ColorRef;
using gdi::rgb;

ColorRef sys(int i) { return get_sys_color(i); }
const ColorRef kBlackC = rgb(0, 0, 0);

// A filled triangle pointing in a direction, centred in r, `size` pixels along its base
// (odd sizes give a pointed tip).
void triangle(Handle dc, const Rect& r, Arrow a, int size, ColorRef c) {
  // Size 7 gives 4 rows with half widths 3, 2, 1 and 0, so lines of 7, 5, 3 and 1 pixels. Pointing
  // up, the base lies on row cy + 2 and the tip on cy - 1; pointing down, they lie on cy - 2 and
  // cy + 1.
  int rows = (size + 1) / 2;
  int cx = r.left + r.width() / 2, cy = r.top + r.height() / 2;
  for (int i = 0; i < rows; ++i) {
    int half = rows - 1 - i;  // row i from the base
    switch (a) {
      case Arrow::Up: hline(dc, cx - half, cx + half + 1, cy + rows / 2 - i, c); break;
      case Arrow::Down: hline(dc, cx - half, cx + half + 1, cy - rows / 2 + i, c); break;
      case Arrow::Left: vline(dc, cx + rows / 2 - i, cy - half, cy + half + 1, c); break;
      case Arrow::Right: vline(dc, cx - rows / 2 + i, cy - half, cy + half + 1, c); break;
    }
  }
}

// The rectangle is taken by value because draw_text may change the one it gets, as text_size
// relies on. The font is always the system font, the same one text_size measures with, so outlines
// computed from that size fit the text drawn here.
void text_in(Handle dc, std::string_view text, Rect r, unsigned flags, ColorRef c) {
  gdi::set_text_color(dc, c);
  int old = gdi::set_bk_mode(dc, gdi::kTransparent);
  Handle oldf = gdi::select_object(dc, gdi::get_stock_object(gdi::kSystemFont));
  draw_text(dc, text, r, flags);
  gdi::select_object(dc, oldf);
  gdi::set_bk_mode(dc, old);
}

Size text_size(Handle dc, std::string_view text) {
  Handle oldf = gdi::select_object(dc, gdi::get_stock_object(gdi::kSystemFont));
  // With CalcRect nothing is drawn and the rectangle is set to the extent of the text. The width
  // of 10000 is only generous room to start from.
  Rect r{0, 0, 10000, 0};
  draw_text(dc, text, r, dt::SingleLine | dt::CalcRect);
  gdi::select_object(dc, oldf);
  return {r.width(), r.height()};
}

void check_mark(Handle dc, int x, int y, ColorRef c) {
  // A tick 7 pixels wide and 2 thick, its corner at (x + 2, y + 6).
  for (int i = 0; i < 3; ++i) vline(dc, x + i, y + 2 + i, y + 4 + i, c);
  // The rising stroke continues where the falling one ended: column x + 3 covers rows y + 4 and y
  // + 5, column x + 6 rows y + 1 and y + 2. The whole tick thus lies in columns x to x + 6 and
  // rows y + 1 to y + 5.
  for (int i = 0; i < 4; ++i) vline(dc, x + 3 + i, y + 4 - i, y + 6 - i, c);
}

void disc(Handle dc, const Rect& r, ColorRef fill_c, ColorRef line_c) {
  Handle br = gdi::create_solid_brush(fill_c);
  Handle pen = gdi::create_pen(gdi::kPsSolid, 1, line_c);
  Handle ob = gdi::select_object(dc, br), op = gdi::select_object(dc, pen);
  gdi::ellipse(dc, r.left, r.top, r.right, r.bottom);
  // The old brush and pen go back before the deletes, because a GDI object must not be deleted
  // while it is selected in a context.
  gdi::select_object(dc, ob);
  gdi::select_object(dc, op);
  gdi::delete_object(br);
  gdi::delete_object(pen);
}

// A disc sunken into the face: its outer ring in the shadow colour on the upper left and the
// highlight on the lower right, the ring inside it black and the face colour, the middle
// filled. Pixels count as inside when their centres lie within the circle of the box.
void sunken_disc(Handle dc, const Rect& r, ColorRef fill_c) {
  int w = r.width(), h = r.height();
  if (w <= 0 || h <= 0) return;
  auto inside = [&](int x, int y, int shrink) {
    // Besides trimming the box this keeps the divisions below valid: when shrinking leaves no
    // width or height, every pixel is refused here before rx or ry could be zero.
    if (x < shrink || y < shrink || x >= w - shrink || y >= h - shrink) return false;
    double rx = (w - 2.0 * shrink) / 2, ry = (h - 2.0 * shrink) / 2;
    double dx = (x + 0.5 - w / 2.0) / rx, dy = (y + 0.5 - h / 2.0) / ry;
    // Offsets are scaled to a unit circle. In a 12 x 12 box with shrink 0, pixel (4, 0) gives
    // 0.0625 + 0.84 and is inside, while (3, 0) gives 0.17 + 0.84 and is not, so the top row
    // covers columns 4 to 7.
    return dx * dx + dy * dy <= 1.0;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Corner pixels outside the circle are not touched, so the caller has to have painted the
      // background already.
      if (!inside(x, y, 0)) continue;
      // The rings change colour along the diagonal from the lower left to the upper right; pixels
      // exactly on it count as lower right.
      bool upper_left = (x + 0.5 - w / 2.0) + (y + 0.5 - h / 2.0) < 0;
      ColorRef c = fill_c;
      // Tested from the outside in: a pixel that drops out when the circle shrinks by one belongs
      // to the outer ring, one that drops out at two to the inner ring, and the rest keeps fill_c.
      if (!inside(x, y, 1)) c = upper_left ? sys(color::BtnShadow) : sys(color::BtnHighlight);
      else if (!inside(x, y, 2)) c = upper_left ? kBlackC : sys(color::BtnFace);
      fill(dc, {r.left + x, r.top + y, r.left + x + 1, r.top + y + 1}, c);
    }
}

// A filled polygon with a one-pixel outline.
void shape(Handle dc, const Point* pts, int n, ColorRef fill_c, ColorRef line_c) {
  Handle br = gdi::create_solid_brush(fill_c);
  Handle pen = gdi::create_pen(gdi::kPsSolid, 1, line_c);
  Handle ob = gdi::select_object(dc, br), op = gdi::select_object(dc, pen);
  gdi::polygon(dc, pts, n);
  gdi::select_object(dc, ob);
  gdi::select_object(dc, op);
  gdi::delete_object(br);
  gdi::delete_object(pen);
}

// A white speech balloon with its tail at the lower left, as the question and information
// boxes show it.
void balloon(Handle dc, int x, int y) {
  // The order of the three steps makes the join. The tail comes first, the disc then covers its
  // top but draws its own black outline across it, and the last fill wipes out that piece of
  // outline so that both read as one shape.
  const Point tail[] = {{x + 7, y + 21}, {x + 2, y + 31}, {x + 15, y + 25}};
  shape(dc, tail, 3, rgb(255, 255, 255), kBlackC);
  disc(dc, {x + 1, y + 1, x + 31, y + 27}, rgb(255, 255, 255), kBlackC);
  fill(dc, {x + 7, y + 21, x + 12, y + 25}, rgb(255, 255, 255));  // the tail joins the balloon
}

// The capitals of "STOP" in a 4 x 7 cell, one row of bits a string (leftmost bit first).
void stop_letters(Handle dc, int x, int y, ColorRef c) {
  static const char* const kGlyphs[4][7] = {
      {".###", "#...", "#...", ".##.", "...#", "...#", "###."},  // S
      {"####", ".##.", ".##.", ".##.", ".##.", ".##.", ".##."},  // T
      {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},  // O
      {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."},  // P
  };
  // Each letter is 4 pixels wide and the next starts 6 further on, so the word takes 3 * 6 + 4 =
  // 22 pixels. Drawn from x + 5 in the 32 pixel stop icon, it leaves 5 pixels free on either side.
  for (int g = 0; g < 4; ++g)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 4; ++col)
        if (kGlyphs[g][row][col] == '#') fill(dc, {x + g * 6 + col, y + row, x + g * 6 + col + 1, y + row + 1}, c);
}

}  // namespace

// Only stores the choice. Whatever is already on the screen keeps its look until it is painted
// again.
void set_three_d(bool on) { detail::state().three_d = on; }
bool three_d() { return detail::state().three_d; }

// The brush lives for this one call. Leaving early on an empty rectangle lets callers pass the
// result of a shrink or of a line without length unchecked.
void fill(Handle dc, const Rect& r, ColorRef c) {
  if (r.empty()) return;
  Handle b = gdi::create_solid_brush(c);
  gdi::fill_rect(dc, r, b);
  gdi::delete_object(b);
}

// The end coordinate is not painted: hline from 0 to 4 on row 2 colours pixels 0, 1, 2 and 3.
void hline(Handle dc, int x0, int x1, int y, ColorRef c) { fill(dc, {x0, y, x1, y + 1}, c); }
void vline(Handle dc, int x, int y0, int y1, ColorRef c) { fill(dc, {x, y0, x + 1, y1}, c); }

// The lines lie inside r, hence the - 1 on the right and bottom. The check for empty matters here:
// with no width, the vertical lines would still be drawn, one of them left of r.
void frame(Handle dc, const Rect& r, ColorRef c) {
  if (r.empty()) return;
  hline(dc, r.left, r.right, r.top, c);
  hline(dc, r.left, r.right, r.bottom - 1, c);
  vline(dc, r.left, r.top, r.bottom, c);
  vline(dc, r.right - 1, r.top, r.bottom, c);
}

void bevel(Handle dc, const Rect& r, bool sunken, int depth) {
  ColorRef light = sunken ? sys(color::BtnShadow) : sys(color::BtnHighlight);
  ColorRef dark = sunken ? sys(color::BtnHighlight) : sys(color::BtnShadow);
  for (int i = 0; i < depth; ++i) {
    Rect b = r.inflate(-i, -i);
    // A depth greater than the box has room for ends here instead of drawing inverted rectangles.
    if (b.empty()) break;
    hline(dc, b.left, b.right - 1, b.top, light);
    vline(dc, b.left, b.top, b.bottom - 1, light);
    hline(dc, b.left, b.right, b.bottom - 1, dark);
    vline(dc, b.right - 1, b.top, b.bottom, dark);
  }
}

void draw_frame(Handle dc, const Rect& w, bool thick, bool dialog, bool border, bool active) {
  if (thick || dialog) {
    // The frame is four pixels thick: black, two of the band colour, black. If both thick and
    // dialog are set, thick decides the colour, and border counts only when neither is set.
    ColorRef band = thick ? sys(active ? color::ActiveBorder : color::InactiveBorder)
                          : sys(active ? color::ActiveCaption : color::InactiveBorder);
    frame(dc, w, kBlackC);
    frame(dc, w.inflate(-1, -1), band);
    frame(dc, w.inflate(-2, -2), band);
    frame(dc, w.inflate(-3, -3), kBlackC);
    if (thick) {
      // The notches that mark where the corners of the sizing border end.
      int k = kCaptionBar + 3;
      // Each notch sits k pixels in from its end of the side. The narrowest width let through, 2 *
      // k + 3, still leaves one pixel between the two; smaller windows get none.
      if (w.width() > 2 * k + 2) {
        for (int x : {w.left + k, w.right - 1 - k}) {
          // Only the two band rows, top + 1 and top + 2, need the stroke, as the rows around them
          // are black already.
          vline(dc, x, w.top + 1, w.top + 3, kBlackC);
          vline(dc, x, w.bottom - 3, w.bottom - 1, kBlackC);
        }
      }
      if (w.height() > 2 * k + 2) {
        for (int y : {w.top + k, w.bottom - 1 - k}) {
          hline(dc, w.left + 1, w.left + 3, y, kBlackC);
          hline(dc, w.right - 3, w.right - 1, y, kBlackC);
        }
      }
    }
  } else if (border) {
    frame(dc, w, kBlackC);
  }
}

void draw_box(Handle dc, const Rect& r, Box kind, bool pressed) {
  if (kind == Box::SysMenu) {
    fill(dc, r, pressed ? sys(color::BtnShadow) : sys(color::BtnFace));
    // A box 20 pixels wide gets a bar of 12 that starts 4 pixels in; a narrow box still gets 3.
    // The two black lines afterwards are shifted by one pixel and form the bar's shadow.
    int bw = std::max(3, r.width() - 8);
    int x = r.left + (r.width() - bw) / 2, y = r.top + r.height() / 2 - 1;
    fill(dc, {x, y, x + bw, y + 3}, sys(color::BtnHighlight));
    hline(dc, x + 1, x + bw + 1, y + 3, kBlackC);
    vline(dc, x + bw, y + 1, y + 4, kBlackC);
    return;
  }
  fill(dc, r, sys(color::BtnFace));
  if (pressed) {
    hline(dc, r.left, r.right, r.top, sys(color::BtnShadow));
    vline(dc, r.left, r.top, r.bottom, sys(color::BtnShadow));
  } else {
    bevel(dc, r, false, 1);
    // A second shadow line inside the bevel makes the lower and right edges two pixels thick. It
    // starts one pixel in, so the highlight on the left and top stays whole.
    hline(dc, r.left + 1, r.right - 1, r.bottom - 2, sys(color::BtnShadow));
    vline(dc, r.right - 2, r.top + 1, r.bottom - 1, sys(color::BtnShadow));
  }
  // The symbol moves by one pixel together with the changed edges, which is what makes the box
  // look pushed in.
  Rect a = pressed ? r.offset(1, 1) : r;
  if (kind == Box::Minimize) {
    triangle(dc, a, Arrow::Down, 7, kBlackC);
  } else if (kind == Box::Maximize) {
    triangle(dc, a, Arrow::Up, 7, kBlackC);
  } else {
    // Any kind not handled above gets both arrows. Moved by 3 each way, the upper one covers rows
    // cy - 4 to cy - 1 and the lower one cy + 1 to cy + 4, with one row free between them.
    triangle(dc, a.offset(0, -3), Arrow::Up, 7, kBlackC);
    triangle(dc, a.offset(0, 3), Arrow::Down, 7, kBlackC);
  }
}

void draw_caption_bar(Handle dc, const Rect& bar, std::string_view text, bool active, Handle font) {
  fill(dc, bar, sys(active ? color::ActiveCaption : color::InactiveCaption));
  gdi::set_text_color(dc, sys(active ? color::CaptionText : color::InactiveCaptionText));
  int old = gdi::set_bk_mode(dc, gdi::kTransparent);
  // A font of 0 means the system font. This choice is why the caption does not go through text_in,
  // which knows no other font.
  Handle oldf = gdi::select_object(dc, font ? font : gdi::get_stock_object(gdi::kSystemFont));
  Rect r = bar;
  draw_text(dc, text, r, dt::SingleLine | dt::Center | dt::VCenter | dt::NoPrefix);
  gdi::select_object(dc, oldf);
  gdi::set_bk_mode(dc, old);
}

void draw_menu_bar_background(Handle dc, const Rect& bar) { fill(dc, bar, sys(color::Menu)); }

void draw_menu_bar_item(Handle dc, const Rect& r, std::string_view text, unsigned st) {
  bool hi = st & kItemHighlighted;
  fill(dc, r, sys(hi ? color::Highlight : color::Menu));
  // Grey wins over the highlight for the text, while the background still shows the highlight, so
  // a disabled item can be seen to be selected.
  ColorRef c = (st & kItemGrayed) ? sys(color::GrayText) : sys(hi ? color::HighlightText : color::MenuText);
  text_in(dc, text, r, dt::SingleLine | dt::Center | dt::VCenter, c);
}

void draw_popup_frame(Handle dc, const Rect& r) {
  fill(dc, r, sys(color::Menu));
  frame(dc, r, kBlackC);
}

int popup_item_height(Handle dc) {
  font::Metrics m;
  Handle oldf = gdi::select_object(dc, gdi::get_stock_object(gdi::kSystemFont));
  bool ok = gdi::get_text_metrics(dc, m);
  gdi::select_object(dc, oldf);
  // A font 16 pixels high gives rows of 18; one of 13 would give 15 and is raised to 16. Without
  // metrics the height is 18.
  return std::max(ok ? m.height + 2 : 18, 16);
}

void draw_popup_item(Handle dc, const Rect& r, std::string_view text, unsigned st) {
  bool hi = st & kItemHighlighted;
  fill(dc, r, sys(hi ? color::Highlight : color::Menu));
  ColorRef c = (st & kItemGrayed) ? sys(color::GrayText) : sys(hi ? color::HighlightText : color::MenuText);
  // The tick takes columns 4 to 10 and so stays within the 16 pixels kept free left of the label.
  if (st & kItemChecked) check_mark(dc, r.left + 4, r.top + (r.height() - 7) / 2, c);
  std::string_view label = text, accel;
  // Only the first tab divides the text. Label and accelerator are then drawn in the same
  // rectangle, one to the left and one to the right, so the item has to be wide enough for both.
  if (auto tab = text.find('\t'); tab != std::string_view::npos) {
    label = text.substr(0, tab);
    accel = text.substr(tab + 1);
  }
  Rect tr{r.left + 16, r.top, r.right - 16, r.bottom};
  text_in(dc, label, tr, dt::SingleLine | dt::VCenter, c);
  if (!accel.empty()) text_in(dc, accel, tr, dt::SingleLine | dt::VCenter | dt::Right, c);
  // The arrow falls into the 16 pixels kept free on the right, and so never touches the
  // accelerator's area.
  if (st & kItemPopup) triangle(dc, {r.right - 12, r.top, r.right - 4, r.bottom}, Arrow::Right, 7, c);
}

void draw_popup_separator(Handle dc, const Rect& r) {
  fill(dc, r, sys(color::Menu));
  hline(dc, r.left, r.right, r.top + r.height() / 2, kBlackC);
}

void draw_push_button(Handle dc, const Rect& r, std::string_view text, unsigned st) {
  if (r.empty()) return;
  // The black outline has its corner pixels cut off; a default button gets a second one.
  hline(dc, r.left + 1, r.right - 1, r.top, kBlackC);
  hline(dc, r.left + 1, r.right - 1, r.bottom - 1, kBlackC);
  vline(dc, r.left, r.top + 1, r.bottom - 1, kBlackC);
  vline(dc, r.right - 1, r.top + 1, r.bottom - 1, kBlackC);
  Rect in = r.inflate(-1, -1);
  // The second outline takes one more pixel from the face, and everything below is measured from
  // the reduced `in`, so a default button has a slightly smaller face at the same outer size.
  if (st & kDefault) {
    frame(dc, in, kBlackC);
    in = in.inflate(-1, -1);
  }
  fill(dc, in, sys(color::BtnFace));
  bool pressed = st & kPressed;
  if (pressed) {
    hline(dc, in.left, in.right, in.top, sys(color::BtnShadow));
    vline(dc, in.left, in.top, in.bottom, sys(color::BtnShadow));
  } else {
    hline(dc, in.left, in.right - 1, in.top, sys(color::BtnHighlight));
    vline(dc, in.left, in.top, in.bottom - 1, sys(color::BtnHighlight));
    if (three_d()) {
      hline(dc, in.left + 1, in.right - 2, in.top + 1, sys(color::BtnHighlight));
      vline(dc, in.left + 1, in.top + 1, in.bottom - 2, sys(color::BtnHighlight));
    }
    // Two shadow lines on each side, the second starting one pixel further in. This stagger gives
    // the corners where shadow and highlight meet a stepped, slanted joint.
    for (int i = 0; i < 2; ++i) {
      hline(dc, in.left + i, in.right, in.bottom - 1 - i, sys(color::BtnShadow));
      vline(dc, in.right - 1 - i, in.top + i, in.bottom, sys(color::BtnShadow));
    }
  }
  Rect tr = pressed ? in.offset(1, 1) : in;
  text_in(dc, text, tr, dt::SingleLine | dt::Center | dt::VCenter, sys((st & kDisabled) ? color::GrayText : color::BtnText));
  if (st & kFocused) {
    Size ts = text_size(dc, text);
    int fx = tr.left + (tr.width() - ts.cx) / 2 - 2, fy = tr.top + (tr.height() - ts.cy) / 2 - 1;
    // The outline leaves 2 pixels beside the text and 1 above and below: in a face 70 wide a text
    // of 30 starts at 20 and the outline at 18, with a width of 34. A long caption would push it
    // over the edges, so it is cut to the inner face.
    Rect f = Rect{fx, fy, fx + ts.cx + 4, fy + ts.cy + 2}.intersect(in.inflate(-2, -2));
    if (!f.empty()) draw_focus_rect(dc, f);
  }
}

namespace {

// Text beside a check box or radio button, with the focus outline around it.
void side_text(Handle dc, const Rect& r, int box, std::string_view text, unsigned st) {
  // The text keeps 4 pixels from the box: a box of 13 at the left puts it at 17. With kTextLeft
  // the layout is mirrored and the text is set flush right against the gap.
  Rect tr = (st & kTextLeft) ? Rect{r.left, r.top, r.right - box - 4, r.bottom} : Rect{r.left + box + 4, r.top, r.right, r.bottom};
  text_in(dc, text, tr, dt::SingleLine | dt::VCenter | ((st & kTextLeft) ? dt::Right : 0u),
          sys((st & kDisabled) ? color::GrayText : color::WindowText));
  if (st & kFocused) {
    Size ts = text_size(dc, text);
    int fx = (st & kTextLeft) ? tr.right - ts.cx - 1 : tr.left - 1;
    int fy = tr.top + (tr.height() - ts.cy) / 2 - 1;
    // Cut to the control's rectangle, since a long text measures wider than the room it is drawn
    // in.
    draw_focus_rect(dc, Rect{fx, fy, fx + ts.cx + 2, fy + ts.cy + 2}.intersect(r));
  }
}

}  // namespace

void draw_check_box(Handle dc, const Rect& r, std::string_view text, unsigned st, ColorRef back) {
  fill(dc, r, back);
  constexpr int kSize = 13;
  // The box is centred in the height: in a control 19 pixels high it starts 3 below the top.
  int x = (st & kTextLeft) ? r.right - kSize : r.left, y = r.top + (r.height() - kSize) / 2;
  Rect b{x, y, x + kSize, y + kSize};
  ColorRef mark = sys((st & kDisabled) ? color::GrayText : color::WindowText);
  if (three_d()) {
    // Sunken: shadow and highlight outside, black and the face colour inside.
    bevel(dc, b, true, 1);
    Rect in = b.inflate(-1, -1);
    hline(dc, in.left, in.right - 1, in.top, kBlackC);
    vline(dc, in.left, in.top, in.bottom - 1, kBlackC);
    hline(dc, in.left, in.right, in.bottom - 1, sys(color::BtnFace));
    vline(dc, in.right - 1, in.top, in.bottom, sys(color::BtnFace));
    fill(dc, b.inflate(-2, -2), (st & kPressed) ? sys(color::BtnFace) : sys(color::Window));
    // From this corner the tick covers columns 3 to 9 and rows 4 to 8 of the 13 x 13 box, which
    // puts it in the middle.
    if (st & kChecked) check_mark(dc, b.left + 3, b.top + 3, mark);
  } else {
    frame(dc, b, kBlackC);
    fill(dc, b.inflate(-1, -1), (st & kPressed) ? sys(color::BtnFace) : sys(color::Window));
    if (st & (kChecked | kIndeterminate)) {
      ColorRef c = (st & kIndeterminate) ? sys(color::GrayText) : mark;
      // Nine steps draw both diagonals of a cross, from pixel 2 to pixel 10 of the box. That
      // leaves one free pixel between the cross and the black frame.
      for (int i = 0; i < kSize - 4; ++i) {
        fill(dc, {b.left + 2 + i, b.top + 2 + i, b.left + 3 + i, b.top + 3 + i}, c);
        fill(dc, {b.right - 3 - i, b.top + 2 + i, b.right - 2 - i, b.top + 3 + i}, c);
      }
    }
  }
  side_text(dc, r, kSize, text, st);
}

void draw_radio_button(Handle dc, const Rect& r, std::string_view text, unsigned st, ColorRef back) {
  fill(dc, r, back);
  constexpr int kSize = 12;
  int x = (st & kTextLeft) ? r.right - kSize : r.left, y = r.top + (r.height() - kSize) / 2;
  Rect b{x, y, x + kSize, y + kSize};
  if (three_d()) sunken_disc(dc, b, (st & kPressed) ? sys(color::BtnFace) : sys(color::Window));
  else disc(dc, b, (st & kPressed) ? sys(color::BtnFace) : sys(color::Window), kBlackC);
  // Shrinking the 12 pixel circle by 3 on each side leaves a dot of 6. It has to come after the
  // ring, whose filled middle would cover it.
  if (st & kChecked) disc(dc, b.inflate(-3, -3), sys((st & kDisabled) ? color::GrayText : color::WindowText), kBlackC);
  side_text(dc, r, kSize, text, st);
}

void draw_group_box(Handle dc, const Rect& r, std::string_view text, unsigned st, ColorRef back) {
  Size ts = text_size(dc, text);
  // The upper line runs through the middle of the title: a text 16 pixels high puts it 8 below the
  // top of r.
  int y = r.top + ts.cy / 2;
  Rect box{r.left, y, r.right, r.bottom};
  if (three_d()) {
    frame(dc, box, sys(color::BtnShadow));
    frame(dc, box.offset(1, 1), sys(color::BtnHighlight));
  } else {
    frame(dc, box, kBlackC);
  }
  if (!text.empty()) {
    Rect tr{r.left + 8, r.top, r.left + 8 + ts.cx + 2, r.top + ts.cy};
    // Clears the stretch of frame behind the title, so the frame must be drawn before and `back`
    // must match what surrounds the box.
    fill(dc, tr, back);
    text_in(dc, text, tr, dt::SingleLine | dt::Center, sys((st & kDisabled) ? color::GrayText : color::WindowText));
  }
}

// Returns the area left for the content, which is 2 pixels smaller on each side in the sunken look
// and 1 in the flat one. Callers should place text by this result and not by a fixed width.
Rect draw_field_border(Handle dc, const Rect& r) {
  if (three_d()) {
    // Sunken: shadow and highlight outside, black and the face colour inside.
    bevel(dc, r, true, 1);
    hline(dc, r.left + 1, r.right - 2, r.top + 1, kBlackC);
    vline(dc, r.left + 1, r.top + 1, r.bottom - 2, kBlackC);
    hline(dc, r.left + 1, r.right - 1, r.bottom - 2, sys(color::BtnFace));
    vline(dc, r.right - 2, r.top + 1, r.bottom - 1, sys(color::BtnFace));
    return r.inflate(-2, -2);
  }
  frame(dc, r, kBlackC);
  return r.inflate(-1, -1);
}

void draw_sunken_border(Handle dc, const Rect& r) {
  if (r.empty()) return;
  hline(dc, r.left, r.right - 1, r.top, kBlackC);
  vline(dc, r.left, r.top, r.bottom - 1, kBlackC);
  hline(dc, r.left, r.right, r.bottom - 1, sys(color::BtnFace));
  vline(dc, r.right - 1, r.top, r.bottom, sys(color::BtnFace));
}

void draw_sunken_ring(Handle dc, const Rect& r) { bevel(dc, r, true, 1); }

void draw_scroll_arrow(Handle dc, const Rect& r, Arrow a, bool pressed, bool disabled) {
  frame(dc, r, kBlackC);
  Rect in = r.inflate(-1, -1);
  fill(dc, in, sys(color::BtnFace));
  if (!pressed) {
    bevel(dc, in, false, 1);
    hline(dc, in.left + 1, in.right - 1, in.bottom - 2, sys(color::BtnShadow));
    vline(dc, in.right - 2, in.top + 1, in.bottom - 1, sys(color::BtnShadow));
  }
  // The same one pixel shift as in draw_box; a pressed arrow also goes without its bevel. A
  // disabled one differs only in the colour of the triangle.
  triangle(dc, pressed ? in.offset(1, 1) : in, a, 7, disabled ? sys(color::GrayText) : kBlackC);
}

// The layout in scroll_bar.cpp lets the track reach one pixel into each arrow, so the end lines of
// this frame and the edges of the arrows fall together as one black line. Covering the whole track
// also removes the thumb from its former place, so it is drawn before the thumb.
void draw_scroll_track(Handle dc, const Rect& r) {
  fill(dc, r, sys(color::ScrollBar));
  frame(dc, r, kBlackC);
}

void draw_scroll_thumb(Handle dc, const Rect& r) {
  frame(dc, r, kBlackC);
  Rect in = r.inflate(-1, -1);
  fill(dc, in, sys(color::BtnFace));
  bevel(dc, in, false, 1);
}

void draw_combo_button(Handle dc, const Rect& r, bool pressed, bool disabled) {
  frame(dc, r, kBlackC);
  Rect in = r.inflate(-1, -1);
  fill(dc, in, sys(color::BtnFace));
  if (!pressed) {
    bevel(dc, in, false, 1);
    hline(dc, in.left + 1, in.right - 1, in.bottom - 2, sys(color::BtnShadow));
    vline(dc, in.right - 2, in.top + 1, in.bottom - 1, sys(color::BtnShadow));
  }
  Rect a = pressed ? in.offset(1, 1) : in;
  ColorRef c = disabled ? sys(color::GrayText) : kBlackC;
  // The arrow sits above a short bar, as the drop-down button shows it.
  Rect up = {a.left, a.top - 2, a.right, a.bottom - 2};
  triangle(dc, up, Arrow::Down, 7, c);
  int cx = a.left + a.width() / 2;
  // As wide as the base of the triangle, 7 pixels, and two free rows below its tip, which lies on
  // the centre row + 1.
  hline(dc, cx - 3, cx + 4, up.top + up.height() / 2 + 4, c);
}

void draw_static_rect(Handle dc, const Rect& r, int kind) {
  // Black, grey and white after the frame colour, the desktop and the window background.
  ColorRef c = kBlackC;
  switch (kind) {
    case 5: case 8: c = sys(color::Background); break;
    case 6: case 9: c = sys(color::Window); break;
    default: c = sys(color::WindowFrame); break;
  }
  // Kinds from 7 on are outlined and lower ones filled, so 5 and 8 share a colour and differ only
  // here, as do 6 and 9.
  if (kind >= 7) frame(dc, r, c);
  else fill(dc, r, c);
}

TextColors field_text_colors(bool selected, bool disabled) {
  // The pair is text colour, then background. Selection is tested first, so a selected entry of a
  // disabled field shows the highlight colours and not grey.
  if (selected) return {sys(color::HighlightText), sys(color::Highlight)};
  return {sys(disabled ? color::GrayText : color::WindowText), sys(color::Window)};
}

ColorRef dialog_color() { return three_d() ? sys(color::BtnFace) : sys(color::Window); }
void fill_dialog(Handle dc, const Rect& r) { fill(dc, r, dialog_color()); }

// The kind is added to a base number to find a supplied picture, so kind 3 asks for 32515. The
// drawings below serve kinds 1 to 4; another kind without a picture draws nothing. None of them
// clears the 32 x 32 area first.
void draw_message_icon(Handle dc, int x, int y, int kind) {
  // The runtime's own pictures of the system icons when it has given them.
  if (const IconTemplate* icon = system_icon(32512 + kind)) {
    draw_icon(dc, x, y, *icon);
    return;
  }
  Rect b{x, y, x + 32, y + 32};
  switch (kind) {
    case 1: {  // stop: a red octagon with a white rim and the word STOP
      const Point outer[] = {{x + 9, y}, {x + 22, y}, {x + 31, y + 9}, {x + 31, y + 22},
                             {x + 22, y + 31}, {x + 9, y + 31}, {x, y + 22}, {x, y + 9}};
      shape(dc, outer, 8, rgb(255, 255, 255), kBlackC);
      const Point inner[] = {{x + 10, y + 2}, {x + 21, y + 2}, {x + 29, y + 10}, {x + 29, y + 21},
                             {x + 21, y + 29}, {x + 10, y + 29}, {x + 2, y + 21}, {x + 2, y + 10}};
      // The red shape starts 2 pixels inside the white one, which leaves the black outline and one
      // white pixel visible as the rim.
      shape(dc, inner, 8, rgb(255, 0, 0), rgb(255, 0, 0));
      stop_letters(dc, x + 5, y + 12, rgb(255, 255, 255));
      break;
    }
    case 2: {  // question: a white speech balloon with a question mark
      balloon(dc, x, y);
      ColorRef c = rgb(0, 0, 128);
      // The mark is put together from overlapping blocks: top, left end, right side, the bend and
      // the stem. Rows y + 18 and y + 19 stay free above the dot.
      fill(dc, {x + 12, y + 5, x + 20, y + 7}, c);
      fill(dc, {x + 10, y + 6, x + 13, y + 10}, c);
      fill(dc, {x + 19, y + 6, x + 22, y + 12}, c);
      fill(dc, {x + 16, y + 11, x + 20, y + 14}, c);
      fill(dc, {x + 15, y + 13, x + 18, y + 18}, c);
      fill(dc, {x + 15, y + 20, x + 18, y + 23}, c);
      break;
    }
    case 3: {  // exclamation: a yellow disc with an exclamation mark
      disc(dc, b, rgb(255, 255, 0), kBlackC);
      fill(dc, {x + 14, y + 6, x + 18, y + 20}, kBlackC);
      fill(dc, {x + 14, y + 22, x + 18, y + 26}, kBlackC);
      break;
    }
    case 4: {  // information: a white speech balloon with a blue i
      balloon(dc, x, y);
      ColorRef c = rgb(0, 0, 255);
      fill(dc, {x + 14, y + 4, x + 18, y + 8}, c);
      fill(dc, {x + 14, y + 10, x + 18, y + 22}, c);
      fill(dc, {x + 12, y + 10, x + 14, y + 12}, c);
      fill(dc, {x + 12, y + 20, x + 20, y + 22}, c);
      break;
    }
    default: break;
  }
}

void draw_minimized(Handle dc, const Rect& icon, std::string_view title, bool active,
                    const IconTemplate* picture) {
  // The class icon when the window has one, otherwise a small window.
  if (picture) {
    draw_icon(dc, icon.left, icon.top, *picture);
  } else {
    fill(dc, icon, sys(color::Window));
    frame(dc, icon, kBlackC);
    fill(dc, {icon.left + 1, icon.top + 1, icon.right - 1, icon.top + 7}, sys(color::ActiveCaption));
  }
  Size ts = text_size(dc, title);
  int cx = (icon.left + icon.right) / 2;
  // Halving is rounded down on the left and up on the right, so odd widths lose nothing: a title
  // of 31 centred on 100 runs from 83 to 118, its own width and 2 pixels on each side.
  Rect tr{cx - ts.cx / 2 - 2, icon.bottom + 2, cx + (ts.cx + 1) / 2 + 2, icon.bottom + 2 + ts.cy};
  // The title stays on the screen, even under an icon at its edge.
  int screen_w = get_system_metrics(sm::CxScreen);
  if (tr.right > screen_w) tr = tr.offset(screen_w - tr.right, 0);
  // Done after the right edge, so a title wider than the screen begins at 0 and is cut at its end.
  // Both tests take the coordinates of dc to be those of the screen.
  if (tr.left < 0) tr = tr.offset(-tr.left, 0);
  // Only the active title gets a background; otherwise the text goes straight onto what lies
  // beneath.
  if (active) fill(dc, tr, sys(color::ActiveCaption));
  text_in(dc, title, tr, dt::SingleLine | dt::Center | dt::NoPrefix, sys(color::CaptionText));
}

}  // namespace zintar::platform::user::style

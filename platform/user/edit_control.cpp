// The class "EDIT": one-line fields (horizontal scrolling, a limit, a password character)
// and multi-line fields (wrapping at the right edge or scrolling sideways, vertical
// scrolling, Enter as a new line where the style says so, the window's scroll bars). The
// caret, selection by keyboard and mouse, cut, copy, paste and clear through the clipboard,
// undo of the last edit, and the change and update notifications.
#include <algorithm>

#include "platform/user/control_support.h"
#include "platform/user/input_recording.h"
#include "platform/user/style_painter.h"
#include "platform/user/vk.h"

namespace zintar::platform::user {
namespace {

using namespace detail;

// Counted in characters. replace_selection keeps to it; set_text does not, so a program can put in
// a longer text.
constexpr int kDefaultLimit = 30000;
constexpr int kMargin = 1;  // pixels between the border and the text

// Positions into EditData::text. After a soft break the next line starts right where this one
// ends; after a hard break it starts two characters further on, behind the CR LF.
struct Line {
  int start = 0, length = 0;  // the characters shown, without the line break
};

// One field's state. Whoever changes the text must also raise `version`, because lines() rebuilds
// the layout only when the width, the version or the font differs from what it last laid out.
struct EditData : WindowData {
  std::string text;  // Windows-1252; lines of a multi-line field end in CR LF
  // Either one may be the larger; sel_lo and sel_hi put them in order. Equal values mean that
  // nothing is selected.
  int anchor = 0, caret = 0;  // the selection runs between them; the caret is where typing goes
  int limit = kDefaultLimit;
  int first_line = 0;  // multi-line: the top line shown
  int xoff = 0;        // pixels scrolled to the left
  Handle font = 0;
  bool focused = false, tracking = false, modified = false;
  // Shown only in a one-line field whose style asks for it; with 0 here the text itself appears.
  uint8_t password = '*';
  // One level only: undo_text and its two positions belong together and trade places with the
  // current ones in undo().
  bool has_undo = false;
  std::string undo_text;
  int undo_anchor = 0, undo_caret = 0;
  // Read from the window style at creation. wants_h also turns wrapping off, see wraps().
  bool wants_v = false, wants_h = false;
  std::vector<Line> lines;
  int laid_width = -1;  // the width the lines were wrapped for
  uint64_t version = 0;  // counts the changes of the text
  uint64_t laid_version = ~0ULL;
  Handle laid_font = 0;
  int widest = 0;
  // Used as a flag, not compared with `version`: ~0 means still to be measured, 0 means that
  // `widest` holds.
  uint64_t widest_version = ~0ULL;
  uint32_t press_line = 0;  // --record: the line of the input that pressed the mouse button in it
};

EditData* data(Handle h) { return control_state<EditData>(h); }

// A key, character or clipboard command the field handles: when its text changed, the
// recorder hears of the person's change.
class TypedChange {
 public:
  // Remembers the version rather than a copy of the text, so replacing a selection by the same
  // characters counts as a change as well.
  explicit TypedChange(Handle h) : h_(h) {
    if (EditData* d = recorder().person_acts() ? data(h) : nullptr) before_ = d->version;
  }
  // Runs when the handler's scope ends. The state is looked up again through the handle, because a
  // notification sent in between may have led to the end of the window.
  ~TypedChange() {
    if (!recorder().person_acts()) return;
    if (EditData* d = data(h_); d && d->version != before_) record_text(h_, d->text);
  }
  TypedChange(const TypedChange&) = delete;
  TypedChange& operator=(const TypedChange&) = delete;

 private:
  Handle h_;
  uint64_t before_ = ~0ULL;
};
uint32_t estyle(Handle h) { return get_style(h); }
bool multi(Handle h) { return (estyle(h) & es::MultiLine) != 0; }
// Multi-line fields are never masked, whatever their style says.
bool password(Handle h) { return !multi(h) && (estyle(h) & es::Password); }
int sel_lo(const EditData& d) { return std::min(d.anchor, d.caret); }
int sel_hi(const EditData& d) { return std::max(d.anchor, d.caret); }

// What a line shows: password fields show their character for every character.
std::string shown(Handle h, const EditData& d, int from, int count) {
  // Catches an empty or negative count before the casts below would turn a negative one into a
  // huge size.
  if (count <= 0) return "";
  // One mark per character, so an index into the text is also an index into what is shown and the
  // pixel measurements agree.
  if (password(h) && d.password) return std::string(static_cast<size_t>(count), static_cast<char>(d.password));
  return d.text.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

int text_room(Handle h) { return std::max(0, get_client_rect(h).width() - 2 * kMargin); }

// A multi-line field made without sideways scrolling (neither the style nor a horizontal
// bar) wraps its lines at the right edge.
bool wraps(Handle h, const EditData& d) { return multi(h) && !(estyle(h) & es::AutoHScroll) && !d.wants_h; }

// Lines of the text: hard breaks at CR LF, and in wrapping fields soft breaks after the last
// blank that fits (or inside a word too long for a line).
const std::vector<Line>& lines(Handle h, EditData& d) {
  // Returns the cached layout or builds a new one. The reference points into `d`, and a later call
  // rebuilds the vector after a change of text, font or width, so it must not be kept across such
  // a change.
  int width = text_room(h);
  if (d.laid_width == width && d.laid_version == d.version && d.laid_font == d.font && !d.lines.empty()) return d.lines;
  d.lines.clear();
  if (!multi(h)) {
    // An empty field has one line of length 0 too. Callers rely on there being at least one line
    // when they index the result or clamp to size - 1.
    d.lines.push_back({0, static_cast<int>(d.text.size())});
  } else {
    Measure m(d.font);
    bool wrap = wraps(h, d);
    int n = static_cast<int>(d.text.size());
    int start = 0;
    // Each round takes one hard line. Only the pair CR LF ends it; a lone CR or LF stays in the
    // line. "ab" followed by CR LF gives {0,2} and {4,0}: a text ending in a break has an empty
    // last line for the caret.
    while (true) {
      int end = start;
      while (end < n && !(d.text[static_cast<size_t>(end)] == '\r' && end + 1 < n && d.text[static_cast<size_t>(end) + 1] == '\n')) ++end;
      // start..end is one hard line.
      int s = start;
      if (wrap && width > 0) {
        while (s < end && m.width(std::string_view(d.text).substr(static_cast<size_t>(s), static_cast<size_t>(end - s))) > width) {
          // At least one character is taken even if it is wider than the field; otherwise `s`
          // would not advance and the loop would not end.
          int fit = s + 1;
          int lo = s + 1, hi = end;
          // Binary search for the longest piece that fits, which relies on the width not shrinking
          // as characters are added.
          while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (m.width(std::string_view(d.text).substr(static_cast<size_t>(s), static_cast<size_t>(mid - s))) <= width) {
              fit = mid;
              lo = mid + 1;
            } else {
              hi = mid - 1;
            }
          }
          int brk = fit;
          // Goes back from the fit to just behind the last blank. With room for five equal
          // characters, "one two" has fit 5 and the blank at 3, so brk is 4: the lines are {0,4}
          // and {4,3}, and the blank stays on the upper one. Without a blank the word is cut at
          // the fit.
          for (int k = fit; k > s; --k)
            if (d.text[static_cast<size_t>(k) - 1] == ' ') {
              brk = k;
              break;
            }
          d.lines.push_back({s, brk - s});
          s = brk;
        }
      }
      // What is left of the hard line, or all of it when nothing had to wrap; an empty hard line
      // is added here as well.
      d.lines.push_back({s, end - s});
      if (end >= n) break;
      start = end + 2;
    }
  }
  d.laid_width = width;
  d.laid_version = d.version;
  d.widest_version = ~0ULL;  // measured again for the new lines
  d.laid_font = d.font;
  return d.lines;
}

// The widest line in pixels, measured once per layout.
int widest(Handle h, EditData& d) {
  // Must come first: a new layout resets widest_version, and the test below depends on that.
  lines(h, d);
  if (d.widest_version == ~0ULL) {
    Measure m(d.font);
    int w = 0;
    for (const Line& l : d.lines) w = std::max(w, m.width(shown(h, d, l.start, l.length)));
    d.widest = w;
    d.widest_version = 0;
  }
  return d.widest;
}

int line_of(Handle h, EditData& d, int index) {
  const auto& ls = lines(h, d);
  int i = 0;
  for (int k = 0; k < static_cast<int>(ls.size()); ++k)
    if (ls[static_cast<size_t>(k)].start <= index) i = k;
  return i;
}

int line_height(const EditData& d) { return Measure(d.font).height(); }
// Counts whole lines only: 50 pixels at a line height of 16 give 3. The minimum of 1 keeps paging
// and scrolling moving in a field lower than one line.
int visible_lines(Handle h, const EditData& d) {
  return std::max(1, get_client_rect(h).height() / std::max(1, line_height(d)));
}

// Client x of the character position `index` on its line.
int x_of(Handle h, EditData& d, int index) {
  const Line& l = lines(h, d)[static_cast<size_t>(line_of(h, d, index))];
  Measure m(d.font);
  // An index behind the line's last character, such as one inside the line break, is measured as
  // the end of the line.
  int w = m.width(shown(h, d, l.start, std::min(index, l.start + l.length) - l.start));
  int x = kMargin + w - d.xoff;
  if (!multi(h)) {
    // The low two bits of the style hold the alignment. It shifts the text only by the room left
    // over: 40 pixels centred in 100 move by 30, and a text wider than the field does not move.
    uint32_t al = estyle(h) & 3;
    int full = m.width(shown(h, d, 0, static_cast<int>(d.text.size())));
    if (al == es::Right) x += std::max(0, text_room(h) - full);
    else if (al == es::Center) x += std::max(0, (text_room(h) - full) / 2);
  }
  return x;
}

// A one-line field centres its line vertically. In a multi-line field the result is negative for a
// line above the view and may lie below the client area.
int y_of(Handle h, EditData& d, int index) {
  if (!multi(h)) {
    int room = get_client_rect(h).height(), lh = line_height(d);
    return std::max(0, (room - lh) / 2);
  }
  return (line_of(h, d, index) - d.first_line) * line_height(d);
}

// The character position nearest to a client point.
int index_at(Handle h, EditData& d, Point p) {
  const auto& ls = lines(h, d);
  int li = 0;
  // A point above the field needs the explicit -1, since dividing a small negative y by the line
  // height gives 0. It means one line above the top one, so dragging the mouse out upwards moves
  // the selection on line by line.
  if (multi(h)) li = std::clamp(d.first_line + (p.y < 0 ? -1 : p.y / std::max(1, line_height(d))), 0, static_cast<int>(ls.size()) - 1);
  const Line l = ls[static_cast<size_t>(li)];
  int best = l.start, best_d = 1 << 30;
  for (int i = l.start; i <= l.start + l.length; ++i) {
    int dist = std::abs(x_of(h, d, i) - p.x);
    // A tie keeps the earlier position. This matters on a softly broken line: its end is also the
    // start of the next line, so x_of gives it the same x as this line's start, and a click at the
    // left edge must choose the start.
    if (dist < best_d) {
      best_d = dist;
      best = i;
    }
  }
  return best;
}

// Brings range and position of the wanted bars in line with the layout. With 20 lines and 6
// visible the vertical range ends at 14, the top line that brings the last line to the bottom.
void update_scroll_bars(Handle h) {
  bool moved = false;
  auto set_bar = [&](int bar, int max, int pos) { moved |= sync_scroll_bar(h, bar, max, pos); };
  // Two passes, because a bar that comes or goes can change the client area and with it the
  // wrapping and the number of visible lines; the second pass works with the new measures.
  for (int pass = 0; pass < 2; ++pass) {
    EditData* d = data(h);
    if (!d || !multi(h)) return;
    int n = static_cast<int>(lines(h, *d).size());
    int vis = visible_lines(h, *d);
    if (d->wants_v) set_bar(sb::Vert, std::max(0, n - vis), d->first_line);
    // Looked up again instead of being used across the call that changed the vertical bar.
    d = data(h);
    if (!d) return;
    if (d->wants_h) set_bar(sb::Horz, std::max(0, widest(h, *d) - text_room(h)), d->xoff);
  }
  if (moved) redraw_frame_later(h);
}

void place_caret(Handle h) {
  EditData* d = data(h);
  // set_caret_pos names no window, so without the owner test this would move a caret that belongs
  // to another one.
  if (!d || !d->focused || caret_owner() != h) return;
  set_caret_pos(x_of(h, *d, d->caret), y_of(h, *d, d->caret));
}

// Scrolls so that the caret is inside the field.
void show_caret_position(Handle h) {
  EditData* d = data(h);
  if (!d) return;
  int room = text_room(h);
  // Beyond an edge the text moves by the missing distance plus a third of the room, so that typing
  // on does not scroll at every character. With room 90 and the caret at x 95, xoff grows by 5 +
  // 30 and the caret lands at 60.
  int x = x_of(h, *d, d->caret);
  if (x < kMargin) d->xoff = std::max(0, d->xoff - (kMargin - x) - room / 3);
  else if (x > kMargin + room - 1) d->xoff += x - (kMargin + room - 1) + room / 3;
  // Matters when the field has no room at all: the step above then moves the caret left of the
  // margin, and the offset goes back to 0.
  if (x_of(h, *d, d->caret) < kMargin) d->xoff = 0;
  if (multi(h)) {
    int li = line_of(h, *d, d->caret), vis = visible_lines(h, *d);
    if (li < d->first_line) d->first_line = li;
    else if (li >= d->first_line + vis) d->first_line = li - vis + 1;
    update_scroll_bars(h);
  }
  place_caret(h);
}

void repaint(Handle h) {
  redraw_control(h);
  show_caret_position(h);
}

void paint(Handle h, Handle dc) {
  EditData* d = data(h);
  if (!d) return;
  Rect r = get_client_rect(h);
  Handle brush = control_colors(h, dc, kCtlColorEdit);
  gdi::fill_rect(dc, r, brush);
  Handle old = gdi::select_object(dc, font_or_system(d->font));
  bool enabled = is_window_enabled(h);
  // Without the focus the selection is kept but not drawn, unless the style asks for it.
  bool show_sel = d->focused || (estyle(h) & es::NoHideSel);
  int lo = sel_lo(*d), hi = sel_hi(*d);
  // A copy, so the loop does not depend on the cached vector staying as it is while other helpers
  // call lines().
  const auto ls = lines(h, *d);
  int lh = line_height(*d);
  Measure m(d->font);
  gdi::set_bk_mode(dc, gdi::kTransparent);
  int first = multi(h) ? d->first_line : 0;
  for (int li = first; li < static_cast<int>(ls.size()); ++li) {
    const Line& l = ls[static_cast<size_t>(li)];
    int y = multi(h) ? (li - first) * lh : y_of(h, *d, 0);
    if (y >= r.bottom) break;
    // Already holds the sideways scrolling and the alignment, so it can be negative; the pieces
    // then follow one another from here.
    int x = x_of(h, *d, l.start);
    // Three pieces: before, inside and after the selection.
    int a = std::clamp(lo, l.start, l.start + l.length), b = std::clamp(hi, l.start, l.start + l.length);
    if (!show_sel || lo == hi) a = b = l.start + l.length;
    struct Piece {
      int from, to;
      bool sel;
    } pieces[3] = {{l.start, a, false}, {a, b, true}, {b, l.start + l.length, false}};
    for (const Piece& p : pieces) {
      if (p.to <= p.from) continue;
      std::string t = shown(h, *d, p.from, p.to - p.from);
      int w = m.width(t);
      style::TextColors c = style::field_text_colors(p.sel, !enabled);
      if (p.sel) style::fill(dc, {x, y, x + w, y + lh}, c.back);
      gdi::set_text_color(dc, p.sel || !enabled ? c.text : gdi::get_text_color(dc));
      gdi::text_out(dc, x, y, t);
      x += w;
    }
  }
  gdi::select_object(dc, old);
}

// Has to run before the text changes; it overwrites the state remembered for the edit before.
void remember_undo(EditData& d) {
  d.has_undo = true;
  d.undo_text = d.text;
  d.undo_anchor = d.anchor;
  d.undo_caret = d.caret;
}

// Replaces the selection as typing does; false when the limit leaves no room.
bool replace_selection(Handle h, std::string_view with, bool by_user) {
  // The shared way in for typing, deleting and pasting; an empty `with` deletes the selection. The
  // order is: adapt the new characters, check limit and width, remember for undo, change, notify,
  // repaint. It also returns false when the limit let only part of the characters in.
  EditData* d = data(h);
  if (!d) return false;
  std::string ins(with);
  if (!multi(h)) {
    // A one-line field keeps the first line of what is pasted.
    size_t br = ins.find_first_of("\r\n");
    if (br != std::string::npos) ins.resize(br);
  }
  if (estyle(h) & es::UpperCase)
    for (char& c : ins) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (estyle(h) & es::LowerCase)
    for (char& c : ins) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int lo = sel_lo(*d), hi = sel_hi(*d);
  // The selection is about to go, so its characters count as free: limit 10, text 8 and selection
  // 3 leave room for 5.
  int room = d->limit - (static_cast<int>(d->text.size()) - (hi - lo));
  bool cut = false;
  if (static_cast<int>(ins.size()) > room) {
    // The room is negative when the text is already longer than the limit, for example after
    // set_text; without the clamp the cast would ask for a huge string.
    ins.resize(static_cast<size_t>(std::max(0, room)));
    cut = true;
  }
  // Built apart from the field, so that a refusal below leaves text, selection and undo as they
  // were.
  std::string next = d->text.substr(0, static_cast<size_t>(lo)) + ins + d->text.substr(static_cast<size_t>(hi));
  // Without sideways scrolling a one-line field takes only what fits.
  if (!multi(h) && !(estyle(h) & es::AutoHScroll) && by_user) {
    Measure m(d->font);
    std::string show = password(h) ? std::string(next.size(), static_cast<char>(d->password)) : next;
    if (m.width(show) > text_room(h)) {
      if (by_user) notify_parent(h, en::MaxText);
      return false;
    }
  }
  if (cut && by_user) notify_parent(h, en::MaxText);
  // The parent may have acted on the notification, so the state is fetched anew before it is
  // changed.
  if ((d = data(h)) == nullptr) return false;
  // Nothing to put in and nothing to take out, as with Backspace at the start of the text: the
  // remembered undo stays and no change is reported.
  if (ins.empty() && lo == hi) return !cut;
  remember_undo(*d);
  d->text = std::move(next);
  // Makes lines() lay the text out again and lets TypedChange see the edit.
  ++d->version;
  // The selection collapses behind the new characters: two inserted at 3 put the caret at 5.
  d->anchor = d->caret = lo + static_cast<int>(ins.size());
  d->modified = true;
  // Update goes out before the field is repainted, Change afterwards. `d` is not used any more
  // from here on, since the parent's handler may destroy the window.
  if (by_user) notify_parent(h, en::Update);
  if (!is_window(h)) return false;
  repaint(h);
  if (by_user) notify_parent(h, en::Change);
  return !cut;
}

// Replaces the whole text for a program. `tell` is false while the window is being created, and
// multi-line fields send no notifications here in either case.
void set_text(Handle h, std::string_view t, bool tell) {
  EditData* d = data(h);
  if (!d) return;
  d->text.assign(t);
  ++d->version;
  if (!multi(h)) {
    size_t br = d->text.find_first_of("\r\n");
    if (br != std::string::npos) d->text.resize(br);
  }
  // The old positions could lie beyond the new text, and the remembered undo belongs to the old
  // one, so all of it starts afresh.
  d->anchor = d->caret = 0;
  d->xoff = 0;
  d->first_line = 0;
  d->has_undo = false;
  d->modified = false;
  update_scroll_bars(h);
  if (tell && !multi(h)) notify_parent(h, en::Update);
  if (!is_window(h)) return;
  repaint(h);
  if (tell && !multi(h)) notify_parent(h, en::Change);
}

// Only blanks, tabs and line break characters separate words; punctuation belongs to the word it
// touches.
bool is_word_char(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

// Skips separators first and then the word, ending at a word's start: in "one two" with two blanks
// behind it, 9 leads to 4.
int word_left(const EditData& d, int i) {
  while (i > 0 && !is_word_char(d.text[static_cast<size_t>(i) - 1])) --i;
  while (i > 0 && is_word_char(d.text[static_cast<size_t>(i) - 1])) --i;
  return i;
}
// Skips the rest of the word and then the separators, so it stops at the start of the next word or
// at the end of the text: in "one two", 0 leads to 4.
int word_right(const EditData& d, int i) {
  int n = static_cast<int>(d.text.size());
  while (i < n && is_word_char(d.text[static_cast<size_t>(i)])) ++i;
  while (i < n && !is_word_char(d.text[static_cast<size_t>(i)])) ++i;
  return i;
}

// One step left or right, over a line break as a whole.
int step(const EditData& d, int i, int dir) {
  // CR LF counts as one character, so the caret does not stop inside it. With "a", CR LF, "b", a
  // step left from 3 gives 1 and a step right from 1 gives 3.
  int n = static_cast<int>(d.text.size());
  if (dir < 0) {
    if (i >= 2 && d.text[static_cast<size_t>(i) - 1] == '\n' && d.text[static_cast<size_t>(i) - 2] == '\r') return i - 2;
    return std::max(0, i - 1);
  }
  if (i + 1 < n && d.text[static_cast<size_t>(i)] == '\r' && d.text[static_cast<size_t>(i) + 1] == '\n') return i + 2;
  return std::min(n, i + 1);
}

// Callers may pass a position out of range; it is clamped here. With `extend` the anchor stays
// where it is and the selection grows or shrinks.
void move_caret(Handle h, int to, bool extend) {
  EditData* d = data(h);
  if (!d) return;
  // Noted before the anchor moves: a selection that is now given up has to be redrawn as plain
  // text.
  bool had = d->anchor != d->caret;
  d->caret = std::clamp(to, 0, static_cast<int>(d->text.size()));
  if (!extend) d->anchor = d->caret;
  if (extend || had) redraw_control(h);
  show_caret_position(h);
  if (d->xoff) redraw_control(h);
}

void copy(Handle h) {
  EditData* d = data(h);
  // A password field gives nothing away to the clipboard, and an empty selection leaves the
  // clipboard's contents alone.
  if (!d || password(h) || sel_lo(*d) == sel_hi(*d)) return;
  set_clipboard_text(d->text.substr(static_cast<size_t>(sel_lo(*d)), static_cast<size_t>(sel_hi(*d) - sel_lo(*d))));
}

bool read_only(Handle h) { return (estyle(h) & es::ReadOnly) != 0; }

void undo(Handle h) {
  EditData* d = data(h);
  if (!d || !d->has_undo) return;
  // Undo swaps: a second undo redoes.
  std::swap(d->text, d->undo_text);
  ++d->version;
  // The positions travel with their text. After typing "d" behind "abc", undo brings back "abc"
  // with the caret at 3 and keeps "abcd" with the caret at 4 for the next call.
  std::swap(d->anchor, d->undo_anchor);
  std::swap(d->caret, d->undo_caret);
  d->anchor = std::min(d->anchor, static_cast<int>(d->text.size()));
  d->caret = std::min(d->caret, static_cast<int>(d->text.size()));
  d->modified = true;
  notify_parent(h, en::Update);
  if (!is_window(h)) return;
  repaint(h);
  notify_parent(h, en::Change);
}

void key_down(Handle h, uint16_t k) {
  EditData* d = data(h);
  if (!d) return;
  // A negative key state means that the key is held down.
  bool shift = get_key_state(vk::Shift) < 0, ctrl = get_key_state(vk::Control) < 0;
  int c = d->caret;
  switch (k) {
    case vk::Left: move_caret(h, ctrl ? word_left(*d, c) : step(*d, c, -1), shift); return;
    case vk::Right: move_caret(h, ctrl ? word_right(*d, c) : step(*d, c, 1), shift); return;
    case vk::Home: {
      if (ctrl) return move_caret(h, 0, shift);
      // The start of the line as shown, so in a wrapping field Home stops at a soft break as well.
      const Line& l = lines(h, *d)[static_cast<size_t>(line_of(h, *d, c))];
      return move_caret(h, l.start, shift);
    }
    case vk::End: {
      if (ctrl) return move_caret(h, static_cast<int>(d->text.size()), shift);
      const Line& l = lines(h, *d)[static_cast<size_t>(line_of(h, *d, c))];
      return move_caret(h, l.start + l.length, shift);
    }
    case vk::Up:
    case vk::Down:
    case vk::Prior:
    case vk::Next: {
      // In a one-line field Up and Down act like Left and Right, and the page keys do nothing.
      if (!multi(h)) {
        if (k == vk::Up) move_caret(h, step(*d, c, -1), shift);
        if (k == vk::Down) move_caret(h, step(*d, c, 1), shift);
        return;
      }
      int li = line_of(h, *d, c);
      int by = (k == vk::Up || k == vk::Down) ? 1 : visible_lines(h, *d);
      int to_line = (k == vk::Up || k == vk::Prior) ? li - by : li + by;
      const auto& ls = lines(h, *d);
      to_line = std::clamp(to_line, 0, static_cast<int>(ls.size()) - 1);
      if (k == vk::Prior || k == vk::Next) d->first_line = std::clamp(d->first_line + (to_line - li), 0, std::max(0, static_cast<int>(ls.size()) - 1));
      // The target is found as if the mouse had pointed there: same x, the row of the new line.
      // Going up from the top line gives a negative y, which index_at reads as one line higher.
      int x = x_of(h, *d, c), y = (to_line - d->first_line) * line_height(*d);
      move_caret(h, index_at(h, *d, {x, y}), shift);
      redraw_control(h);
      return;
    }
    case vk::Delete:
      if (read_only(h)) return;
      if (shift) {
        copy(h);
        replace_selection(h, "", true);
        return;
      }
      // Selects the next character, or a whole CR LF, so that the replacement removes it. At the
      // end of the text step() does not move and nothing happens.
      if (d->anchor == d->caret) d->caret = step(*d, c, 1);
      replace_selection(h, "", true);
      return;
    case vk::Insert:
      if (ctrl) copy(h);
      else if (shift && !read_only(h)) replace_selection(h, get_clipboard_text(), true);
      return;
    default: return;
  }
}

void char_typed(Handle h, uint8_t ch) {
  EditData* d = data(h);
  if (!d) return;
  // The cases are control codes as the keyboard delivers them in a character message; the arrow
  // keys and Delete are handled in key_down.
  switch (ch) {
    case 3: copy(h); return;                      // Ctrl+C
    case 22:                                      // Ctrl+V
      if (!read_only(h)) replace_selection(h, get_clipboard_text(), true);
      return;
    case 24:                                      // Ctrl+X
      if (read_only(h)) return;
      copy(h);
      replace_selection(h, "", true);
      return;
    case 26: if (!read_only(h)) undo(h); return;  // Ctrl+Z
    case 8:
      if (read_only(h)) return;
      // Selects the character before the caret, or a whole CR LF. Since this happens before
      // remember_undo, undoing a Backspace brings the character back selected.
      if (d->anchor == d->caret) d->anchor = step(*d, d->caret, -1);
      replace_selection(h, "", true);
      return;
    case 13:
      if (multi(h) && !read_only(h)) replace_selection(h, "\r\n", true);
      return;
    case 9:
      if (multi(h) && !read_only(h)) replace_selection(h, "\t", true);
      return;
    default:
      // Other control codes are dropped. `ch` is unsigned, so the characters from 128 up pass this
      // test.
      if (ch < 32 || read_only(h)) return;
      char s[2] = {static_cast<char>(ch), 0};
      replace_selection(h, s, true);
      return;
  }
}

// Moves the view and leaves caret and selection alone. `pos` counts only for the two thumb codes.
void scroll(Handle h, bool vertical, uint16_t code, int pos) {
  EditData* d = data(h);
  if (!d || !multi(h)) return;
  if (vertical) {
    int n = static_cast<int>(lines(h, *d).size()), vis = visible_lines(h, *d);
    int top = d->first_line;
    switch (code) {
      case sb::LineUp: --top; break;
      case sb::LineDown: ++top; break;
      case sb::PageUp: top -= vis; break;
      case sb::PageDown: top += vis; break;
      case sb::ThumbTrack: case sb::ThumbPosition: top = pos; break;
      case sb::Top: top = 0; break;
      case sb::Bottom: top = n; break;
      default: return;
    }
    // Also settles the rough values from above: Bottom sets the top line to n, and with 20 lines
    // and 6 visible that becomes 14.
    d->first_line = std::clamp(top, 0, std::max(0, n - vis));
  } else {
    int avg = Measure(d->font).average_width(), room = text_room(h);
    int x = d->xoff;
    switch (code) {
      case sb::LineLeft: x -= avg; break;
      case sb::LineRight: x += avg; break;
      case sb::PageLeft: x -= room; break;
      case sb::PageRight: x += room; break;
      case sb::ThumbTrack: case sb::ThumbPosition: x = pos; break;
      case sb::Left: x = 0; break;
      default: return;
    }
    d->xoff = std::max(0, x);
  }
  update_scroll_bars(h);
  redraw_control(h);
  // Not show_caret_position, which would scroll straight back to the caret.
  place_caret(h);
}

int32_t edit_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  switch (m) {
    case msg::Create: {
      EditData* d = data(h);
      if (!d) return -1;
      // These must be set before set_text below, because wrapping and the scroll bars depend on
      // them.
      d->wants_v = estyle(h) & ws::VScroll;
      d->wants_h = estyle(h) & ws::HScroll;
      auto* cs = reinterpret_cast<const CreateStruct*>(lp);
      set_text(h, cs && cs->name ? cs->name : get_window_text(h), false);
      return 0;
    }
    case msg::Size:
      update_scroll_bars(h);
      return 0;
    // paint() fills the whole client area itself, so nothing has to be erased beforehand.
    case msg::EraseBkgnd: return 1;
    case msg::Paint: {
      PaintStruct ps;
      Handle dc = begin_paint(h, ps);
      paint(h, dc);
      end_paint(h, ps);
      return 0;
    }
    case msg::GetDlgCode: {
      int32_t code = kDlgcHasSetSel | kDlgcWantChars | kDlgcWantArrows;
      // A multi-line field that takes Enter keeps it from the default button.
      auto* mm = reinterpret_cast<const Message*>(lp);
      // The message pointer may be null when the dialog asks in general and not about a certain
      // key.
      if (multi(h) && (estyle(h) & es::WantReturn) && mm && mm->message == msg::KeyDown && mm->wparam == vk::Return)
        code |= kDlgcWantAllKeys;
      return code;
    }
    case msg::SetFocus: {
      EditData* d = data(h);
      if (!d) return 0;
      // place_caret does nothing unless the field is marked as focused and owns the caret, so both
      // steps come before the scrolling that places it.
      d->focused = true;
      create_caret(h, 1, line_height(*d));
      show_caret_position(h);
      show_caret(h);
      redraw_control(h);
      notify_parent(h, en::SetFocus);
      return 0;
    }
    case msg::KillFocus: {
      record_focus_left(h);
      EditData* d = data(h);
      if (!d) return 0;
      d->focused = false;
      // Another window may have made its own caret by now; that one must stay.
      if (caret_owner() == h) destroy_caret();
      redraw_control(h);
      notify_parent(h, en::KillFocus);
      return 0;
    }
    case msg::Enable: redraw_control(h); return 0;
    case msg::SetFont:
      if (EditData* d = data(h)) {
        d->font = wp;
        // The caret is as high as a line, so a new font needs a new caret.
        if (caret_owner() == h) {
          create_caret(h, 1, line_height(*d));
          show_caret(h);
        }
      }
      update_scroll_bars(h);
      if (lp) repaint(h);
      return 0;
    case msg::GetFont: {
      EditData* d = data(h);
      return d ? d->font : 0;
    }
    case msg::SetText: {
      const char* t = reinterpret_cast<const char*>(lp);
      def_window_proc(h, m, wp, lp);
      set_text(h, t ? t : "", true);
      return 1;
    }
    case msg::GetText: {
      EditData* d = data(h);
      char* out = reinterpret_cast<char*>(lp);
      if (!d || !out || wp == 0) return 0;
      // `wp` is the buffer size with the terminator: a text of 10 characters and a size of 5 give
      // 4 characters, the closing 0 and the result 4.
      size_t n = std::min<size_t>(d->text.size(), static_cast<size_t>(wp) - 1);
      std::copy(d->text.begin(), d->text.begin() + static_cast<std::ptrdiff_t>(n), out);
      out[n] = 0;
      return static_cast<int32_t>(n);
    }
    case msg::GetTextLength: {
      EditData* d = data(h);
      return d ? static_cast<int32_t>(d->text.size()) : 0;
    }
    case msg::LButtonDown: {
      // Taking the focus notifies the parent, which is why the state is fetched only afterwards.
      if (get_focus() != h) set_focus(h);
      EditData* d = data(h);
      if (!d) return 0;
      int i = index_at(h, *d, unpack_point(lp));
      move_caret(h, i, (wp & kMkShift) != 0);
      if ((d = data(h))) {
        d->tracking = true;
        d->press_line = recorder().handling();
        // With the capture, moves outside the field arrive here too, so a selection can be drawn
        // beyond its edges.
        set_capture(h);
        redraw_control(h);
      }
      return 0;
    }
    case msg::MouseMove: {
      EditData* d = data(h);
      if (!d || !d->tracking) return 0;
      move_caret(h, index_at(h, *d, unpack_point(lp)), true);
      return 0;
    }
    case msg::LButtonUp: {
      EditData* d = data(h);
      if (d && d->tracking) {
        // Cleared first, so that a move arriving while the capture is released no longer extends
        // the selection.
        d->tracking = false;
        if (get_capture() == h) release_capture();
        // A click into the field is its press: the replay clicks it in the middle.
        record_press(h, d->press_line);
      }
      return 0;
    }
    case msg::LButtonDblClk: {
      EditData* d = data(h);
      if (!d) return 0;
      int i = index_at(h, *d, unpack_point(lp));
      // The + 1 keeps a hit on a word's first letter in that word: in "one two", position 4 asks
      // word_left(5) and gets 4, whereas word_left(4) would go back to 0.
      d->anchor = word_left(*d, std::min(i + 1, static_cast<int>(d->text.size())));
      int e = i;
      while (e < static_cast<int>(d->text.size()) && is_word_char(d->text[static_cast<size_t>(e)])) ++e;
      d->caret = e;
      repaint(h);
      return 0;
    }
    case msg::KeyDown: {
      TypedChange change(h);
      key_down(h, wp);
      return 0;
    }
    case msg::Char: {
      TypedChange change(h);
      char_typed(h, static_cast<uint8_t>(wp));
      return 0;
    }
    case msg::VScroll: scroll(h, true, wp, lo_word(lp)); return 0;
    case msg::HScroll: scroll(h, false, wp, lo_word(lp)); return 0;
    case msg::Cut:
      if (!read_only(h)) {
        TypedChange change(h);
        copy(h);
        replace_selection(h, "", true);
      }
      return 0;
    case msg::Copy: copy(h); return 0;
    case msg::Paste:
      if (!read_only(h)) {
        TypedChange change(h);
        replace_selection(h, get_clipboard_text(), true);
      }
      return 0;
    case msg::Clear:
      if (!read_only(h)) {
        TypedChange change(h);
        replace_selection(h, "", true);
      }
      return 0;
    case msg::Undo:
    case em::Undo: {
      EditData* d = data(h);
      // Checked here because the result tells the caller whether there was anything to undo.
      if (!d || !d->has_undo) return 0;
      TypedChange change(h);
      undo(h);
      return 1;
    }
    case em::CanUndo: {
      EditData* d = data(h);
      return d && d->has_undo ? 1 : 0;
    }
    case em::EmptyUndoBuffer:
      if (EditData* d = data(h)) d->has_undo = false;
      return 0;
    case em::GetSel: {
      EditData* d = data(h);
      return d ? make_long(static_cast<uint16_t>(sel_lo(*d)), static_cast<uint16_t>(sel_hi(*d))) : 0;
    }
    case em::SetSel: {
      EditData* d = data(h);
      if (!d) return 0;
      int n = static_cast<int>(d->text.size());
      // The long parameter: start in the low word, end in the high word; an end of
      // 0xFFFF (or beyond the text) is the end of the text; a start of 0xFFFF takes the
      // selection away.
      uint16_t s = lo_word(lp), e = hi_word(lp);
      // Examples: 0x00050002 selects 2 to 5 with the caret at 5, and 0xFFFF0000 selects the whole
      // text.
      if (s == 0xFFFF) {
        d->anchor = d->caret;
      } else {
        d->anchor = std::min<int>(s, n);
        d->caret = e == 0xFFFF ? n : std::min<int>(e, n);
      }
      repaint(h);
      return 1;
    }
    case em::ReplaceSel: {
      const char* t = reinterpret_cast<const char*>(lp);
      // A program's replacement is undoable too, and reported like typing.
      replace_selection(h, t ? t : "", true);
      return 0;
    }
    case em::GetLineCount: {
      EditData* d = data(h);
      return d ? static_cast<int32_t>(lines(h, *d).size()) : 0;
    }
    case em::LineIndex: {
      EditData* d = data(h);
      if (!d) return -1;
      // The parameter is 16 bits wide, so 0xFFFF becomes -1, which stands for the line with the
      // caret.
      int li = static_cast<int16_t>(wp);
      if (li == -1) li = line_of(h, *d, d->caret);
      const auto& ls = lines(h, *d);
      if (li < 0 || li >= static_cast<int>(ls.size())) return -1;
      return ls[static_cast<size_t>(li)].start;
    }
    case em::LineFromChar: {
      EditData* d = data(h);
      if (!d) return 0;
      int i = static_cast<int16_t>(wp);
      if (i == -1) i = d->caret;
      // Out-of-range positions are clamped, so the answer is the number of an existing line.
      return line_of(h, *d, std::clamp(i, 0, static_cast<int>(d->text.size())));
    }
    case em::LineLength: {
      EditData* d = data(h);
      if (!d) return 0;
      int i = static_cast<int16_t>(wp);
      if (i == -1) i = d->caret;
      i = std::clamp(i, 0, static_cast<int>(d->text.size()));
      return lines(h, *d)[static_cast<size_t>(line_of(h, *d, i))].length;
    }
    case em::GetLine: {
      // The buffer's first word holds its size; the line is copied without a terminator.
      EditData* d = data(h);
      char* out = reinterpret_cast<char*>(lp);
      if (!d || !out) return 0;
      // Low byte first: the bytes 0x50 and 0x00 mean 80. It has to be read before the copy, which
      // overwrites the same two bytes.
      int size = static_cast<uint8_t>(out[0]) | (static_cast<uint8_t>(out[1]) << 8);
      int li = static_cast<int16_t>(wp);
      const auto& ls = lines(h, *d);
      if (li < 0 || li >= static_cast<int>(ls.size())) return 0;
      const Line& l = ls[static_cast<size_t>(li)];
      int n = std::min(size, l.length);
      std::copy_n(d->text.begin() + l.start, n, out);
      return n;
    }
    case em::LimitText:
      // Zero means the largest 16-bit value. A text already longer than the new limit is not
      // shortened.
      if (EditData* d = data(h)) d->limit = wp ? wp : 0xFFFF;
      return 0;
    case em::GetModify: {
      EditData* d = data(h);
      return d && d->modified ? 1 : 0;
    }
    case em::SetModify:
      if (EditData* d = data(h)) d->modified = wp != 0;
      return 0;
    case em::SetPasswordChar:
      if (EditData* d = data(h)) {
        d->password = static_cast<uint8_t>(wp);
        uint32_t st = estyle(h);
        // password() goes by the style bit, so the bit has to follow the character; setting 0
        // shows the text again.
        if (!multi(h)) set_window_long(h, gw::Style, static_cast<int32_t>(wp ? (st | es::Password) : (st & ~es::Password)));
        repaint(h);
      }
      return 1;
    case em::GetPasswordChar: {
      EditData* d = data(h);
      return d ? d->password : 0;
    }
    case em::SetReadOnly: {
      uint32_t st = estyle(h);
      // The style bit is the only place where this is kept. It holds back keys and clipboard
      // commands; set_text and em::ReplaceSel do not look at it.
      set_window_long(h, gw::Style, static_cast<int32_t>(wp ? (st | es::ReadOnly) : (st & ~es::ReadOnly)));
      return 1;
    }
    case em::GetFirstVisibleLine: {
      EditData* d = data(h);
      return d ? d->first_line : 0;
    }
    case em::LineScroll: {
      EditData* d = data(h);
      if (!d || !multi(h)) return 0;
      // Lines in the low word, characters in the high word.
      int dl = static_cast<int16_t>(lo_word(lp)), dc = static_cast<int16_t>(hi_word(lp));
      int n = static_cast<int>(lines(h, *d).size());
      // Goes further than scroll(): here even the last line may become the top one.
      d->first_line = std::clamp(d->first_line + dl, 0, std::max(0, n - 1));
      // The count of characters is signed and turned into pixels by the average width: 3 at 7
      // pixels each move by 21.
      d->xoff = std::max(0, d->xoff + dc * Measure(d->font).average_width());
      update_scroll_bars(h);
      redraw_control(h);
      place_caret(h);
      return 1;
    }
    case em::Scroll:
      scroll(h, true, wp, 0);
      return 1;
    case em::GetRect: {
      auto* out = reinterpret_cast<Rect*>(lp);
      if (out) *out = get_client_rect(h).inflate(-kMargin, 0);
      return 0;
    }
    case em::FmtLines: return wp != 0;
    // Text handles, word-break procedures and tab stops of fields are not kept.
    case em::SetHandle:
    case em::GetHandle:
    case em::SetWordBreak:
    case em::SetWordBreakProc:
    case em::GetWordBreakProc:
    case em::SetTabStops:
    case em::SetRect:
    case em::SetRectNp:
    case em::GetThumb:
      return 0;
    default: return def_window_proc(h, m, wp, lp);
  }
}

}  // namespace

// Without the DblClks style a second click would arrive as another plain press, and
// double-clicking would not select a word.
void register_edit_class() { register_class({"EDIT", cs::DblClks, &edit_proc, 0, 0, 0, 0}); }

}  // namespace zintar::platform::user

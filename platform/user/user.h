// The window manager: windows and classes, the message queue, input, focus and activation,
// invalidation and painting, and the default behaviour of windows (frame, caption, menu bar,
// system commands, moving and sizing). One thread, one queue.
//
// Every call validates the handles it is given: a stale or made-up handle gets the answer an
// invalid handle gets (0, false, no effect), never a crash.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"
#include "platform/base/handles.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window_data.h"

namespace zintar::platform::user {

// ---- The system ----
// Starts the window manager on a screen of that size: the desktop window and the classes
// of the system. Calling it again starts afresh (tests).
void init(int screen_width, int screen_height);
// Forgets every window, class and message (tests).
void shutdown();
bool initialized();
Handle desktop_window();
Size screen_size();

// ---- Classes ----
struct ClassInfo {
  std::string name;
  uint32_t style = 0;
  WndProc proc = nullptr;
  int wnd_extra = 0;
  Handle icon = 0;
  Handle cursor = 0;
  Handle background = 0;
};
bool register_class(const ClassInfo& info);
bool unregister_class(std::string_view name);
bool class_registered(std::string_view name);
std::string class_name(Handle hwnd);
uint32_t class_style(Handle hwnd);
Handle class_background(Handle hwnd);
// Class words: -10 background, -12 cursor, -14 icon, -26 style.
int32_t set_class_word(Handle hwnd, int index, int32_t value);
int32_t get_class_word(Handle hwnd, int index);

// ---- Windows ----
// x or y as kUseDefault: the system chooses.
constexpr int kUseDefault = -32768;
struct CreateParams {
  std::string class_name;
  std::string text;
  uint32_t style = 0;
  uint32_t ex_style = 0;
  int x = kUseDefault, y = kUseDefault, width = kUseDefault, height = kUseDefault;
  Handle parent = 0;  // the parent of a child, the owner of a top-level window
  Handle menu = 0;    // the menu bar of a top-level window
  uint16_t id = 0;    // the identifier of a child
  const void* param = nullptr;
};
Handle create_window(const CreateParams& p);
bool destroy_window(Handle hwnd);
bool is_window(Handle hwnd);
bool is_window_visible(Handle hwnd);  // visible and all ancestors too
bool is_window_enabled(Handle hwnd);
bool enable_window(Handle hwnd, bool enable);  // returns whether it was disabled before
Handle get_parent(Handle hwnd);     // the parent of a child, the owner of a top-level window
Handle get_owner(Handle hwnd);
Handle get_top_level(Handle hwnd);  // the window itself for a top-level window
bool is_child(Handle parent, Handle hwnd);
std::vector<Handle> child_windows(Handle hwnd);  // topmost first
std::vector<Handle> top_level_windows();         // topmost first
Handle get_dlg_item(Handle dialog, int id);
int get_dlg_ctrl_id(Handle hwnd);
uint32_t get_style(Handle hwnd);

Rect get_window_rect(Handle hwnd);  // screen coordinates
Rect get_client_rect(Handle hwnd);  // client coordinates: 0, 0, width, height
Point client_to_screen(Handle hwnd, Point p);
Point screen_to_client(Handle hwnd, Point p);
bool set_window_pos(Handle hwnd, Handle insert_after, int x, int y, int cx, int cy, unsigned flags);
bool move_window(Handle hwnd, int x, int y, int width, int height, bool repaint);
bool show_window(Handle hwnd, int cmd);  // returns whether it was visible before
bool is_iconic(Handle hwnd);
bool is_zoomed(Handle hwnd);
bool bring_window_to_top(Handle hwnd);
// The deepest visible, enabled window at a screen point (0 when only the desktop).
Handle window_from_point(Point screen);
Handle child_window_from_point(Handle parent, Point client);

bool set_window_text(Handle hwnd, std::string_view text);  // Windows-1252
std::string get_window_text(Handle hwnd);
int32_t get_window_long(Handle hwnd, int index);
int32_t set_window_long(Handle hwnd, int index, int32_t value);
uint16_t get_window_word(Handle hwnd, int index);
uint16_t set_window_word(Handle hwnd, int index, uint16_t value);
WndProc get_window_proc(Handle hwnd);
WndProc set_window_proc(Handle hwnd, WndProc proc);
WindowData* window_data(Handle hwnd);
void set_window_data(Handle hwnd, std::unique_ptr<WindowData> data);

// ---- Messages ----
int32_t send_message(Handle hwnd, uint16_t message, uint16_t wparam = 0, intptr_t lparam = 0);
bool post_message(Handle hwnd, uint16_t message, uint16_t wparam = 0, intptr_t lparam = 0);
void post_quit_message(int code);
// Non-blocking: the next message for hwnd (0: any) in min..max (0, 0: all).
bool peek_message(Message& out, Handle hwnd = 0, uint16_t min = 0, uint16_t max = 0, bool remove = true);
// Blocking: false when the message is the quit message.
bool get_message(Message& out, Handle hwnd = 0, uint16_t min = 0, uint16_t max = 0);
// Makes character messages from key messages.
bool translate_message(const Message& m);
int32_t dispatch_message(const Message& m);
// Blocks until a message is waiting (the host and the scripted input are asked meanwhile).
void wait_message();
int32_t def_window_proc(Handle hwnd, uint16_t message, uint16_t wparam, intptr_t lparam);
uint32_t message_time();
// The code of the quit message once it has been posted.
bool quit_posted(int* code = nullptr);
// Called while the queue is empty and a caller blocks: delivers scripted input, asks the
// host. Returns false when no input will ever come (a finished script without a host).
using IdleSource = bool (*)();
void set_idle_source(IdleSource s);
// Called regularly from peek_message (at most about once a millisecond): asks the host for
// input and presents the screen.
using HostPump = void (*)(bool blocking);
void set_host_pump(HostPump p);
// Nothing a peek could find or do: no message, quit, paint or timer, no host pump, no removed
// object to free. The message pump closes its gate on this (platform/base/pump_gate.h).
bool pump_idle();

// ---- Timers ----
// A timer makes a timer message (short: its identifier, long: its procedure) when the queue
// is empty and its interval has passed since it was set or last reported; one message at a
// time, however long it waited. A timer of a window is identified by the window and its
// identifier (setting it again restarts it); a timer without a window gets an identifier
// of the system, which set_timer returns. A timer message with a procedure calls it
// from dispatch_message instead of a window procedure. Timers of a window end with it.
using TimerProc = void (*)(Handle hwnd, uint16_t message, uint16_t id, uint32_t time);
uint16_t set_timer(Handle hwnd, uint16_t id, uint32_t interval_ms, TimerProc proc = nullptr);
bool kill_timer(Handle hwnd, uint16_t id);
// Whether any timer is set (a headless run whose input is used up goes on with its timers).
bool timers_active();
// The milliseconds since the system started, as message times count them. A headless run
// waiting for nothing but a timer moves this clock on to the timer instead of sleeping.
uint32_t tick_count();

// ---- Scroll bars ----
// The bars of a window with the vertical or horizontal scroll style lie in its frame; a
// window of the class "SCROLLBAR" is a bar of its own (kind Ctl). The system moves no
// position by itself: the bar reports what the user did as a scroll message (short: the
// code, long: the position in the low word for the thumb codes and the control in the high
// word) and the owner sets the position. A window bar whose range is made empty
// (min = max) disappears; a range given again brings it back. Ranges span at most 32767.
namespace sb {
enum : int { Horz = 0, Vert = 1, Ctl = 2, Both = 3 };
enum : uint16_t {
  LineUp = 0, LineLeft = 0, LineDown = 1, LineRight = 1, PageUp = 2, PageLeft = 2, PageDown = 3, PageRight = 3,
  ThumbPosition = 4, ThumbTrack = 5, Top = 6, Left = 6, Bottom = 7, Right = 7, EndScroll = 8,
};
}  // namespace sb
int set_scroll_pos(Handle hwnd, int bar, int pos, bool redraw);  // the old position; 0 on failure
int get_scroll_pos(Handle hwnd, int bar);
bool set_scroll_range(Handle hwnd, int bar, int min, int max, bool redraw);
bool get_scroll_range(Handle hwnd, int bar, int& min, int& max);
bool show_scroll_bar(Handle hwnd, int bar, bool show);
// A control's own window bar made to show 0..max at pos, without redrawing; true when the
// range, the position or whether the bar is shown changed (the frame then needs a redraw).
bool sync_scroll_bar(Handle hwnd, int bar, int max, int pos);

// ---- The clipboard (text) ----
// Edit controls cut, copy and paste through it. Without a host clipboard (set by whoever
// owns the display) the text stays in the window manager.
using ClipboardGet = std::string (*)();
using ClipboardSet = void (*)(const std::string& cp1252);
void set_clipboard_host(ClipboardGet get, ClipboardSet set);
std::string get_clipboard_text();  // Windows-1252
void set_clipboard_text(const std::string& cp1252);
// Programs open the clipboard for a window, empty it or hand it a text, and close it. It is
// open for one window at a time: opening it while another window holds it fails, and emptying
// or handing over a text needs it open.
bool open_clipboard(Handle owner);
bool close_clipboard();
bool empty_clipboard();
bool put_clipboard_text(const std::string& cp1252);

// ---- The caret ----
// One caret for the system, owned by one window: a bar inverted on the owner's client
// area. It starts hidden; every hide needs a show to undo it. Painting takes it away in
// begin_paint and brings it back in end_paint, so that it never leaves pixels behind. It
// blinks (every blink time) only while a display shows the screen: a headless screen keeps
// it steady, so that screenshots do not depend on timing.
bool create_caret(Handle hwnd, int width, int height);
bool destroy_caret();
bool show_caret(Handle hwnd);  // hwnd 0: whatever window owns the caret
bool hide_caret(Handle hwnd);
bool set_caret_pos(int x, int y);  // client coordinates of the owner
Point get_caret_pos();
Handle caret_owner();
void set_caret_blink_time(uint32_t ms);
uint32_t get_caret_blink_time();

// ---- Input (from the display backend and the scripted input) ----
void input_key(uint8_t vk, bool down, bool host_text = false);
void input_char(uint8_t ch);  // a character typed without a key (Windows-1252)
void input_mouse_move(Point screen);
void input_mouse_button(int button, bool down, Point screen);  // 0 left, 1 right, 2 middle
// The state of a key as the messages taken so far saw it (high bit: down; low bit:
// toggled), and the state now, with the input not yet taken from the queue.
int16_t get_key_state(uint8_t vk);
int16_t get_async_key_state(uint8_t vk);
void get_keyboard_state(uint8_t out[256]);
void set_keyboard_state(const uint8_t in[256]);
Point get_cursor_pos();

// ---- Focus, activation, capture ----
Handle set_focus(Handle hwnd);  // returns the window that had the focus
Handle get_focus();
Handle set_active_window(Handle hwnd);
Handle get_active_window();
Handle set_capture(Handle hwnd);
void release_capture();
Handle get_capture();

// ---- Painting ----
struct PaintStruct {
  Handle dc = 0;
  bool erase = false;  // the background still needs erasing
  Rect paint;          // client coordinates
};
bool invalidate_rect(Handle hwnd, const Rect* client, bool erase);
bool validate_rect(Handle hwnd, const Rect* client);
bool update_window(Handle hwnd);
bool redraw_window(Handle hwnd, const Rect* client, unsigned flags);
bool get_update_rect(Handle hwnd, Rect& out);
Handle begin_paint(Handle hwnd, PaintStruct& ps);
void end_paint(Handle hwnd, const PaintStruct& ps);
Handle get_dc(Handle hwnd);         // client area; 0: the desktop
Handle get_window_dc(Handle hwnd);  // the whole window with its frame
bool release_dc(Handle hwnd, Handle dc);
// Redraws the frame (caption, borders, menu bar) now.
void redraw_frame(Handle hwnd);

// ---- The screen ----
// Composes the desktop and the visible top-level windows in Z order. Cheap to ask whether
// anything changed since the last composition.
bool screen_changed();
const gdi::Surface& compose_screen();
// An outline drawn over the screen while a window is moved or sized (empty: none).
void set_tracking_frame(const Rect& r);

// ---- System metrics and colours ----
namespace sm {
enum : int {
  CxScreen = 0, CyScreen = 1, CxVScroll = 2, CyHScroll = 3, CyCaption = 4, CxBorder = 5, CyBorder = 6,
  CxDlgFrame = 7, CyDlgFrame = 8, CyVThumb = 9, CxHThumb = 10, CxIcon = 11, CyIcon = 12, CxCursor = 13,
  CyCursor = 14, CyMenu = 15, CxFullScreen = 16, CyFullScreen = 17, CxMin = 28, CyMin = 29, CxSize = 30,
  CySize = 31, CxFrame = 32, CyFrame = 33, CxMinTrack = 34, CyMinTrack = 35, CxDoubleClk = 36, CyDoubleClk = 37,
};
}  // namespace sm
int get_system_metrics(int index);

namespace color {
enum : int {
  ScrollBar = 0, Background = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4, Window = 5,
  WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9, ActiveBorder = 10, InactiveBorder = 11,
  AppWorkspace = 12, Highlight = 13, HighlightText = 14, BtnFace = 15, BtnShadow = 16, GrayText = 17,
  BtnText = 18, InactiveCaptionText = 19, BtnHighlight = 20, Count = 21,
};
}  // namespace color
gdi::ColorRef get_sys_color(int index);
// A brush of a system colour that lives as long as the system (never delete it).
Handle get_sys_color_brush(int index);
// A class background given as a system colour index + 1 becomes its brush.
Handle resolve_background(Handle background);

// ---- Text drawing ----
namespace dt {
enum : unsigned {
  Left = 0x0000, Center = 0x0001, Right = 0x0002, VCenter = 0x0004, Bottom = 0x0008, WordBreak = 0x0010,
  SingleLine = 0x0020, ExpandTabs = 0x0040, NoClip = 0x0100, CalcRect = 0x0400, NoPrefix = 0x0800,
};
}  // namespace dt
// Draws text into a rectangle; "&" marks the next character as the mnemonic (underlined),
// "&&" is an ampersand. Returns the height of the drawn text.
int draw_text(Handle dc, std::string_view text, Rect& r, unsigned flags);
void draw_focus_rect(Handle dc, const Rect& r);

// ---- Answers from scripted input to a modal box ----
// A modal box that can take a scripted answer registers here while it is open. The sink
// presses the button and returns true, or returns false when the box has no such button;
// button 0 is the box's default button (what a headless box without an answer returns).
using AnswerSink = bool (*)(int button);
void set_answer_sink(AnswerSink s);
AnswerSink answer_sink();

}  // namespace zintar::platform::user

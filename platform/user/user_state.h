// The window manager's global state: one instance for the process, and all of it, so that
// shutdown() starts the next init() afresh.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/pump_gate.h"
#include "platform/gdi/surface.h"
#include "platform/user/message_trace.h"
#include "platform/user/three_d_library.h"
#include "platform/user/user.h"
#include "platform/user/window.h"

namespace zintar::platform::user::detail {

constexpr int kMaxSurfaceSide = 4096;
// Two presses of a button at most this far apart (and 4 pixels) make a double click.
constexpr uint32_t kDoubleClickMs = 500;

struct MessageBoxData;  // the message box being shown (message_box_window.cpp)

struct Timer {
  Handle hwnd = 0;
  uint16_t id = 0;
  uint32_t interval = 0;
  uint32_t due = 0;  // tick of the next message
  TimerProc proc = nullptr;
  bool system = false;  // the window manager's own (a held scroll arrow): keeps no run alive
};

struct Caret {
  Handle hwnd = 0;
  int width = 0, height = 0;
  Point pos;
  int hidden = 1;      // hides not yet undone by shows (visible at 0)
  bool drawn = false;  // inverted on the window now
  bool blink_off = false;
  uint32_t blink_ms = 500;
  uint32_t last_blink = 0;
  int painting = 0;  // paints of its window (or an ancestor) under way
};

struct UserState {
  bool initialized = false;
  Handle desktop = 0;
  Size screen{1024, 768};
  std::vector<std::shared_ptr<WindowClass>> classes;

  Handle focus = 0;
  Handle active = 0;
  Handle capture = 0;

  std::deque<Message> queue;
  bool quit = false;
  int quit_code = 0;
  int windows_to_paint = 0;  // windows with a non-empty update area
  int depth = 0;             // window procedures running
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  uint32_t skipped_ms = 0;  // time a headless wait jumped over to reach a timer

  std::vector<Timer> timers;
  Caret caret;
  std::string clipboard;
  ClipboardGet clipboard_get = nullptr;
  ClipboardSet clipboard_set = nullptr;
  bool clipboard_open = false;
  Handle clipboard_opener = 0;
  uint16_t next_system_timer = 0x7F00;

  // The keys as the messages taken from the queue saw them, and as they are now.
  uint8_t keys[256] = {};
  uint8_t async_keys[256] = {};
  Point cursor;
  Handle mouse_window = 0;  // the window the last mouse message went to

  IdleSource idle = nullptr;
  HostPump host = nullptr;
  uint32_t peeks = 0;
  std::chrono::steady_clock::time_point last_host{};
  AnswerSink answer = nullptr;
  MessageTraceHook trace = nullptr;  // told of each message a window procedure gets
  void* trace_context = nullptr;

  // Double clicks: the last button press.
  uint32_t click_time = 0;
  Point click_pt;
  int click_button = -1;
  Handle click_window = 0;

  std::shared_ptr<gdi::Surface> screen_surface = std::make_shared<gdi::Surface>();
  uint64_t composed_at = ~0ULL;
  Rect tracking;
  std::vector<Handle> sys_brushes;

  // Default-positioned overlapped windows cascade: the next one's step.
  int cascade = 0;
  // Alt or F10 went down with no other key since: its release enters the menu bar.
  bool alt_alone = false;
  // The 3-D look of dialogs and buttons.
  bool three_d = false;
  // The built-in 3-D controls library (three_d_library.cpp): what it reports, how often it
  // is loaded, the registered task and whether that task asked for automatic subclassing.
  three_d::LibraryModel three_d_model;
  int three_d_loads = 0;
  uint16_t three_d_task = 0;
  bool three_d_subclassing = false;
  // The information context menu texts are measured in (made on first need).
  Handle menu_text_dc = 0;
  // The innermost message box being shown and its window; its class registered.
  MessageBoxData* box = nullptr;
  Handle box_window = 0;
  bool box_class_registered = false;
};

UserState& state();
std::shared_ptr<WindowClass> find_class(std::string_view name);

// Internal steps shared by the files of the window manager.
void register_system_classes();
void paint_count_changed(Window& w, bool had, bool has);
void notify_parents(Window& child, uint16_t event, intptr_t lparam);
void activate_on_show(Handle hwnd);
void focus_gone(Handle hwnd);  // the window is going away: focus, capture, activation move on
void destroy_owned_menus(Window& w);
void nc_calc_size(Handle hwnd);
void recompute_client(Window& w);
Rect window_area_in_parent(const Window& w);
void invalidate_area_of(Handle parent, const Rect& screen_area);
void resize_surface(Window& w);
int32_t system_command(Handle hwnd, uint16_t cmd, Point pt);
int32_t nc_hit_test(Handle hwnd, Point screen);
void nc_paint(Handle hwnd);
void nc_mouse(Handle hwnd, uint16_t message, int hit, Point screen);
Handle default_system_menu();
uint32_t now_ms();
// The timer message of a due timer for hwnd (0: any), if one is; `remove` restarts its interval.
bool due_timer(Message& out, Handle hwnd_filter, bool remove);
// Ticks until the earliest timer is due (0: one is due now); -1 without timers. The system's
// own timers count only when asked for.
int64_t ms_to_next_timer(bool with_system);
// A timer of the window manager itself: reported like any other, but a headless wait does
// not move the clock on to it, so that a loop waiting for the mouse ends when no input comes.
void set_system_timer(Handle hwnd, uint16_t id, uint32_t interval_ms);
void kill_window_timers(Handle hwnd);
// The caret off the screen while its window paints, and back after; its blinking.
void caret_paint_begin(Handle hwnd);
void caret_paint_end(Handle hwnd);
void caret_blink();
void caret_window_gone(Handle hwnd);
// The key state follows the key and button messages as they are taken from the queue.
void key_state_of_message(const Message& m);

}  // namespace zintar::platform::user::detail

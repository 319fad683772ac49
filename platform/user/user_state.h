// The window manager's global state: one instance for the process, and all of it, so that
// shutdown() starts the next init() afresh.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/user/message_trace.h"
#include "platform/user/user.h"
#include "platform/user/window.h"

namespace zintar::platform::user::detail {

constexpr int kMaxSurfaceSide = 4096;
// Two presses of a button at most this far apart (and 4 pixels) make a double click.
constexpr uint32_t kDoubleClickMs = 500;

struct MessageBoxData;  // the message box being shown (message_box_window.cpp)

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
// The key state follows the key and button messages as they are taken from the queue.
void key_state_of_message(const Message& m);

}  // namespace zintar::platform::user::detail

// Start and end of the window manager, the desktop window, and handle lookup.
#include "platform/gdi/gdi.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {

// Built on first use and kept at one address for the whole process; shutdown() assigns over it, so
// a reference held across a reset stays valid but sees the fresh values.
UserState& state() {
  static UserState s;
  return s;
}

// Real time since start plus the time jumped over: 5000 ms elapsed and 2000 skipped give 7000. The
// sum wraps at 32 bits.
uint32_t now_ms() {
  return static_cast<uint32_t>(
             std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - state().start)
                 .count()) +
         state().skipped_ms;
}

namespace {

int32_t desktop_proc(Handle hwnd, uint16_t m, uint16_t wp, intptr_t lp) {
  if (m == msg::EraseBkgnd) {
    Rect r = get_client_rect(hwnd);
    gdi::fill_rect(static_cast<Handle>(wp), r, get_sys_color_brush(color::Background));
    return 1;
  }
  return def_window_proc(hwnd, m, wp, lp);
}

// Where a window context draws: the surface of its top-level window (or the desktop's),
// clipped to the window and to the client areas of all its ancestors.
bool resolve_target(Handle hwnd, bool whole, gdi::DeviceTarget& out) {
  Window* w = win(hwnd);
  if (!w) return false;
  Window* top = w;
  while (top->is_child()) {
    Window* p = win(top->parent);
    if (!p) return false;
    top = p;
  }
  if (!top->surface) return false;
  Rect area = whole ? w->rect : w->client;
  Rect clip = area;
  // Each ancestor's client area narrows the clip, so a child partly outside its parent draws only
  // the part inside.
  for (Window* a = w; a->is_child();) {
    Window* p = win(a->parent);
    if (!p) break;
    clip = clip.intersect(p->client);
    a = p;
  }
  clip = clip.intersect(top->rect);
  out.surface = top->surface.get();
  // Screen coordinates become surface coordinates: an area starting at x 130 in a top-level window
  // at x 100 gets origin 30.
  out.origin = {area.left - top->rect.left, area.top - top->rect.top};
  out.clip = clip.offset(-top->rect.left, -top->rect.top);
  return true;
}

}  // namespace
}  // namespace detail

using namespace detail;

Window* win(Handle h) { return handle_table().get<Window>(h); }

void shutdown() {
  UserState& s = state();
  handle_table().clear();
  // Hooks such as the idle source and host pump are cleared too, and the clock restarts. As init()
  // comes through here, they must be set after it.
  s = UserState{};
}

void init(int screen_width, int screen_height) {
  shutdown();
  UserState& s = state();
  s.screen = {screen_width, screen_height};
  s.initialized = true;
  gdi::set_display_size(screen_width, screen_height);
  gdi::set_window_target_resolver(&resolve_target);
  // Must precede the find_class call below, which looks this class up.
  register_class({"#32769", 0, &desktop_proc, 0, 0, 0, 0});
  register_system_classes();

  auto d = std::make_unique<Window>();
  d->cls = find_class("#32769");
  d->proc = &desktop_proc;
  d->style = ws::Visible | ws::ClipChildren;
  d->rect = d->client = {0, 0, screen_width, screen_height};
  // Set by hand, since the desktop is built here without create_window.
  d->created = true;
  d->surface = std::make_shared<gdi::Surface>(screen_width, screen_height, gdi::pixel_of(get_sys_color(color::Background)));
  d->surface->set_on_screen(true);
  s.desktop = handle_table().add(std::move(d));
  s.screen_surface->resize(screen_width, screen_height);
  s.cursor = {screen_width / 2, screen_height / 2};
}

bool initialized() { return state().initialized; }
Handle desktop_window() { return state().desktop; }
Size screen_size() { return state().screen; }

}  // namespace zintar::platform::user

// Creating and destroying windows, and the tree of parents, children and owners.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/menu.h"
#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {
namespace {

void unlink(Window& w) {
  if (Window* p = win(w.parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
  }
}

// Frees what the window holds and makes its handle invalid.
void release(Handle h) {
  Window* w = win(h);
  if (!w) return;
  // Needs the old state of update and internal_paint, so it comes before they are cleared;
  // otherwise a waiting paint would stay counted for a window that is gone.
  paint_count_changed(*w, !w->update.empty() || w->internal_paint, false);
  w->update = {};
  w->internal_paint = false;
  unlink(*w);
  if (w->dc) gdi::delete_dc(w->dc);
  w->dc = 0;
  destroy_owned_menus(*w);
  if (w->surface) gdi::Surface::note_screen_change();
  w->surface.reset();
  UserState& s = state();
  // The shared state must not go on naming a handle that is about to become invalid.
  if (s.mouse_window == h) s.mouse_window = 0;
  if (s.click_window == h) s.click_window = 0;
  kill_window_timers(h);
  caret_window_gone(h);
  // Comes last, because the steps above still work on the Window behind the handle.
  handle_table().remove(h);
}

// Destroy goes from the parent down and NcDestroy from the bottom up: at Destroy a window still
// has its children, at NcDestroy they have been released. No step may keep a Window pointer across
// a message.
void destroy_tree(Handle h) {
  send_message(h, msg::Destroy);
  if (Window* w = win(h)) {
    // A copy, because each child's release takes it out of the original list.
    std::vector<Handle> kids = w->children;
    for (Handle c : kids) {
      if (Window* cw = win(c)) {
        // Makes destroy_window refuse this child if a handler calls it during the teardown.
        cw->destroying = true;
        focus_gone(c);
        destroy_tree(c);
      }
    }
  }
  send_message(h, msg::NcDestroy);
  release(h);
}

Rect default_rect(const CreateParams& p, uint32_t style) {
  Size scr = state().screen;
  int x = p.x, y = p.y, w = p.width, h = p.height;
  bool overlapped = !(style & (ws::Popup | ws::Child));
  if (overlapped && x == kUseDefault) {
    int step = get_system_metrics(sm::CyCaption) + get_system_metrics(sm::CyFrame);
    // A default x sets y too, whatever the caller gave. With a caption of 20 and a frame of 4,
    // counter values 0, 1, 2 give 0, 24, 48; at 8 the row starts again at 0.
    x = y = (state().cascade++ % 8) * step;
  }
  if (x == kUseDefault) x = 0;
  if (y == kUseDefault) y = 0;
  // A default width sets the height as well: on a 640 x 480 screen the window becomes 480 x 360.
  if (overlapped && w == kUseDefault) {
    w = scr.cx * 3 / 4;
    h = scr.cy * 3 / 4;
  }
  if (w == kUseDefault) w = 0;
  if (h == kUseDefault) h = 0;
  // Kept in the 16-bit range of the window system, whatever the caller asked for.
  x = clamp_coord(x);
  y = clamp_coord(y);
  return {x, y, x + std::clamp(w, 0, kCoordMax), y + std::clamp(h, 0, kCoordMax)};
}

}  // namespace

void notify_parents(Window& child, uint16_t event, intptr_t lparam) {
  // The notification climbs from the parent up to the top-level window, unless a window on
  // the way asked not to tell its parents.
  Handle h = child.handle;
  for (;;) {
    Window* w = win(h);
    if (!w || !w->is_child() || (w->ex_style & ws_ex::NoParentNotify)) return;
    Handle parent = w->parent;
    if (!win(parent)) return;
    send_message(parent, msg::ParentNotify, event, lparam);
    h = parent;
  }
}

}  // namespace detail

using namespace detail;

Handle create_window(const CreateParams& p) {
  UserState& s = state();
  if (!s.initialized) return 0;
  std::shared_ptr<WindowClass> cls = find_class(p.class_name);
  if (!cls) return 0;
  uint32_t style = p.style;
  bool child = style & ws::Child;
  Handle parent = s.desktop, owner = 0;
  if (child) {
    // A child cannot exist without a valid parent, while a top-level window may leave it 0 and
    // then has no owner.
    if (!win(p.parent)) return 0;
    parent = p.parent;
  } else {
    if (p.parent && !win(p.parent)) return 0;
    // The owner is the top-level window above the given one: if a button in a dialog is passed,
    // the dialog becomes the owner.
    owner = p.parent ? get_top_level(p.parent) : 0;
    // An overlapped window always has a caption.
    if (!(style & ws::Popup)) style |= ws::Caption | ws::ClipSiblings;
  }
  bool visible = style & ws::Visible;
  // Held back until the creation messages are through, so that the window does not appear half
  // made. show_window at the end then finds it hidden and does the full showing.
  style &= ~ws::Visible;

  auto w = std::make_unique<Window>();
  w->cls = cls;
  w->proc = cls->proc;
  w->parent = parent;
  w->owner = owner;
  w->style = style;
  w->ex_style = p.ex_style;
  w->id = child ? p.id : 0;
  w->extra.assign(cls->wnd_extra, 0);
  Rect r = default_rect(p, style);
  Window* pw = win(parent);
  Point org = child ? Point{pw->client.left, pw->client.top} : Point{0, 0};
  w->rect = r.offset(org.x, org.y);
  w->client = w->rect;
  // Kept relative to the parent, unlike rect, because show_window hands it to set_window_pos when
  // restoring.
  w->normal_rect = r;
  if (!child) {
    w->surface = std::make_shared<gdi::Surface>(std::min(r.width(), kMaxSurfaceSide), std::min(r.height(), kMaxSurfaceSide),
                                                gdi::pixel_of(get_sys_color(color::Background)));
    w->surface->set_on_screen(true);
    w->surface->set_bits(gdi::color_depth());
  }
  // The handle table takes over the window on the next line; raw is kept to reach it for the menu
  // and DC below.
  Window* raw = w.get();
  Handle h = handle_table().add(std::move(w));
  if (!h) return 0;
  // A top-level window starts at the top of the Z order; a child goes below its siblings, so
  // that the children in Z order are the children in creation order (the order the
  // keyboard walks in dialogs).
  auto& siblings = win(parent)->children;
  if (child) siblings.push_back(h);
  else siblings.insert(siblings.begin(), h);
  if (!child && is_menu(p.menu)) raw->menu = p.menu;
  if (cls->style & cs::OwnDC) raw->dc = gdi::create_window_dc(h, false, true);

  if (!child) {
    MinMaxInfo mmi{};
    send_message(h, msg::GetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&mmi));
  }
  CreateStruct cst;
  cst.create_params = p.param;
  // One field serves two purposes: a child gets its id here, a top-level window its menu.
  cst.menu = child ? p.id : p.menu;
  cst.parent = p.parent;
  cst.x = r.left;
  cst.y = r.top;
  cst.cx = r.width();
  cst.cy = r.height();
  cst.style = style;
  cst.name = p.text.c_str();
  // These pointers hold only during this call. The local cls keeps the class, and so its name,
  // alive even if a handler unregisters it.
  cst.class_name = cls->name.c_str();
  cst.ex_style = p.ex_style;
  // A result of 0 stops the creation. The handler may already have destroyed the window, so it is
  // destroyed here only if it still exists.
  if (!send_message(h, msg::NcCreate, 0, reinterpret_cast<intptr_t>(&cst))) {
    if (win(h)) destroy_window(h);
    return 0;
  }
  if (!win(h)) return 0;
  // Before Create, so that its handler already finds the real client area instead of the whole
  // window rectangle set above.
  nc_calc_size(h);
  if (send_message(h, msg::Create, 0, reinterpret_cast<intptr_t>(&cst)) == -1) {
    if (win(h)) destroy_window(h);
    return 0;
  }
  Window* nw = win(h);
  if (!nw) return 0;
  nw->created = true;
  Rect cr = get_client_rect(h);
  send_message(h, msg::Size, kSizeRestored, make_long(static_cast<uint16_t>(cr.width()), static_cast<uint16_t>(cr.height())));
  if ((nw = win(h))) {
    // Move reports the client area's corner, not the window's, in the parent's client coordinates.
    Point cp = screen_to_client(nw->parent, {nw->client.left, nw->client.top});
    send_message(h, msg::Move, 0, pack_point(cp));
  }
  if ((nw = win(h)) && child) notify_parents(*nw, msg::Create, make_long(h, nw->id));
  if (visible && win(h)) {
    // Read again because handlers may have changed the style since the window was made.
    uint32_t st = win(h)->style;
    show_window(h, (st & ws::Maximize) ? sw::ShowMaximized : (st & ws::Minimize) ? sw::ShowMinimized : sw::Show);
  }
  return win(h) ? h : 0;
}

bool destroy_window(Handle h) {
  UserState& s = state();
  Window* w = win(h);
  // The destroying mark stops a second call from a handler while the first is still at work. The
  // desktop cannot be destroyed this way.
  if (!w || h == s.desktop || w->destroying) return false;
  w->destroying = true;
  if (w->visible())
    set_window_pos(h, 0, 0, 0, 0, 0, swp::HideWindow | swp::NoMove | swp::NoSize | swp::NoZOrder | swp::NoActivate);
  focus_gone(h);
  if ((w = win(h)) && w->is_child()) notify_parents(*w, msg::Destroy, make_long(h, w->id));
  // Windows owned by this one go first.
  for (Handle o : top_level_windows())
    if (Window* ow = win(o); ow && ow->owner == h) destroy_window(o);
  // Handlers run by the steps above may have ended the window already, which counts as success.
  if (!win(h)) return true;
  destroy_tree(h);
  return true;
}

bool is_window(Handle h) { return win(h) != nullptr; }

bool is_window_visible(Handle h) {
  // Climbs from the window to its top-level window and needs the Visible bit at every step. A
  // child whose parent no longer exists is not visible.
  for (Window* w = win(h); w; w = w->is_child() ? win(w->parent) : nullptr) {
    if (!w->visible()) return false;
    if (!w->is_child()) return true;
  }
  return false;
}

bool is_window_enabled(Handle h) {
  Window* w = win(h);
  return w && !(w->style & ws::Disabled);
}

bool enable_window(Handle h, bool enable) {
  Window* w = win(h);
  if (!w) return false;
  bool was_disabled = w->style & ws::Disabled;
  // The state is already the one asked for: enabling a window that is not disabled compares false
  // with false and returns without a message.
  if (was_disabled == !enable) return was_disabled;
  if (enable) w->style &= ~ws::Disabled;
  else w->style |= ws::Disabled;
  if (!enable) {
    // A disabled window must not keep the input, so the focus is dropped even when it is on a
    // child deeper down.
    if (state().focus == h || is_child(h, state().focus)) set_focus(0);
    if (state().capture == h) release_capture();
  }
  send_message(h, msg::Enable, enable ? 1 : 0);
  return was_disabled;
}

Handle get_parent(Handle h) {
  Window* w = win(h);
  if (!w) return 0;
  return w->is_child() ? w->parent : w->owner;
}

Handle get_owner(Handle h) {
  Window* w = win(h);
  return w ? w->owner : 0;
}

Handle get_top_level(Handle h) {
  Window* w = win(h);
  while (w && w->is_child()) {
    Window* p = win(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->handle : 0;
}

// Finds descendants at any depth, not just direct children. A window is not its own child, and
// owned windows do not count.
bool is_child(Handle parent, Handle h) {
  Window* w = win(h);
  while (w && w->is_child()) {
    if (w->parent == parent) return true;
    w = win(w->parent);
  }
  return false;
}

std::vector<Handle> child_windows(Handle h) {
  Window* w = win(h);
  return w ? w->children : std::vector<Handle>{};
}

// Returns a copy, topmost first, so callers can destroy or restack windows while they walk it.
std::vector<Handle> top_level_windows() {
  Window* d = win(state().desktop);
  return d ? d->children : std::vector<Handle>{};
}

Handle get_dlg_item(Handle dialog, int id) {
  Window* w = win(dialog);
  if (!w) return 0;
  // Ids are compared as 16-bit values, so -1 finds a control with id 65535. If several share an
  // id, the first in Z order is returned.
  for (Handle c : w->children)
    if (Window* cw = win(c); cw && cw->id == static_cast<uint16_t>(id)) return c;
  return 0;
}

int get_dlg_ctrl_id(Handle h) {
  Window* w = win(h);
  return w ? w->id : 0;
}

uint32_t get_style(Handle h) {
  Window* w = win(h);
  return w ? w->style : 0;
}

}  // namespace zintar::platform::user

// The registry of window classes.
#include <algorithm>
#include <cctype>

#include "platform/user/user_state.h"

namespace zintar::platform::user {
namespace detail {
namespace {

// Sizes are compared first, so the loop can index both texts safely. The casts matter:
// std::tolower is undefined for negative values, and a plain char above 127 may be negative.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::shared_ptr<WindowClass> find_class(std::string_view name) {
  for (auto& c : state().classes)
    if (same_name(c->name, name)) return c;
  return nullptr;
}

}  // namespace detail

using namespace detail;

bool register_class(const ClassInfo& info) {
  // A class needs a name, a procedure and a name not yet taken in any case: once "Panel" is
  // registered, "PANEL" is refused. So at most one entry can match a search.
  if (info.name.empty() || !info.proc || find_class(info.name)) return false;
  auto c = std::make_shared<WindowClass>();
  c->name = info.name;
  c->style = info.style;
  c->proc = info.proc;
  // create_window gives each window this many extra bytes, so the count is bounded here: 2000
  // becomes 1024 and -4 becomes 0.
  c->wnd_extra = std::clamp(info.wnd_extra, 0, 1024);
  c->icon = info.icon;
  c->cursor = info.cursor;
  c->background = info.background;
  state().classes.push_back(std::move(c));
  return true;
}

bool unregister_class(std::string_view name) {
  auto& cs = state().classes;
  // Searched here rather than through find_class because the erase below needs the position in the
  // list.
  auto it = std::find_if(cs.begin(), cs.end(), [&](const auto& c) { return same_name(c->name, name); });
  if (it == cs.end()) return false;
  // A class with windows stays registered.
  for (Handle h : handle_table().all(ObjectType::Window))
    if (win(h)->cls == *it) return false;
  cs.erase(it);
  return true;
}

bool class_registered(std::string_view name) { return find_class(name) != nullptr; }

std::string class_name(Handle hwnd) {
  Window* w = win(hwnd);
  return w && w->cls ? w->cls->name : std::string();
}

uint32_t class_style(Handle hwnd) {
  Window* w = win(hwnd);
  return w && w->cls ? w->cls->style : 0;
}

Handle class_background(Handle hwnd) {
  Window* w = win(hwnd);
  return w && w->cls ? w->cls->background : 0;
}

int32_t get_class_word(Handle hwnd, int index) {
  Window* w = win(hwnd);
  if (!w || !w->cls) return 0;
  switch (index) {
    case -10: return w->cls->background;
    case -12: return w->cls->cursor;
    case -14: return w->cls->icon;
    case -26: return static_cast<int32_t>(w->cls->style);
    default: return 0;
  }
}

int32_t set_class_word(Handle hwnd, int index, int32_t value) {
  Window* w = win(hwnd);
  if (!w || !w->cls) return 0;
  // Read before the switch overwrites it. The class object is shared by its windows, so the new
  // value counts for all of them, not just for hwnd. An index outside the four cases changes
  // nothing and returns 0.
  int32_t old = get_class_word(hwnd, index);
  switch (index) {
    case -10: w->cls->background = static_cast<Handle>(value); break;
    case -12: w->cls->cursor = static_cast<Handle>(value); break;
    case -14: w->cls->icon = static_cast<Handle>(value); break;
    case -26: w->cls->style = static_cast<uint32_t>(value); break;
    default: return 0;
  }
  return old;
}

}  // namespace zintar::platform::user

// Drawing icons: the module's by name or number, those of a module given by its instance
// handle, icon number n of an icon file or executable, and the system's predefined ones, on
// the screen and on the backing image. An icon that cannot be drawn (none of that name or
// number, a damaged file, a handle that names no module, or no window to draw on) is a
// warning naming it.
#include <string>

#include "core/api.h"
#include "core/args.h"
#include "core/errors.h"
#include "platform/user/icon_draw.h"
#include "platform/user/icon_file.h"
#include "platform/user/icon_image.h"
#include "platform/user/module_instance.h"
#include "platform/user/user.h"
#include "resources/module_resources.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/window/main_window.h"

namespace zintar::ui::graphics {

namespace user = platform::user;

namespace {

constexpr int kIconMissing = 224;
constexpr int kSystemIconMissing = 225;
constexpr int kFirstSystemIcon = 32512;
constexpr int kClassIcon = -14;

// Draws on the screen, then on the backing image; false when the screen drawing failed.
bool draw_on_targets(const user::IconTemplate* icon, int x, int y) {
  if (!icon || !window::window_exists()) return false;
  if (!user::draw_icon(window::screen_target(), x, y, *icon)) return false;
  user::draw_icon(window::image_target(), x, y, *icon);
  return true;
}

bool draw_on_targets(const user::IconImage& icon, int x, int y) {
  if (!window::window_exists()) return false;
  if (!user::draw_icon_image(window::screen_target(), x, y, icon)) return false;
  user::draw_icon_image(window::image_target(), x, y, icon);
  return true;
}

// A module argument: an instance handle is a 16-bit number; any other value names none.
platform::Handle read_instance(uint8_t sep) {
  int32_t v = core::read_long(sep);
  return v > 0 && v <= 0xFFFF ? static_cast<platform::Handle>(v) : 0;
}

}  // namespace

void cmd_draw_icon() {
  core::read_param(',', core::kAny);
  Text name = core::result_text();
  int16_t x = core::read_int(',');
  int16_t y = core::read_int(' ');
  if (!draw_on_targets(resources::find_icon_by_text(name.view()), x, y)) core::warning(kIconMissing, name);
}

// Only the runtime's own module has an instance handle here (library loading gives none), so
// a handle draws from the module's icons or names no module at all.
void cmd_module_icon() {
  platform::Handle module = read_instance(',');
  core::read_param(',', core::kAny);
  Text name = core::result_text();
  int16_t x = core::read_int(',');
  int16_t y = core::read_int(' ');
  const user::IconTemplate* icon = user::is_own_instance(module) ? resources::find_icon_by_text(name.view()) : nullptr;
  if (!draw_on_targets(icon, x, y)) core::warning(kIconMissing, name);
}

void cmd_file_icon() {
  Text file = core::read_string(',', core::kWantFileName);
  int16_t index = core::read_int(',');
  int16_t x = core::read_int(',');
  int16_t y = core::read_int(' ');
  std::string bytes;
  user::IconImage icon;
  bool ok = user::read_icon_source(file.str(), bytes) && user::extract_icon(bytes, index, icon);
  if (!ok || !draw_on_targets(icon, x, y)) core::warning(kIconMissing, file);
}

void cmd_system_icon() {
  int16_t n = core::read_int(',');
  int16_t x = core::read_int(',');
  int16_t y = core::read_int(' ');
  const user::IconTemplate* icon = n >= 0 && n <= 4 ? user::system_icon(kFirstSystemIcon + n) : nullptr;
  if (!draw_on_targets(icon, x, y)) core::warning(kSystemIconMissing);
}

void cmd_window_icon() {
  if (!window::require_window()) return;
  core::read_param(' ', core::kAny);
  Text name = core::result_text();
  platform::Handle icon = resources::icon_handle(resources::find_icon_by_text(name.view()));
  // A name without an icon clears the class icon: the window shows its plain picture.
  platform::user::set_class_word(window::main_window(), kClassIcon, icon);
  platform::user::invalidate_rect(window::main_window(), nullptr, false);
  if (!icon) core::warning(kIconMissing, name);
}

void install_system_icons() { user::set_system_icons(resources::kSystemIcons, resources::kSystemIconCount); }

}  // namespace zintar::ui::graphics

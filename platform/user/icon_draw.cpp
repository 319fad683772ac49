/*
 * Paints icons pixel by pixel from tables of palette indices and gives such tables handles. An
 * icon object in the shared handle table holds just a pointer to its picture, so destroying the
 * handle leaves the picture alone. The system icons sit apart in a global table, which is searched
 * by id and needs no handles.
 */
#include "platform/user/icon_draw.h"

#include <memory>

#include "platform/gdi/color.h"
#include "platform/gdi/gdi.h"

namespace zintar::platform::user {
namespace {

// The standard 16 colours in their palette order.
constexpr gdi::ColorRef kPalette[16] = {
    gdi::rgb(0, 0, 0),       gdi::rgb(128, 0, 0),   gdi::rgb(0, 128, 0),   gdi::rgb(128, 128, 0),
    gdi::rgb(0, 0, 128),     gdi::rgb(128, 0, 128), gdi::rgb(0, 128, 128), gdi::rgb(192, 192, 192),
    gdi::rgb(128, 128, 128), gdi::rgb(255, 0, 0),   gdi::rgb(0, 255, 0),   gdi::rgb(255, 255, 0),
    gdi::rgb(0, 0, 255),     gdi::rgb(255, 0, 255), gdi::rgb(0, 255, 255), gdi::rgb(255, 255, 255)};

struct IconObject : Object {
  static constexpr ObjectType kType = ObjectType::Icon;
  explicit IconObject(const IconTemplate* p) : Object(kType), picture(p) {}
  const IconTemplate* picture;
};

const IconTemplate* g_system_icons = nullptr;
int g_system_icon_count = 0;

}  // namespace

// Pixels outside the context's clip are left out: an icon drawn partly or wholly where the
// context does not reach is drawn, not a failure.
bool draw_icon(Handle dc, int x, int y, const IconTemplate& icon) {
  if (!icon.pixels || !gdi::is_dc(dc)) return false;
  for (int row = 0; row < kIconSize; ++row)
    for (int col = 0; col < kIconSize; ++col) {
      // Unsigned, so that a negative char becomes 128 or more and fails the test below: 0 to 15
      // pick a colour, any other value leaves the background showing.
      auto p = static_cast<uint8_t>(icon.pixels[row * kIconSize + col]);
      if (p < 16) gdi::set_pixel(dc, x + col, y + row, kPalette[p]);
    }
  return true;
}

Handle create_icon(const IconTemplate* icon) {
  if (!icon) return 0;
  return handle_table().add(std::make_unique<IconObject>(icon));
}

const IconTemplate* icon_picture(Handle icon) {
  auto* o = handle_table().get<IconObject>(icon);
  return o ? o->picture : nullptr;
}

void destroy_icon(Handle icon) {
  // The typed lookup keeps a handle of some other kind of object from being removed here.
  if (handle_table().get<IconObject>(icon)) handle_table().remove(icon);
}

void set_system_icons(const IconTemplate* icons, int count) {
  g_system_icons = icons;
  // Without a table the count is forced to 0, so system_icon() never indexes a null pointer.
  g_system_icon_count = icons ? count : 0;
}

const IconTemplate* system_icon(int id) {
  for (int i = 0; i < g_system_icon_count; ++i)
    if (g_system_icons[i].id == id) return &g_system_icons[i];
  return nullptr;
}

}  // namespace zintar::platform::user

// Dialog and menu templates: the resources of a module as data. The module's resources are
// written in a readable text form under resources/ and compiled into tables of these
// structures at build time.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace zintar::platform::user {

// Dialog styles (the low bits of a dialog's window style).
namespace ds {
enum : uint32_t { AbsAlign = 0x01, SysModal = 0x02, LocalEdit = 0x20, SetFont = 0x40, ModalFrame = 0x80, NoIdleMsg = 0x100 };
}  // namespace ds

// One control of a dialog: position and size in dialog units.
struct DialogItemTemplate {
  const char* class_name;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" or a registered class
  const char* text;        // Windows-1252
  uint32_t style;          // child and visible are the template's to give
  int16_t x, y, cx, cy;
  uint16_t id;
};

struct DialogTemplate {
  const char* name;
  uint32_t style;
  int16_t x, y, cx, cy;     // dialog units; the size is that of the client area
  const char* caption;      // Windows-1252
  const char* font_face;    // nullptr: the system font
  int16_t font_points;
  const char* class_name;   // nullptr: the dialog class
  const DialogItemTemplate* items;
  int item_count;
};

// One item of a menu template; `level` 0 is the bar (or the pop-up itself), an item of a
// higher level belongs to the last pop-up item of the level below it.
struct MenuItemTemplate {
  const char* text;  // Windows-1252
  uint16_t id;
  uint16_t flags;    // menu flags; a pop-up item has the pop-up flag
  uint8_t level;
};

struct MenuTemplate {
  const char* name;
  const MenuItemTemplate* items;
  int item_count;
};

// A 32 x 32 icon of the 16 standard colours: one byte a pixel, row by row from the top,
// holding the colour's index 0 to 15, or kIconTransparent where the mask lets the
// background show through.
inline constexpr int kIconSize = 32;
inline constexpr uint8_t kIconTransparent = 16;

struct IconTemplate {
  const char* name;
  uint16_t id;          // 0: the icon is found by its name only
  const char* pixels;   // kIconSize * kIconSize bytes
};

// A 32 x 32 monochrome cursor with its mask: one byte a pixel, row by row from the top,
// each one of the four kinds below, and the hot spot (the pixel that points).
enum CursorPixel : uint8_t { kCursorBlack = 0, kCursorWhite = 1, kCursorTransparent = 2, kCursorInverted = 3 };

struct CursorTemplate {
  const char* name;
  uint16_t id;          // the predefined cursors' numbers; the module's own cursors 1, 2, ...
  uint8_t hot_x, hot_y;
  const char* pixels;   // kIconSize * kIconSize bytes of CursorPixel
};

}  // namespace zintar::platform::user

// The drawing objects behind GDI handles: pens, brushes, bitmaps, fonts, palettes and
// device contexts. Code outside platform/gdi holds handles only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/font/font.h"
#include "platform/gdi/color.h"
#include "platform/gdi/constants.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/surface.h"
#include "platform/base/handles.h"

namespace zintar::platform::gdi {

struct PenObject : Object {
  static constexpr ObjectType kType = ObjectType::Pen;
  PenObject() : Object(kType) {}
  int style = kPsSolid;
  int width = 0;  // logical units; 0 and 1 are one pixel
  ColorRef color = kBlack;
};

struct BrushObject : Object {
  static constexpr ObjectType kType = ObjectType::Brush;
  BrushObject() : Object(kType) {}
  int style = kBsSolid;
  ColorRef color = kWhite;
  int hatch = 0;
  std::shared_ptr<const Surface> pattern;  // 8 x 8, for pattern brushes
};

struct BitmapObject : Object {
  static constexpr ObjectType kType = ObjectType::Bitmap;
  BitmapObject() : Object(kType) {}
  std::shared_ptr<Surface> surface;
  Handle selected_in = 0;  // the memory context that holds it, 0 for none
};

struct FontObject : Object {
  static constexpr ObjectType kType = ObjectType::Font;
  FontObject() : Object(kType) {}
  std::shared_ptr<const font::Font> font;
};

struct PaletteObject : Object {
  static constexpr ObjectType kType = ObjectType::Palette;
  PaletteObject() : Object(kType) {}
  std::vector<ColorRef> entries;
};

enum class DcKind : uint8_t {
  Memory,       // draws on the bitmap selected into it
  Window,       // a window's client area
  WindowWhole,  // a window with its frame
  Surface,      // a surface of its own (a printer page)
  Info,         // answers questions about the display, draws nothing
};

// The attributes that save and restore keep together.
struct DcState {
  Handle pen = 0, brush = 0, font = 0, bitmap = 0, palette = 0;
  ColorRef text_color = kBlack;
  ColorRef bk_color = kWhite;
  int bk_mode = kOpaque;
  int rop2 = kR2CopyPen;
  int stretch_mode = kBlackOnWhite;
  int text_align = 0;
  Point pos;
  Point brush_org;
  int map_mode = kMmText;
  Point window_org, viewport_org;
  Size window_ext{1, 1}, viewport_ext{1, 1};
  bool has_clip = false;
  Rect clip;  // device coordinates of the context, when has_clip
};

struct DCObject : Object {
  static constexpr ObjectType kType = ObjectType::DC;
  DCObject() : Object(kType) {}
  DcKind kind = DcKind::Memory;
  Handle window = 0;        // window contexts
  bool owned = false;       // the window's own or class context: kept by release
  DcState st;
  std::vector<DcState> saved;
  std::shared_ptr<Surface> surface;  // Surface kind
  // While a window paints, the area it may paint (device coordinates of the context).
  bool has_paint_clip = false;
  Rect paint_clip;
};

}  // namespace zintar::platform::gdi

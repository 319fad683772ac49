// The bitmap commands: showing a BMP file stretched or at its size (printed during a print
// job), the memory bitmap and its copies, copies within the window, and saving an area of
// the window as a BMP file. Each draws on the screen target and then on the image target.
#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "platform/gdi/gdi.h"
#include "ui/bitmap/bitmap_commands.h"
#include "ui/bitmap/bitmap_file.h"
#include "ui/bitmap/bitmap_state.h"
#include "ui/window/main_window.h"

namespace zintar::ui::bitmap {

namespace gdi = platform::gdi;
using platform::Handle;
using namespace ui::window;

namespace {

// RuntimeError 221 with the command's name while a print job is open.
bool refused_while_printing(const char* name) {
  // True tells the caller to return at once, before it has read its arguments.
  if (!print_job_open()) return false;
  core::runtime_error(221, Text(name));
  return true;
}

Text read_file_name(uint8_t sep) { return core::read_string(sep, core::kWantFileName); }

// A memory context compatible with the screen target holding `bm`; undone by the destructor.
struct MemoryContext {
  Handle dc = 0, old = 0;
  explicit MemoryContext(Handle bm) {
    dc = gdi::create_compatible_dc(screen_target());
    gdi::set_stretch_blt_mode(dc, gdi::kColorOnColor);
    // The handle selected before is kept because GDI will not delete a bitmap that is still
    // selected; the destructor puts it back before the context goes.
    old = gdi::select_object(dc, bm);
  }
  ~MemoryContext() {
    gdi::select_object(dc, old);
    gdi::delete_dc(dc);
  }
  MemoryContext(const MemoryContext&) = delete;
  MemoryContext& operator=(const MemoryContext&) = delete;
};

void report_unreadable(const Text& name) { core::warning(228, name); }

// Shows a file: stretched to w x h, or at its own size when `stretched` is false.
void show_file(bool stretched) {
  if (!require_window()) return;
  // The arguments are read in the order they stand in the line, x,y-w,h; when stretched and x,y;
  // otherwise, so these reads must not be reordered.
  Text name = read_file_name(',');
  int x = core::read_int(',');
  int y = core::read_int(stretched ? '-' : ';');
  int w = -1, h = -1;
  if (stretched) {
    w = core::read_int(',');
    h = core::read_int(';');
  }
  uint32_t rop = raster_operation(core::read_int(' '));
  Handle bm = load_bitmap_file(name.view(), {x, y, w, h});
  if (!bm) {
    report_unreadable(name);
    return;
  }
  // While printing, the placement has already gone to load_bitmap_file() and nothing is drawn in
  // the window here; the bitmap is just deleted below.
  if (!print_job_open()) {
    int bw = 0, bh = 0, bits = 0;
    gdi::get_bitmap_size(bm, bw, bh, bits);
    MemoryContext mem(bm);
    if (stretched) {
      gdi::set_stretch_blt_mode(screen_target(), gdi::kColorOnColor);
      gdi::stretch_blt(screen_target(), x, y, w, h, mem.dc, 0, 0, bw, bh, rop);
      // The image target gets the finished screen area as a plain copy, so the stretching and the
      // raster operation are not done twice.
      gdi::bit_blt(image_target(), x, y, w, h, screen_target(), x, y, gdi::kSrcCopy);
    } else {
      gdi::bit_blt(screen_target(), x, y, bw, bh, mem.dc, 0, 0, rop);
      gdi::bit_blt(image_target(), x, y, bw, bh, mem.dc, 0, 0, rop);
    }
  }
  gdi::delete_object(bm);
}

void cmd_show_stretched() { show_file(true); }
void cmd_show_at_size() { show_file(false); }

void cmd_memory_load() {
  if (refused_while_printing("MLOADBMP") || !require_window()) return;
  // The old bitmap goes before the new file is read, so a failed load does not bring it back.
  release_memory_bitmap();
  Text name = read_file_name(' ');
  Handle bm = load_bitmap_file(name.view(), {});
  if (!bm) {
    report_unreadable(name);
    return;
  }
  // Unlike a MemoryContext, this context and its bitmap outlive the command: they stay in the
  // shared state for cmd_memory_copy(). memory_old keeps the handle to select back before the
  // bitmap can be deleted.
  BitmapState& s = bitmap_state();
  s.memory_dc = gdi::create_compatible_dc(screen_target());
  s.memory_bitmap = bm;
  s.memory_old = gdi::select_object(s.memory_dc, bm);
}

struct CopyArgs {
  int sx, sy, sw, sh, dx, dy, dw, dh;
  uint32_t rop;
};

// Reads sx,sy-sw,sh>dx,dy;mode, or with sized a destination size as well.
// "0,0-16,16>100,50-32,32;1" takes 16x16 pixels at the origin to a 32x32 area at 100,50 with mode
// 1, which ANDs source and destination. Without a size of its own the destination takes the
// source's.
CopyArgs read_copy(bool sized) {
  CopyArgs a{};
  a.sx = core::read_int(',');
  a.sy = core::read_int('-');
  a.sw = core::read_int(',');
  a.sh = core::read_int('>');
  a.dx = core::read_int(',');
  if (sized) {
    a.dy = core::read_int('-');
    a.dw = core::read_int(',');
    a.dh = core::read_int(';');
  } else {
    a.dy = core::read_int(';');
    a.dw = a.sw;
    a.dh = a.sh;
  }
  a.rop = raster_operation(core::read_int(' '));
  return a;
}

void cmd_memory_copy() {
  if (refused_while_printing("MCOPYBMP") || !require_window()) return;
  CopyArgs a = read_copy(false);
  // The arguments are read before this test, so they are consumed even when no bitmap is loaded;
  // the command then does nothing.
  Handle mem = bitmap_state().memory_dc;
  if (!mem) return;
  gdi::bit_blt(screen_target(), a.dx, a.dy, a.sw, a.sh, mem, a.sx, a.sy, a.rop);
  gdi::bit_blt(image_target(), a.dx, a.dy, a.sw, a.sh, mem, a.sx, a.sy, a.rop);
}

void cmd_window_copy() {
  if (refused_while_printing("COPYDBMP") || !require_window()) return;
  CopyArgs a = read_copy(false);
  // Each target is copied within itself, so the image does not depend on what the screen shows.
  gdi::bit_blt(screen_target(), a.dx, a.dy, a.sw, a.sh, screen_target(), a.sx, a.sy, a.rop);
  gdi::bit_blt(image_target(), a.dx, a.dy, a.sw, a.sh, image_target(), a.sx, a.sy, a.rop);
}

void cmd_window_copy_sized() {
  if (refused_while_printing("COPYSIZEDBMP") || !require_window()) return;
  CopyArgs a = read_copy(true);
  gdi::set_stretch_blt_mode(screen_target(), gdi::kColorOnColor);
  gdi::stretch_blt(screen_target(), a.dx, a.dy, a.dw, a.dh, screen_target(), a.sx, a.sy, a.sw, a.sh, a.rop);
  // The image is not stretched itself: it takes the result from the destination area of the
  // screen, hence dx,dy as the source and a plain copy.
  gdi::bit_blt(image_target(), a.dx, a.dy, a.dw, a.dh, screen_target(), a.dx, a.dy, gdi::kSrcCopy);
}

void cmd_save() {
  if (!require_window() || refused_while_printing("SAVEBMP")) return;
  Text name = read_file_name(',');
  int x = core::read_int(',');
  int y = core::read_int('-');
  int w = core::read_int(',');
  int h = core::read_int(' ');
  bool ok = false;
  // A zero or negative size skips the work and ends in warning 229, like a failed save.
  if (w > 0 && h > 0) {
    Handle bm = gdi::create_compatible_bitmap(screen_target(), w, h);
    if (bm) {
      MemoryContext mem(bm);
      gdi::bit_blt(mem.dc, 0, 0, w, h, image_target(), x, y, gdi::kSrcCopy);
      ok = save_bitmap_file(name.view(), bm);
    }
    // The context gives the bitmap back before it is deleted.
    if (bm) gdi::delete_object(bm);
  }
  if (!ok) core::warning(229, name);
}

}  // namespace

// Turns a command's mode number into a GDI raster operation. 0 and other numbers outside 1 to 4
// mean a plain copy, and 4 inverts the destination without looking at the source.
uint32_t raster_operation(int mode) {
  switch (mode) {
    case 1: return gdi::kSrcAnd;
    case 2: return gdi::kSrcPaint;
    case 3: return gdi::kSrcInvert;
    case 4: return gdi::kDstInvert;
    default: return gdi::kSrcCopy;
  }
}

void register_bitmap_commands() {
  core::register_command(cmd::DRAWBMP, cmd_show_stretched);
  core::register_command(cmd::PUTBMP, cmd_show_at_size);
  core::register_command(cmd::MLOADBMP, cmd_memory_load);
  core::register_command(cmd::MCOPYBMP, cmd_memory_copy);
  core::register_command(cmd::COPYDBMP, cmd_window_copy);
  core::register_command(cmd::COPYSIZEDBMP, cmd_window_copy_sized);
  core::register_command(cmd::SAVEBMP, cmd_save);
}

}  // namespace zintar::ui::bitmap

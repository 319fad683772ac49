/*
 * Keeps the single state the bitmap unit shares and frees its GDI objects.
 */
#include "ui/bitmap/bitmap_state.h"

#include "platform/gdi/gdi.h"

namespace zintar::ui::bitmap {

namespace gdi = platform::gdi;

BitmapState& bitmap_state() {
  static BitmapState s;
  return s;
}

void release_memory_bitmap() {
  BitmapState& s = bitmap_state();
  if (s.memory_dc) {
    // Deselects the bitmap first, since GDI won't delete one still selected.
    gdi::select_object(s.memory_dc, s.memory_old);
    gdi::delete_dc(s.memory_dc);
  }
  if (s.memory_bitmap) gdi::delete_object(s.memory_bitmap);
  // Zeroed handles let a repeated call free nothing twice.
  s.memory_dc = s.memory_bitmap = s.memory_old = 0;
}

}  // namespace zintar::ui::bitmap

#include "ui/bitmap/bitmap_file.h"

#include <string>
#include <vector>

#include "platform/dos/file.h"
#include "platform/dos/resolve.h"
#include "platform/gdi/bmp_format.h"
#include "platform/gdi/gdi.h"
#include "ui/bitmap/bitmap_state.h"
#include "ui/window/main_window.h"

namespace zintar::ui::bitmap {

namespace gdi = platform::gdi;
namespace dos = platform::dos;
using platform::Handle;
using namespace ui::window;

namespace {

// No BMP the reader accepts is larger: the biggest picture (4096 x 4096) at 24 bits.
constexpr uint32_t kMaxFileBytes = 64u * 1024 * 1024;
// Transfers of at most this many bytes, as the file service is used everywhere.
constexpr uint32_t kChunk = 32768;

bool read_whole_file(std::string_view name, std::vector<uint8_t>& out) {
  dos::File f;
  if (f.open(name, dos::kReadOnly) != dos::kOk) return false;
  uint32_t size = 0;
  if (f.size(&size) != dos::kOk || size > kMaxFileBytes) return false;
  out.resize(size);
  uint32_t at = 0;
  while (at < size) {
    uint32_t got = 0;
    uint32_t n = std::min(kChunk, size - at);
    if (f.read(out.data() + at, n, &got) != dos::kOk || got == 0) return false;
    at += got;
  }
  return true;
}

// Prints the picture on the page of the open job: stretched to ten times the placement,
// the picture's own size where the placement says -1. The printer is true colour, so the
// picture keeps its own colours.
void print_picture(Handle bm, int width, int height, const PagePlacement& page) {
  Handle printer = screen_target();
  int w = page.w == -1 ? width : page.w;
  int h = page.h == -1 ? height : page.h;
  Handle mem = gdi::create_compatible_dc(printer);
  Handle old = gdi::select_object(mem, bm);
  gdi::set_stretch_blt_mode(printer, gdi::kColorOnColor);
  gdi::stretch_blt(printer, page.x * 10, page.y * 10, w * 10, h * 10, mem, 0, 0, width, height, gdi::kSrcCopy);
  gdi::select_object(mem, old);
  gdi::delete_dc(mem);
}

}  // namespace

Handle load_bitmap_file(std::string_view dos_name, const PagePlacement& page) {
  std::vector<uint8_t> bytes;
  if (!read_whole_file(dos_name, bytes)) return 0;
  gdi::BmpImage img;
  if (!gdi::decode_bmp(bytes.data(), bytes.size(), img)) return 0;
  bytes = {};
  bool printing = print_job_open();
  int32_t colours = static_cast<int32_t>(img.colour_count());
  int width = img.width, height = img.height;
  Handle bm = gdi::create_bitmap_from(std::move(img), !printing);
  if (!bm) return 0;
  BitmapState& s = bitmap_state();
  s.last_colours = colours;
  s.last_width = static_cast<int16_t>(width);
  s.last_height = static_cast<int16_t>(height);
  if (printing) print_picture(bm, width, height, page);
  return bm;
}

bool save_bitmap_file(std::string_view dos_name, Handle bitmap) {
  int w = 0, h = 0, bits = 0;
  if (!gdi::get_bitmap_size(bitmap, w, h, bits)) return false;
  auto surface = gdi::bitmap_surface(bitmap);
  if (!surface) return false;
  std::vector<uint8_t> bytes = gdi::encode_bmp(*surface, bits);

  // The new picture goes to a file beside the old one, which it replaces only once it is
  // complete on the disk.
  dos::Resolved target = dos::resolve(dos_name);
  if (target.error != dos::kOk || target.is_directory() || target.device) return false;
  std::string final_name = target.dos_name();
  std::string temp_name = final_name + ".$$$";
  dos::File f;
  dos::Error e = f.create_new(temp_name);
  if (e != dos::kOk) {
    dos::delete_file(temp_name);
    e = f.create_new(temp_name);
  }
  if (e != dos::kOk) return false;
  bool ok = true;
  for (size_t at = 0; ok && at < bytes.size();) {
    uint32_t n = static_cast<uint32_t>(std::min<size_t>(kChunk, bytes.size() - at));
    uint32_t put = 0;
    ok = f.write(bytes.data() + at, n, &put) == dos::kOk && put == n;
    at += n;
  }
  ok = ok && f.flush() == dos::kOk;
  ok = f.close() == dos::kOk && ok;
  ok = ok && dos::replace_file(temp_name, final_name) == dos::kOk;
  if (!ok) dos::delete_file(temp_name);
  return ok;
}

}  // namespace zintar::ui::bitmap

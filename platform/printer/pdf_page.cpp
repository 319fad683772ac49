// A page surface as a PDF through cairo's PDF surface: the pixels are placed as one image at
// 300 dots per inch, unscaled and unfiltered, so that rendering the page back at 300 dpi
// gives the same pixels.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>

#include "platform/printer/printer.h"

namespace zintar::platform::printer {

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string page_to_pdf(const gdi::Surface& page, std::string_view title) {
  std::string out;
  double points = 72.0 / kDotsPerInch;
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(&append, &out, page.width() * points,
                                                             page.height() * points);
  if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pdf);
    return {};
  }
  std::string t(title);
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, t.c_str());
  // Pixels are 0x00RRGGBB in native order, which is cairo's RGB24 layout; copied into a
  // surface of cairo's own stride.
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width(), page.height());
  cairo_surface_flush(img);
  unsigned char* dst = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < page.height(); ++y)
    std::memcpy(dst + static_cast<size_t>(stride) * y, page.row(y), sizeof(gdi::Pixel) * page.width());
  cairo_surface_mark_dirty(img);
  cairo_t* cr = cairo_create(pdf);
  cairo_scale(cr, points, points);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_show_page(cr);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(img);
  cairo_surface_finish(pdf);
  ok = ok && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(pdf);
  if (!ok) out.clear();
  return out;
}

}  // namespace zintar::platform::printer

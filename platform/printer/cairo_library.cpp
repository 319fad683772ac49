// The cairo functions the PDF page uses, loaded from the shared library the first time one is
// called. The runtime is not linked against cairo: a run that never prints does not load it,
// nor the libraries it pulls in. Each function below has the signature cairo's header declares
// and calls the library's own through a pointer looked up once.
//
// When the library cannot be loaded, cairo_pdf_surface_create_for_stream gives no surface and
// cairo_surface_status reports a failure for it, so the page is not made and the printer
// reports it as any other failure to print. A cairo function used under platform/printer/
// needs its forwarder here, or the runtime does not link.
#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/base/shared_library.h"

namespace {

// Made on first use and never destroyed: forwarders may still be called while the process ends.
zintar::platform::OnDemandLibrary& library() {
  static auto* lib = new zintar::platform::OnDemandLibrary("libcairo.so.2", "libcairo.so", "cairo");
  return *lib;
}

}  // namespace

#define ZINTAR_CAIRO_FORWARD(ret, name, params, args, fallback) ZINTAR_FORWARD(library(), ret, name, params, args, fallback)

ZINTAR_CAIRO_FORWARD(cairo_surface_t*, cairo_pdf_surface_create_for_stream,
                     (cairo_write_func_t write_func, void* closure, double width_in_points, double height_in_points),
                     (write_func, closure, width_in_points, height_in_points), nullptr)
ZINTAR_CAIRO_FORWARD(void, cairo_pdf_surface_set_metadata,
                     (cairo_surface_t * surface, cairo_pdf_metadata_t metadata, const char* utf8),
                     (surface, metadata, utf8), void())
ZINTAR_CAIRO_FORWARD(cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface),
                     CAIRO_STATUS_NULL_POINTER)
ZINTAR_CAIRO_FORWARD(void, cairo_surface_destroy, (cairo_surface_t * surface), (surface), void())
ZINTAR_CAIRO_FORWARD(void, cairo_surface_flush, (cairo_surface_t * surface), (surface), void())
ZINTAR_CAIRO_FORWARD(void, cairo_surface_finish, (cairo_surface_t * surface), (surface), void())
ZINTAR_CAIRO_FORWARD(void, cairo_surface_mark_dirty, (cairo_surface_t * surface), (surface), void())
ZINTAR_CAIRO_FORWARD(cairo_surface_t*, cairo_image_surface_create, (cairo_format_t format, int width, int height),
                     (format, width, height), nullptr)
ZINTAR_CAIRO_FORWARD(unsigned char*, cairo_image_surface_get_data, (cairo_surface_t * surface), (surface), nullptr)
ZINTAR_CAIRO_FORWARD(int, cairo_image_surface_get_stride, (cairo_surface_t * surface), (surface), 0)
ZINTAR_CAIRO_FORWARD(cairo_t*, cairo_create, (cairo_surface_t * target), (target), nullptr)
ZINTAR_CAIRO_FORWARD(void, cairo_destroy, (cairo_t * cr), (cr), void())
ZINTAR_CAIRO_FORWARD(cairo_status_t, cairo_status, (cairo_t * cr), (cr), CAIRO_STATUS_NULL_POINTER)
ZINTAR_CAIRO_FORWARD(void, cairo_scale, (cairo_t * cr, double sx, double sy), (cr, sx, sy), void())
ZINTAR_CAIRO_FORWARD(void, cairo_set_source_surface, (cairo_t * cr, cairo_surface_t* surface, double x, double y),
                     (cr, surface, x, y), void())
ZINTAR_CAIRO_FORWARD(cairo_pattern_t*, cairo_get_source, (cairo_t * cr), (cr), nullptr)
ZINTAR_CAIRO_FORWARD(void, cairo_pattern_set_filter, (cairo_pattern_t * pattern, cairo_filter_t filter),
                     (pattern, filter), void())
ZINTAR_CAIRO_FORWARD(void, cairo_paint, (cairo_t * cr), (cr), void())
ZINTAR_CAIRO_FORWARD(void, cairo_show_page, (cairo_t * cr), (cr), void())

#undef ZINTAR_CAIRO_FORWARD

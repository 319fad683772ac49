/*
 * Holds what the two drivers share: a white page surface with a drawing context on it, both kept
 * for the printer's whole life. start_document clears the page and marks a document open;
 * end_document turns the pixels into a PDF and passes it to the driver's deliver, so drawing
 * belongs between the two calls.
 */
#include "platform/printer/printer.h"

#include "platform/gdi/gdi.h"
#include "platform/printer/drivers.h"

namespace zintar::platform::printer {

Printer::Printer() : page_(std::make_shared<gdi::Surface>(kPageWidth, kPageHeight, 0x00FFFFFF)) {
  dc_ = gdi::create_surface_dc(page_);
}

Printer::~Printer() {
  if (dc_) gdi::delete_dc(dc_);
}

bool Printer::start_document(std::string_view name) {
  document_ = std::string(name);
  page_->fill(0x00FFFFFF);
  page_->touch();
  open_ = true;
  return true;
}

bool Printer::end_document() {
  if (!open_) return false;
  // Closed before the conversion, so a document is handed on at most once, even when making or
  // delivering the PDF fails.
  open_ = false;
  std::string pdf = page_to_pdf(*page_, document_);
  if (pdf.empty()) {
    error_ = "the page could not be made into a PDF";
    return false;
  }
  return deliver(pdf, document_);
}

namespace {

// Folds ASCII letters only, whatever the locale; other bytes must be equal.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Printer> open_printer(std::string_view driver, std::string_view device, std::string_view port) {
  (void)device;
  if (same_name(driver, "PDF")) return open_pdf_file_printer(port);
  if (same_name(driver, "CUPS")) return open_cups_printer(port);
  return nullptr;
}

}  // namespace zintar::platform::printer

// Printers: a page surface at device resolution, drawn with the same rasteriser as the
// screen through an ordinary context, and written out when the page ends. Two drivers:
//   "PDF"  the page becomes a one-page PDF file. The port is a DOS name: a file, or a
//          directory (an existing one, or a name ending in "\") in which every job gets a
//          new numbered file named after its document, e.g. DruckSeite-001.pdf.
//   "CUPS" the same PDF handed to a CUPS queue; the port names the queue, empty for the
//          host's default destination; the document name is the job's title.
// Driver names are compared without case. Failures are values: an open that cannot work
// gives no printer, a page that cannot be written out makes end_document false.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/surface.h"
#include "platform/base/handles.h"

namespace zintar::platform::printer {

// The page in device pixels (300 dots per inch: 7 1/3 x 11 inches).
constexpr int kPageWidth = 2200;
constexpr int kPageHeight = 3300;
constexpr int kDotsPerInch = 300;

class Printer {
 public:
  virtual ~Printer();
  // The drawing context of the page (valid until the printer is destroyed).
  Handle dc() const { return dc_; }
  const gdi::Surface& page() const { return *page_; }
  // A new document of one page: the page is cleared to white.
  bool start_document(std::string_view name);
  // Ends the page and the document: the page goes to the file or the queue. False, with the
  // reason in error(), when it could not.
  bool end_document();
  const std::string& error() const { return error_; }

 protected:
  Printer();
  // Hands the finished PDF of the document `name` on.
  virtual bool deliver(const std::string& pdf, const std::string& name) = 0;
  std::string error_;

 private:
  std::shared_ptr<gdi::Surface> page_;
  Handle dc_ = 0;
  std::string document_;
  bool open_ = false;
};

// A printer for a driver, device name and port, or nullptr when the driver is unknown or
// the port cannot be used (no such directory or queue, no CUPS scheduler).
std::unique_ptr<Printer> open_printer(std::string_view driver, std::string_view device, std::string_view port);

// The page as a one-page PDF of 2200 x 3300 pixels at 300 dpi; empty when cairo failed.
std::string page_to_pdf(const gdi::Surface& page, std::string_view title);

}  // namespace zintar::platform::printer

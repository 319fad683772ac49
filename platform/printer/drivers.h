// The two printer drivers behind open_printer.
#pragma once

#include <memory>
#include <string_view>

#include "platform/printer/printer.h"

namespace zintar::platform::printer {

std::unique_ptr<Printer> open_pdf_file_printer(std::string_view port);
std::unique_ptr<Printer> open_cups_printer(std::string_view queue);

}  // namespace zintar::platform::printer

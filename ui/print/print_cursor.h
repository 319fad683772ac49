// The cursor shown while a hard copy runs. The window system has no cursors of its own yet:
// the cursor in force is a resource name kept here, and every change is a transcript record
// {"type":"cursor","name":...}, so that the change can be seen and a cursor service can take
// the name over later.
#pragma once

#include <string>

namespace zintar::ui::print {

// Shows the named cursor and returns the name of the one it replaced.
std::string show_named_cursor(const std::string& name);

// Shows "DRUCKER" for its lifetime and puts the previous cursor back.
class PrinterCursor {
 public:
  PrinterCursor() : previous_(show_named_cursor("DRUCKER")) {}
  ~PrinterCursor() { show_named_cursor(previous_); }
  PrinterCursor(const PrinterCursor&) = delete;
  PrinterCursor& operator=(const PrinterCursor&) = delete;

 private:
  std::string previous_;
};

}  // namespace zintar::ui::print

// The cursor in force, by its resource name: the cursor commands and the hard copies (which
// show "DRUCKER" while they run) change it here. Every change is a transcript record
// {"type":"cursor","name":...}; in a real window the host's pointer takes the cursor's
// picture from the module's resources (resources/cursors.res).
#pragma once

#include <string>

namespace zintar::ui::print {

// Hands the cursor in force to the display (a real window starts with our arrow).
void show_current_cursor();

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

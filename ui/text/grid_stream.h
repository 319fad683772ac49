// The program's standard output stream, bound to the grid. A write statement collects its
// text in the stream's 128-byte buffer; the buffer goes to WriteText whenever it is full and
// at the end of the statement, and after each hand-over the message pump runs once.
#pragma once

#include <cstdint>
#include <string_view>

namespace zintar::ui::text {

void stream_put(const uint8_t* p, int n);
inline void stream_put(std::string_view s) {
  stream_put(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
}
void stream_blanks(int n);
// Ends a write statement: hands the buffer over (creating the window if need be, even when
// the statement wrote nothing) and pumps messages.
void stream_flush();
// A statement that writes a line end (CR LF).
void stream_line_end();

}  // namespace zintar::ui::text

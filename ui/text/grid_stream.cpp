/*
 * Gathers the text of write statements in one shared buffer and passes it to write_text in pieces
 * of at most 128 bytes.
 */
#include "ui/text/grid_stream.h"

#include <cstring>

#include "core/services.h"
#include "ui/text/grid.h"

namespace zintar::ui::text {
namespace {

constexpr int kBuffer = 128;
uint8_t g_buffer[kBuffer];
int g_used = 0;

void hand_over() {
  // The count is reset before the calls, so stream output started from the pump begins with an
  // empty buffer.
  int n = g_used;
  g_used = 0;
  write_text(g_buffer, n);
  if (core::g_services.pump) core::g_services.pump();
}

}  // namespace

void stream_put(const uint8_t* p, int n) {
  while (n > 0) {
    // A full buffer goes out only when more follows: 130 bytes leave as 128 and, at the flush, 2.
    if (g_used == kBuffer) hand_over();
    int k = n < kBuffer - g_used ? n : kBuffer - g_used;
    std::memcpy(g_buffer + g_used, p, static_cast<size_t>(k));
    g_used += k;
    p += k;
    n -= k;
  }
}

void stream_blanks(int n) {
  while (n > 0) {
    if (g_used == kBuffer) hand_over();
    int k = n < kBuffer - g_used ? n : kBuffer - g_used;
    std::memset(g_buffer + g_used, ' ', static_cast<size_t>(k));
    g_used += k;
    n -= k;
  }
}

void stream_flush() { hand_over(); }

void stream_line_end() {
  stream_put("\r\n");
  hand_over();
}

}  // namespace zintar::ui::text

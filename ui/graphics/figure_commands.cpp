// Lines, moves and figures: the same primitive with the same arguments on the screen target
// and then on the image target (during a print job both are the page, with the coordinates
// times ten). Without a window the targets are not valid and nothing happens.
#include <array>

#include "core/args.h"
#include "core/state.h"
#include "platform/gdi/gdi.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/window/main_window.h"

namespace zintar::ui::graphics {

namespace gdi = platform::gdi;

namespace {

// Reads n integer arguments ending at the given separators, scaled for the page.
template <size_t N>
std::array<int, N> read_coords(const char (&seps)[N + 1]) {
  std::array<int, N> v{};
  int scale = window::print_job_open() ? 10 : 1;
  for (size_t i = 0; i < N; ++i) v[i] = core::read_int(static_cast<uint8_t>(seps[i])) * scale;
  return v;
}

template <typename Op>
void both(Op op) {
  op(window::screen_target());
  op(window::image_target());
}

}  // namespace

void cmd_line() {
  auto c = read_coords<4>(",-, ");
  both([&](platform::Handle dc) {
    gdi::move_to(dc, c[0], c[1]);
    gdi::line_to(dc, c[2], c[3]);
  });
}

void cmd_line_to() {
  auto c = read_coords<2>(", ");
  both([&](platform::Handle dc) { gdi::line_to(dc, c[0], c[1]); });
}

void cmd_move_to() {
  auto c = read_coords<2>(", ");
  both([&](platform::Handle dc) { gdi::move_to(dc, c[0], c[1]); });
}

void cmd_rectangle() {
  auto c = read_coords<4>(",-, ");
  both([&](platform::Handle dc) { gdi::rectangle(dc, c[0], c[1], c[2], c[3]); });
}

void cmd_round_rect() {
  auto c = read_coords<6>(",-,;, ");
  both([&](platform::Handle dc) { gdi::round_rect(dc, c[0], c[1], c[2], c[3], c[4], c[5]); });
}

void cmd_pie() {
  auto c = read_coords<8>(",-,;,;, ");
  both([&](platform::Handle dc) { gdi::pie(dc, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]); });
}

void cmd_arc() {
  auto c = read_coords<8>(",-,;,;, ");
  both([&](platform::Handle dc) { gdi::arc(dc, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]); });
}

void cmd_chord() {
  auto c = read_coords<8>(",-,;,;, ");
  both([&](platform::Handle dc) { gdi::chord(dc, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]); });
}

void cmd_ellipse() {
  auto c = read_coords<4>(",-, ");
  both([&](platform::Handle dc) { gdi::ellipse(dc, c[0], c[1], c[2], c[3]); });
}

}  // namespace zintar::ui::graphics

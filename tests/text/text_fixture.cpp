/*
 * Puts the text commands over an in-memory recording device, so that a test can run listing lines
 * and then read back the grid or the recorded picture. SetUp must come before any run, and some
 * tests call it again inside a loop to start each case afresh.
 */
#include "tests/text/text_fixture.h"

#include "core/dispatch.h"
#include "core/errors.h"
#include "core/interp.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/state.h"
#include "core/subsystems.h"
#include "platform/host/cp1252.h"
#include "tests/support/runtime.h"
#include "tools/asm/listing.h"
#include "ui/text/grid.h"
#include "ui/text/text_commands.h"
#include "ui/text/text_output.h"
#include "ui/window/main_window.h"
#include "ui/window/window_state.h"

namespace zintar::test {

void TextTest::SetUp() {
  fresh_runtime();
  ui::text::register_print_command();
  ui::text::register_input_command();
  ui::text::register_box_command();
  ui::text::register_screen_commands();
  ui::text::register_grid_commands();
  ui::text::register_free_text_commands();
  ui::text::register_format_commands();
  ui::window::main_window_state() = ui::window::MainWindow();
  ui::text::reset_text_state();
  platform::set_message_box_service(&boxes);
  use_screen(640, 480);
}

void TextTest::TearDown() {
  ui::text::set_device(nullptr);
  ui::window::end_print_targets();
  // The service points at a member of this fixture, so it is withdrawn before the fixture is
  // destroyed.
  platform::set_message_box_service(nullptr);
}

void TextTest::use_screen(int width, int height) {
  auto d = std::make_unique<ui::text::RecordingDevice>(width, height);
  // The raw pointer is taken before the move gives up ownership; a further call replaces dev, so
  // older copies of it must not be used.
  dev = d.get();
  ui::text::set_device(std::move(d));
}

bool TextTest::run(const std::string& listing) { return run_in_process(listing); }

std::string message(int n, const std::string& detail) {
  return platform::cp1252_to_utf8(message_text(n).view()) + detail;
}

void TextTest::expect_error(const std::string& listing, int n, const std::string& detail) {
  // Boxes from earlier runs in the same test would break the count of exactly one below.
  boxes.boxes.clear();
  EXPECT_FALSE(run(listing)) << listing;
  ASSERT_EQ(boxes.boxes.size(), 1u) << listing;
  EXPECT_EQ(platform::cp1252_to_utf8(boxes.boxes[0].caption), message(n, detail)) << listing;
}

// Tests count rows from 1 and the dump from 0: row(1) reads row 0.
std::string TextTest::row(int r) { return ui::text::row_dump(r - 1); }

std::string TextTest::shown(int r) {
  std::string s = dev->picture_row(r - 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace zintar::test

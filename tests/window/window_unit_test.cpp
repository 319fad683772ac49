// The window unit's registers in isolation: the key queue and its limit, the break check,
// the window style of the style setting, packed colours, and the events of "DIALOG"
// windows.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "platform/gdi/gdi.h"
#include "platform/host/session.h"
#include "platform/user/controls.h"
#include "platform/user/message_box_window.h"
#include "platform/user/user.h"
#include "ui/graphics/packed_color.h"
#include "ui/units.h"
#include "ui/window/main_window.h"
#include "ui/window/window_state.h"
#include "ui/window/window_unit.h"
#include "tests/support/run.h"
#include "tests/support/runtime.h"

namespace zintar::ui::window {
namespace {

namespace user = platform::user;
using graphics::install_graphics;
using graphics::pack_color;
using graphics::packed_color;

class WindowUnit : public ::testing::Test {
 protected:
  void SetUp() override {
    event_registers() = EventRegisters{};
    main_window_state() = MainWindow{};
  }
};

TEST_F(WindowUnit, TheKeyQueueKeepsTheFirst64Characters) {
  for (int i = 0; i < 70; ++i) store_character(static_cast<uint8_t>('A' + i % 26));
  EXPECT_EQ(event_registers().key_count, 64);
  // The character register still follows every character.
  EXPECT_EQ(event_registers().character, 'A' + 69 % 26);
  uint8_t ch = 0;
  for (int i = 0; i < 64; ++i) {
    ASSERT_TRUE(take_key(ch));
    EXPECT_EQ(ch, 'A' + i % 26);
  }
  EXPECT_FALSE(take_key(ch));
}

TEST_F(WindowUnit, TheCharacterZeroIsStoredAsOne) {
  store_character(0);
  EXPECT_EQ(event_registers().character, 1);
  EXPECT_EQ(event_registers().key_queue[0], 1);
}

// A halt that unwinds through an open message box (a break typed while it waits) leaves the
// window manager as the box found it: no box window, the owner usable, no answer sink, and
// the next box works.
TEST_F(WindowUnit, AHaltUnwindingThroughAMessageBoxGivesItsStateBack) {
  user::init(640, 480);
  user::ClassInfo c;
  c.name = "Owner";
  c.proc = &user::def_window_proc;
  user::register_class(c);
  user::CreateParams p;
  p.class_name = "Owner";
  p.style = user::ws::OverlappedWindow | user::ws::Visible;
  p.x = p.y = 10;
  p.width = 300;
  p.height = 200;
  Handle owner = user::create_window(p);
  ASSERT_NE(owner, 0);
  std::vector<Handle> tops = user::child_windows(user::desktop_window());
  platform::MessageBoxRequest r;
  r.owner = owner;
  r.text = "Weiter?";
  r.caption = "Frage";
  r.style = platform::kMbOk;
  user::set_idle_source([] () -> bool { core::halt(255); });
  EXPECT_THROW(user::window_message_boxes().show(r), core::HaltSignal);
  EXPECT_EQ(user::answer_sink(), nullptr);
  EXPECT_TRUE(user::is_window_enabled(owner));
  EXPECT_EQ(user::child_windows(user::desktop_window()), tops) << "the box window is gone";
  // The next box is answered as usual.
  user::set_idle_source([] () -> bool {
    user::answer_sink()(platform::kIdOk);
    return true;
  });
  EXPECT_EQ(user::window_message_boxes().show(r), platform::kIdOk);
  EXPECT_EQ(user::answer_sink(), nullptr);
  user::set_idle_source(nullptr);
  user::shutdown();
}

TEST_F(WindowUnit, CtrlCHaltsOnlyWhileTheBreakCheckIsOn) {
  try {
    store_character(3);
    FAIL() << "no halt";
  } catch (const core::HaltSignal& h) {
    EXPECT_EQ(h.code, 255);
  }
  main_window_state().break_check = false;
  store_character(3);
  EXPECT_EQ(event_registers().character, 3);
}

TEST_F(WindowUnit, TheStyleSettingGivesTheFrameOfTheWindow) {
  struct Case {
    uint16_t setting;
    uint32_t style;
  };
  const Case cases[] = {
      {15, 0x000F0000},  // maximise and minimise box, sizing border, system menu
      {1, 0x00010000},   {2, 0x00020000}, {4, 0x00040000}, {8, 0x00080000},
      {64, 0x80000000},  // pop-up
      {16 | 32 | 128 | 256, 0},  // these bits are not frame elements
  };
  for (const auto& c : cases) EXPECT_EQ(window_style_of(c.setting), c.style) << c.setting;
}

TEST_F(WindowUnit, OnlyNoAndNeinInCapitalsSwitchThe3DLookOff) {
  EXPECT_FALSE(three_d_from("NO"));
  EXPECT_FALSE(three_d_from("NEIN"));
  for (const char* v : {"", "nein", "No", "NEIN ", "JA", "NONE"}) EXPECT_TRUE(three_d_from(v)) << v;
}

TEST_F(WindowUnit, PackedColoursExpandEachFiveBitPart) {
  using platform::gdi::rgb;
  struct Case {
    int16_t packed;
    platform::gdi::ColorRef color;
  };
  const Case cases[] = {
      {0, rgb(0, 0, 0)},         {31, rgb(255, 0, 0)},   {992, rgb(0, 255, 0)}, {31744, rgb(0, 0, 255)},
      {32767, rgb(255, 255, 255)}, {1 + 64 + 3072, rgb(15, 23, 31)},
      {-1, rgb(0, 0, 0)},  // no colour: its parts are negative
  };
  for (const auto& c : cases) {
    EXPECT_EQ(packed_color(c.packed), c.color) << c.packed;
    if (c.packed >= 0) {
      EXPECT_EQ(pack_color(c.color), c.packed) << c.packed;
    }
  }
}

// A visible window of class "DIALOG" and controls in it.
Handle dialog_window() {
  register_dialog_window_class();
  user::CreateParams p;
  p.class_name = kDialogWindowClass;
  p.style = user::ws::Popup | user::ws::Caption | user::ws::Visible;
  p.width = 300;
  p.height = 100;
  return user::create_window(p);
}

Handle dialog_control(Handle dlg, const char* cls, uint16_t id, int x) {
  user::CreateParams b;
  b.class_name = cls;
  b.style = user::ws::Child | user::ws::Visible | user::ws::TabStop;
  b.x = x;
  b.y = 10;
  b.width = 60;
  b.height = 20;
  b.parent = dlg;
  b.id = id;
  return user::create_window(b);
}

TEST_F(WindowUnit, ControlEventsInDialogWindowsBecomeCharacters) {
  user::init(640, 480);
  Handle dlg = dialog_window();
  Handle button = dialog_control(dlg, "BUTTON", 1000, 10);
  ASSERT_TRUE(button);
  struct Case {
    uint16_t wparam;
    intptr_t lparam;
    uint8_t character;
  };
  const Case cases[] = {
      {1000, platform::make_long(button, 0), 255},  // a control was clicked
      {1, 0, 13},                                   // Enter
      {2, 0, 2},                                    // Escape
      {1000, platform::make_long(button, 1), 1},    // a selection changed
  };
  for (const auto& c : cases) {
    event_registers().character = 0;
    user::send_message(dlg, user::msg::Command, c.wparam, c.lparam);
    EXPECT_EQ(event_registers().character, c.character) << c.wparam;
    EXPECT_EQ(main_window_state().dialog, dlg);
  }
  // A click gives the control the focus and makes it the focus handle.
  user::send_message(dlg, user::msg::Command, 1000, platform::make_long(button, 0));
  EXPECT_EQ(user::get_focus(), button);
  EXPECT_EQ(event_registers().focus, button);
  user::shutdown();
}

TEST_F(WindowUnit, NotificationsAndKeysInDialogWindowsMoveTheFocusAndSetTheMouseRegisters) {
  user::init(640, 480);
  // A control class whose name begins with "S", as the static and scroll-bar classes do.
  user::ClassInfo sc;
  sc.name = "SKALA";
  sc.proc = &user::def_window_proc;
  user::register_class(sc);
  Handle dlg = dialog_window();
  Handle button = dialog_control(dlg, "BUTTON", 1000, 10), scale = dialog_control(dlg, "SKALA", 1001, 80),
         last = dialog_control(dlg, "BUTTON", 1002, 150);
  ASSERT_TRUE(button && scale && last);
  EventRegisters& e = event_registers();

  // A left click reports its position only while a control of an "S" class has the focus.
  user::set_focus(button);
  user::send_message(dlg, user::msg::ParentNotify, user::msg::LButtonDown, platform::pack_point({7, 9}));
  EXPECT_EQ(e.mouse_x, 0);
  user::set_focus(scale);
  user::send_message(dlg, user::msg::ParentNotify, user::msg::LButtonDown, platform::pack_point({7, 9}));
  EXPECT_EQ(e.mouse_x, 7);
  EXPECT_EQ(e.mouse_y, 9);
  EXPECT_FALSE(e.child_left);

  // A right click takes the focus away and is a right click on a control.
  e.child_left = true;
  user::send_message(dlg, user::msg::ParentNotify, user::msg::RButtonDown, platform::pack_point({11, 13}));
  EXPECT_EQ(user::get_focus(), 0);
  EXPECT_TRUE(e.child_right);
  EXPECT_FALSE(e.child_left);
  EXPECT_EQ(e.mouse_x, 11);
  EXPECT_EQ(e.mouse_y, 13);

  // Enter moves the focus on to the next window; Escape takes it from every window.
  user::set_focus(button);
  user::send_message(dlg, user::msg::Command, 1, 0);
  EXPECT_EQ(user::get_focus(), scale);
  EXPECT_EQ(e.character, 13);
  user::send_message(dlg, user::msg::Command, 2, 0);
  EXPECT_EQ(user::get_focus(), 0);
  EXPECT_EQ(e.character, 2);
  user::shutdown();
}

// Runs one command line through the interpreter's own line step.
void run_command(uint8_t token, const char* args) { test::run_command(token, args); }

class Printing : public WindowUnit {
 protected:
  void SetUp() override {
    WindowUnit::SetUp();
    core::reset_core_state();
    user::init(640, 480);
    install_graphics();
    page = std::make_shared<platform::gdi::Surface>(221, 331, 0x00FFFFFF);
    dc = platform::gdi::create_surface_dc(page);
    // The page mapping of a print job, at a tenth of the printer's resolution.
    platform::gdi::set_map_mode(dc, platform::gdi::kMmAnisotropic);
    platform::gdi::set_window_ext(dc, {6400, 9600});
    platform::gdi::set_viewport_ext(dc, {220, 330});
    main_window_state().exists = true;
    begin_print_targets(dc);
  }
  void TearDown() override {
    end_print_targets();
    core::reset_command_table();
    user::shutdown();
  }
  std::shared_ptr<platform::gdi::Surface> page;
  Handle dc = 0;
};

TEST_F(Printing, CoordinatesAreTakenTimesTenOnThePage) {
  run_command(cmd::LINE, "0,0-64,96");
  // 640 x 960 page units, a tenth of the page's 6400 x 9600: device pixel 22, 33 of the
  // 220 x 330 page, the line's last pixel not drawn.
  EXPECT_EQ(page->at(0, 0), 0u);
  EXPECT_EQ(page->at(21, 32), 0u);
  EXPECT_EQ(page->at(22, 33), 0x00FFFFFFu);
}

TEST_F(Printing, SolidAndWidePensGrowOnThePageThinStyledOnesDoNot) {
  struct Case {
    const char* args;
    int width;
  };
  const Case cases[] = {{"0,1,0", 10}, {"2,1,0", 1}, {"1,3,0", 30}, {"0,0,0", 0}};
  for (const auto& c : cases) {
    run_command(cmd::PEN, c.args);
    platform::gdi::PenInfo info;
    ASSERT_TRUE(platform::gdi::get_pen(platform::gdi::current_object(dc, platform::ObjectType::Pen), info));
    EXPECT_EQ(info.width, c.width) << c.args;
  }
}

TEST_F(WindowUnit, AClickOnAControlOfTheMainWindowGivesItsNegatedIdentifier) {
  core::reset_core_state();
  user::init(640, 480);
  MainWindow& w = main_window_state();
  w.window_style = window_style_of(15);
  ensure_window();
  ASSERT_TRUE(window_exists());
  user::CreateParams b;
  b.class_name = "BUTTON";
  b.text = "Los";
  b.style = user::ws::Child | user::ws::Visible | user::ws::TabStop;
  b.x = 20;
  b.y = 30;
  b.width = 60;
  b.height = 24;
  b.parent = main_window();
  b.id = 1000;
  Handle button = user::create_window(b);
  platform::Point p = user::client_to_screen(button, {5, 5});
  user::input_mouse_button(0, true, p);
  user::input_mouse_button(0, false, p);
  pump_messages();
  EXPECT_EQ(core::last_command_code(), -1000);
  EXPECT_EQ(event_registers().focus, button);
  // The parent heard of the press first: the child-left flag and the position in its
  // client area.
  EXPECT_TRUE(event_registers().child_left);
  EXPECT_EQ(event_registers().mouse_x, 25);
  EXPECT_EQ(event_registers().mouse_y, 35);
  destroy_main_window();
  EXPECT_FALSE(window_exists());
  user::shutdown();
}

}  // namespace
}  // namespace zintar::ui::window

namespace zintar::ui::window {
namespace {

// A set-text of the main window, made by whoever (the caption command or a program's own
// call), adds a window record with the new caption; the same caption again adds none.
TEST_F(WindowUnit, ASetTextOfTheMainWindowIsRecorded) {
  core::reset_core_state();
  user::init(640, 480);
  std::string path = zintar::test::make_temp_dir("settext") + "/settext.transcript";
  platform::Transcript& tr = platform::session().transcript;
  ASSERT_TRUE(tr.open(path));
  main_window_state().window_style = window_style_of(15);
  ensure_window();
  ASSERT_TRUE(window_exists());
  user::set_window_text(main_window(), "Neu");
  user::set_window_text(main_window(), "Neu");
  destroy_main_window();
  user::shutdown();
  tr.close();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  size_t first = text.find("\"type\":\"window\"");
  ASSERT_NE(first, std::string::npos) << text;
  size_t second = text.find("\"type\":\"window\"", first + 1);
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_NE(text.find("\"caption\":\"Neu\"", second), std::string::npos) << text;
  EXPECT_EQ(text.find("\"type\":\"window\"", second + 1), std::string::npos) << "one record per change:\n" << text;
}

// The clipboard commands when another window holds the clipboard: both leave its text as it
// is; once it is free again they act, and close it after them.
TEST(ClipboardCommands, AClipboardHeldElsewhereIsLeftAsItIs) {
  test::fresh_runtime();
  user::init(320, 240);
  install_clipboard_commands();
  user::set_clipboard_text("alt");
  const Handle holder = 0x1234;  // any window but the runtime's
  ASSERT_TRUE(user::open_clipboard(holder));
  struct Step {
    uint8_t token;
    const char* args;
  };
  for (const Step& st : {Step{cmd::CLIPTEXT, "\"neu\""}, Step{cmd::CLIPCLEAR, ""}}) {
    test::run_command(st.token, st.args);
    EXPECT_EQ(user::get_clipboard_text(), "alt") << int{st.token};
  }
  // Still the holder's: it can close it, the runtime never took it.
  EXPECT_TRUE(user::close_clipboard());
  test::run_command(cmd::CLIPTEXT, "\"neu\"");
  EXPECT_EQ(user::get_clipboard_text(), "neu");
  EXPECT_TRUE(user::open_clipboard(holder)) << "the command closed it again";
  user::close_clipboard();
  test::run_command(cmd::CLIPCLEAR, "");
  EXPECT_EQ(user::get_clipboard_text(), "");
  core::reset_command_table();
  user::shutdown();
}

}  // namespace
}  // namespace zintar::ui::window

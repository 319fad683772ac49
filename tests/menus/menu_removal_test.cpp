// Removing a pop-up item from the bar, in-process and headless: a program addresses a
// pop-up item by its pop-up's handle, which only the window system knows, so the test reads
// it from the bar. The pop-up and its nested pop-up are destroyed with the item, and the
// item commands that would have written into them fail with message 226 instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"
#include "core/services.h"
#include "platform/host/cp1252.h"
#include "platform/host/msgbox.h"
#include "platform/host/session.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "tests/support/runtime.h"
#include "ui/window/main_window.h"
#include "ui/window/window_unit.h"
#include "ui/units.h"

namespace zintar::test {
namespace {

namespace user = platform::user;
using platform::Handle;

class Boxes : public platform::MessageBoxService {
 public:
  int show(const platform::MessageBoxRequest& r) override {
    captions.push_back(platform::cp1252_to_utf8(r.caption));
    return platform::kIdOk;
  }
  std::vector<std::string> captions;
};

class MenuRemoval : public ::testing::Test {
 protected:
  void SetUp() override {
    fresh_runtime();
    platform::Options& o = platform::session().options;
    o.headless = true;
    o.screen_width = 640;
    o.screen_height = 480;
    ui::window::install_window_system();
    core::run_start_hooks();
    // After the display, which installs a box service of its own.
    platform::set_message_box_service(&boxes);
  }
  void TearDown() override {
    ui::window::destroy_main_window();
    platform::set_message_box_service(nullptr);
    user::shutdown();
  }
  static Handle bar() { return user::get_menu(ui::window::main_window()); }
  Boxes boxes;
};

const std::string kMenu226 = "Fehler bei der Menüerstellung!";

// What is left open when the pop-up "Datei" (holding a nested pop-up) is removed, and the
// item command tried afterwards.
struct RemovalCase {
  const char* name;
  const char* left_open;  // lines after the nested pop-up was filled
  const char* then;       // the command tried after the removal
};

class PopupRemoval : public MenuRemoval, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PopupRemoval, DestroysThePopupAndItsNestedOne) {
  ASSERT_TRUE(run_in_process("WINDOW 0,0-400,300\nMENUDROP \"&Datei\"\nPOPUPITEM 11,\"&Neu\"\n"
                             "SUBMENU \"&Export\"\nPOPUPITEM 13,\"&Text\"\n" +
                             std::string(GetParam().left_open)));
  ASSERT_EQ(user::get_menu_item_count(bar()), 2);  // "©" and "Datei"
  Handle datei = user::get_sub_menu(bar(), 1);
  ASSERT_TRUE(user::is_menu(datei));
  Handle export_menu = user::get_sub_menu(datei, 1);
  ASSERT_TRUE(user::is_menu(export_menu));

  ASSERT_TRUE(run_in_process("MENUREMOVE " + std::to_string(datei) + "\n"));
  EXPECT_EQ(user::get_menu_item_count(bar()), 1);
  EXPECT_EQ(user::get_menu_item_id(bar(), 0), 32767);
  EXPECT_FALSE(user::is_menu(datei));
  EXPECT_FALSE(user::is_menu(export_menu));
  EXPECT_EQ(user::find_menu_item(bar(), 11), nullptr);
  EXPECT_TRUE(boxes.captions.empty());

  // Neither the destroyed pop-up nor its nested one takes an item any more: the error box,
  // and the program ends there.
  ASSERT_FALSE(run_in_process(std::string(GetParam().then) + "\n"));
  ASSERT_EQ(boxes.captions.size(), 1u);
  EXPECT_EQ(boxes.captions[0], kMenu226);
}

INSTANTIATE_TEST_SUITE_P(
    Removal, PopupRemoval,
    ::testing::Values(RemovalCase{"NestedOpen", "", "POPUPITEM 14,\"&Ende\""},
                      RemovalCase{"NestedOpenSeparator", "", "POPUPSEP"},
                      RemovalCase{"NestedClosed", "ENDSUBMENU\n", "POPUPITEM 14,\"&Ende\""},
                      RemovalCase{"NestedOpenThenClosed", "", "ENDSUBMENU\nPOPUPITEM 14,\"&Ende\""}),
    [](const ::testing::TestParamInfo<RemovalCase>& i) { return std::string(i.param.name); });

// An identifier that is no pop-up's handle removes the command item of that identifier,
// wherever it is, and nothing else.
TEST_F(MenuRemoval, ACommandItemLeavesThePopupsAlone) {
  ASSERT_TRUE(run_in_process("WINDOW 0,0-400,300\nMENUDROP \"&Datei\"\nPOPUPITEM 11,\"&Neu\"\n"
                             "POPUPITEM 12,\"&Ende\"\nMENUREMOVE 11\nPOPUPITEM 13,\"&Text\"\n"));
  Handle datei = user::get_sub_menu(bar(), 1);
  ASSERT_TRUE(user::is_menu(datei));
  ASSERT_EQ(user::get_menu_item_count(datei), 2);
  EXPECT_EQ(user::get_menu_item_id(datei, 0), 12);
  EXPECT_EQ(user::get_menu_item_id(datei, 1), 13);
  EXPECT_TRUE(boxes.captions.empty());
}

}  // namespace
}  // namespace zintar::test

// The controls unit on its own: the records a modal dialog of the module's templates leaves
// in the transcript, and the message that a wrapping function refuses for another class.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/host/session.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "tests/support/run.h"
#include "ui/controls/controls_unit.h"

namespace zintar::ui::controls {
namespace {

namespace user = platform::user;

// Runs a modal dialog with the transcript open, then reads the file back and searches it for the
// expected records. The dialog procedure ends the dialog by itself, so no input is needed. Each
// test works between user::init and user::shutdown.
std::string read_all(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

int32_t ending_proc(Handle dlg, uint16_t m, uint16_t, intptr_t) {
  // Ending during initialization lets the modal call return at once; the 7 appears both as its
  // result and in the end record.
  if (m == user::msg::InitDialog) user::end_modal(dlg, 7);
  return 0;
}

TEST(ControlsUnit, AModalTemplateDialogIsRecordedWhenShownAndWhenItEnds) {
  user::init(640, 480);
  std::string path = test::make_temp_dir("dlg") + "/t.jsonl";
  ASSERT_TRUE(platform::session().transcript.open(path));
  EXPECT_EQ(run_template_dialog("LDIALOG", 0, &ending_proc), 7);
  EXPECT_EQ(run_template_dialog("KEINER", 0, &ending_proc), -1) << "a template the module lacks";
  // Closed before reading, so that no record is still waiting in a buffer.
  platform::session().transcript.close();
  std::string t = read_all(path);
  EXPECT_NE(t.find("\"type\":\"dialog\""), std::string::npos) << t;
  // This is matched as literal text, so key order and spacing count too.
  EXPECT_NE(t.find("\"template\":\"LDIALOG\",\"caption\":\"Untitled Dialog\",\"controls\":[{\"id\":101,\"class\":\"STATIC\",\"text\":\"\"}]"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("\"type\":\"dialog_end\""), std::string::npos) << t;
  EXPECT_NE(t.find("\"result\":7"), std::string::npos) << t;
  user::shutdown();
}

TEST(ControlsUnit, ControlsNeedAParentThatIsAWindow) {
  user::init(640, 480);
  // No window was created in this test, so 0x4567 names none and each creator must return 0.
  EXPECT_EQ(create_control(Kind::PushButton, 0x4567, "x", 0, 0, 10, 10), 0);
  EXPECT_EQ(create_ldialog(0x4567, "x", 0, 0, 10, 10), 0);
  EXPECT_EQ(create_plain_dialog(0x4567, "x", 0, 0, 10, 10), 0);
  user::shutdown();
}

}  // namespace
}  // namespace zintar::ui::controls

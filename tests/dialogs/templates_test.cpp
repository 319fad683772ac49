// The standard dialogs' templates as their callers name them (in any case): caption, font,
// size in dialog units, the controls in their order, and the styles the dialogs rely on. A
// template the module lacks makes the dialog count as cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/controls.h"
#include "platform/user/styles.h"
#include "resources/module_resources.h"
#include "ui/dialogs/standard_dialog.h"

namespace zintar::ui::dialogs {
namespace {

namespace user = platform::user;

struct Expected {
  const char* name;  // as a caller writes it
  const char* caption;
  const char* face;  // nullptr: the system font
  int points;
  int cx, cy;
  std::vector<int> ids;
  bool sorted;  // the list (101) sorts its items
};

const user::DialogItemTemplate* item(const user::DialogTemplate& t, int id) {
  for (int i = 0; i < t.item_count; ++i)
    if (t.items[i].id == id) return &t.items[i];
  return nullptr;
}

class StandardTemplate : public ::testing::TestWithParam<Expected> {};

TEST_P(StandardTemplate, IsAsItsDialogNeedsIt) {
  const Expected& e = GetParam();
  const user::DialogTemplate* t = resources::find_dialog(e.name);
  ASSERT_NE(t, nullptr) << e.name;
  EXPECT_STREQ(t->caption, e.caption);
  if (e.face) {
    ASSERT_NE(t->font_face, nullptr);
    EXPECT_STREQ(t->font_face, e.face);
    EXPECT_EQ(t->font_points, e.points);
  } else {
    EXPECT_EQ(t->font_face, nullptr);
  }
  EXPECT_EQ(t->cx, e.cx);
  EXPECT_EQ(t->cy, e.cy);
  std::vector<int> ids;
  for (int i = 0; i < t->item_count; ++i) ids.push_back(t->items[i].id);
  EXPECT_EQ(ids, e.ids);
  // Every control lies inside the dialog.
  for (int i = 0; i < t->item_count; ++i) {
    const user::DialogItemTemplate& it = t->items[i];
    EXPECT_TRUE(it.x >= 0 && it.y >= 0 && it.x + it.cx <= t->cx && it.y + it.cy <= t->cy) << e.name << " " << it.id;
  }
  if (const user::DialogItemTemplate* list = item(*t, 101); list && std::string(list->class_name) == "LISTBOX") {
    EXPECT_EQ((list->style & user::lbs::Sort) != 0, e.sorted) << e.name;
    EXPECT_NE(list->style & user::lbs::Notify, 0u) << e.name << ": selections and double clicks must reach the dialog";
    EXPECT_NE(list->style & user::ws::VScroll, 0u);
    EXPECT_NE(list->style & user::ws::HScroll, 0u) << e.name << ": the horizontal extent needs the bar";
  }
  if (const user::DialogItemTemplate* edit = item(*t, 101); edit && std::string(edit->class_name) == "EDIT") {
    bool multi = std::string(e.name).rfind("EditBox", 0) == 0;
    EXPECT_EQ((edit->style & user::es::MultiLine) != 0, multi) << e.name;
    if (multi) {
      uint32_t want = user::es::AutoVScroll | user::es::AutoHScroll | user::es::WantReturn | user::ws::VScroll | user::ws::HScroll;
      EXPECT_EQ(edit->style & want, want) << e.name;
    }
  }
}

const std::vector<int> kInput{101, 100, 1, 2};
const std::vector<int> kEditBox{1, 102, 103, 104, 2, 101};
const std::vector<int> kListBox{101, 1, 2};

INSTANTIATE_TEST_SUITE_P(
    Templates, StandardTemplate,
    ::testing::Values(Expected{"Input", "", "Helv", 8, 180, 64, kInput, false},
                      Expected{"EditBox1", "Edit-Box", nullptr, 0, 296, 156, kEditBox, false},
                      Expected{"EditBox2", "Edit-Box", "Courier New", 10, 296, 156, kEditBox, false},
                      Expected{"listbox1", "Show-Box", nullptr, 0, 296, 158, kListBox, false},
                      Expected{"listbox2", "LISTBOX4", "Courier New", 10, 296, 158, kListBox, false},
                      Expected{"listbox3", "LISTBOX3", nullptr, 0, 296, 158, kListBox, true},
                      Expected{"listbox4", "LISTBOX4", "Courier New", 10, 296, 158, kListBox, true},
                      Expected{"ListBox5", "List-Box", nullptr, 0, 99, 121, kListBox, false},
                      Expected{"ListBox6", "List-Box", "Courier New", 10, 99, 121, kListBox, false},
                      Expected{"ListBox7", "List-Box", nullptr, 0, 99, 121, kListBox, true},
                      Expected{"ListBox8", "List-Box", "Courier New", 10, 99, 121, kListBox, true}),
    [](const ::testing::TestParamInfo<Expected>& i) { return std::string(i.param.name); });

// A label's mnemonic moves the focus to the control after the label: in the file dialogs that
// is the control the label names (the one below it), one that takes the focus.
class MnemonicLabel : public ::testing::TestWithParam<const char*> {};

TEST_P(MnemonicLabel, PrecedesTheControlItNames) {
  const user::DialogTemplate* t = resources::find_dialog(GetParam());
  ASSERT_NE(t, nullptr);
  int labels = 0;
  for (int i = 0; i < t->item_count; ++i) {
    const user::DialogItemTemplate& it = t->items[i];
    if (std::string(it.class_name) != "STATIC" || std::string(it.text).find('&') == std::string::npos) continue;
    ++labels;
    ASSERT_LT(i + 1, t->item_count) << it.text << " is the last control";
    const user::DialogItemTemplate& next = t->items[i + 1];
    EXPECT_NE(std::string(next.class_name), "STATIC") << it.text;
    EXPECT_NE(next.style & user::ws::TabStop, 0u) << it.text << " is followed by " << next.id;
    // The control a label names stands below it, in its column.
    EXPECT_EQ(next.x, it.x) << it.text << " is followed by " << next.id;
    EXPECT_GE(next.y, it.y + it.cy) << it.text << " is followed by " << next.id;
  }
  EXPECT_GT(labels, 0);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, MnemonicLabel, ::testing::Values("FileOpen", "FileSave", "DirWahl"));

int32_t never_called(Handle, uint16_t, uint16_t, intptr_t) {
  ADD_FAILURE() << "a dialog without a template has no procedure to call";
  return 0;
}

TEST(StandardDialog, WithoutItsTemplateCountsAsCancelled) {
  EXPECT_FALSE(run_standard_dialog("LISTBOX9", &never_called));
  EXPECT_FALSE(run_standard_dialog("", &never_called));
}

}  // namespace
}  // namespace zintar::ui::dialogs

// The edit box's text: every element followed by CR LF, except an element that would bring
// the text to 63999 characters or more (the element counted, its line end not).
#include <gtest/gtest.h>

#include <string>

#include "ui/dialogs/edit_box_dialog.h"
#include "ui/lists/element_list.h"

namespace zintar::ui::dialogs {
namespace {

class EditBoxText : public ::testing::Test {
 protected:
  void SetUp() override { lists::clear_elements(); }
  void TearDown() override { lists::clear_elements(); }
};

TEST_F(EditBoxText, EndsEveryElementWithALineEnd) {
  for (const char* t : {"eins", "", "drei"}) lists::add_element(t);
  EXPECT_EQ(element_list_text(), "eins\r\n\r\ndrei\r\n");
  lists::clear_elements();
  EXPECT_EQ(element_list_text(), "");
}

// 249 elements of 255 characters make 63993 characters with their line ends; the next
// element and then "ende" are shown or left out by their lengths.
struct Tail {
  std::string element;
  bool shown;
  bool end_shown;
};

class EditBoxTextRoom : public EditBoxText, public ::testing::WithParamInterface<Tail> {};

TEST_P(EditBoxTextRoom, LeavesOutWhatWouldReachTheRoom) {
  const std::string full(255, 'x');
  for (int i = 0; i < 249; ++i) lists::add_element(Text(full));
  lists::add_element(Text(GetParam().element));
  lists::add_element("ende");
  std::string text = element_list_text();
  std::string want;
  for (int i = 0; i < 249; ++i) want += full + "\r\n";
  ASSERT_EQ(want.size(), 63993u);
  std::string kept = want;
  if (GetParam().shown) kept += GetParam().element + "\r\n";
  if (GetParam().end_shown) kept += "ende\r\n";
  EXPECT_EQ(text.size(), kept.size());
  EXPECT_EQ(text, kept);
}

INSTANTIATE_TEST_SUITE_P(Lengths, EditBoxTextRoom,
                         ::testing::Values(
                             // 63998 is below the room; then "ende" would reach 64004.
                             Tail{"12345", true, false},
                             // 63999 reaches the room; "ende" after it makes 63997.
                             Tail{"123456", false, true},
                             // An empty element fits; "ende" would make exactly 63999.
                             Tail{"", true, false},
                             Tail{std::string(255, 'y'), false, true}));

}  // namespace
}  // namespace zintar::ui::dialogs

// The element list holds 10000 texts in order; the 10001st is refused and leaves the list
// as it was.
#include "ui/lists/element_list.h"

#include <gtest/gtest.h>

#include <string>

namespace zintar::ui::lists {
namespace {

// The list is reached through free functions and outlives each test object, so it is emptied on
// both sides of a test.
class ElementList : public ::testing::Test {
 protected:
  void SetUp() override { clear_elements(); }
  void TearDown() override { clear_elements(); }
};

TEST_F(ElementList, HoldsTenThousandTextsAndRefusesMore) {
  EXPECT_EQ(last_element_index(), -1);
  // ASSERT stops at the first refused text, since the index checks below rely on a full list.
  for (int i = 0; i < kMaxElements; ++i) ASSERT_TRUE(add_element(Text(std::to_string(i)))) << i;
  EXPECT_EQ(last_element_index(), 9999);
  EXPECT_FALSE(add_element("zu viel"));
  EXPECT_EQ(element_count(), kMaxElements);
  EXPECT_EQ(element(0).str(), "0");
  EXPECT_EQ(element(9999).str(), "9999");
  clear_elements();
  EXPECT_EQ(last_element_index(), -1);
  EXPECT_TRUE(add_element("wieder"));
}

TEST_F(ElementList, ReplacesOnlyElementsThatExist) {
  EXPECT_FALSE(set_element(0, "x"));
  for (const char* t : {"a", "b", "c", "d", "e"}) add_element(t);
  // With five elements the last index is 4, so 5 is one past the end: replacing must not append.
  EXPECT_FALSE(set_element(5, "x"));
  EXPECT_FALSE(set_element(-1, "x"));
  EXPECT_TRUE(set_element(4, "E"));
  EXPECT_EQ(element(4).str(), "E");
  EXPECT_EQ(element_count(), 5);
}

}  // namespace
}  // namespace zintar::ui::lists

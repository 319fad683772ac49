// Array elements and area-variable reads.
#include <string>

#include "core/api.h"
#include "tests/functions/fixture.h"
#include "tests/support/runtime.h"

namespace zintar::test {
namespace {

class Arrays : public FunctionTest {
 protected:
  // Runs program lines that set the arrays and areas up, through the interpreter.
  void setup(const std::string& listing) {
    boxes_.boxes.clear();
    ASSERT_TRUE(run_in_process(listing)) << listing;
    EXPECT_TRUE(boxes_.boxes.empty()) << listing << " showed " << only_box_caption();
  }
  // Declares an area variable; with size >= 0 it gets a block of size + 1 bytes holding
  // `bytes` from offset 0, stored one byte at a time.
  void declare_area(const std::string& name, int size, const std::string& bytes = "") {
    std::string listing = "DECLARE " + name + "\n";
    if (size >= 0) {
      listing += "AREADIM " + name + "," + std::to_string(size) + "\n";
      for (size_t k = 0; k < bytes.size(); ++k)
        listing += "AREABYTE " + name + "," + std::to_string(k) + "=" +
                   std::to_string(static_cast<uint8_t>(bytes[k])) + "\n";
    }
    setup(listing);
  }
};

TEST_F(Arrays, ElementsAndTheOtherRegisters) {
  setup("DIM% 10\nDIM& 5\nDIM! 3\nDIM$ 2\n"
        "ARR% 10=-5\nARR& 1=70000\nARR! 2=2.75\nARR! 3=30000000000\nARR$ 2=\"zwei\"\n");
  const Expect table[] = {
      // The numeric arrays leave their bound as text in StringResult.
      {"@ARR%(10)", core::kInt, -5, -5, -5.0, "10"},
      {"@ARR%(0)", core::kInt, 0, 0, 0.0, "10"},
      {"@ARR&(1)", core::kLong, 4464, 70000, 70000.0, "5"},
      {"@ARR!(2)", core::kFloat, 2, 2, 2.75, "3"},
      {"@ARR!(3)", core::kFloat, 0, 0, 3e10, "3"},  // long truncation: 0 above 2^31 - 1
      // The string element: FloatResult is LongResult (the index's), IntResult the index.
      {"@ARR$(2)", core::kString, 2, 2, 2.0, "zwei"},
  };
  for (const Expect& e : table) check_registers(value(e.expr), e);
}

TEST_F(Arrays, IndexOutsideTheBoundReportsTheBound) {
  setup("DIM% 10\n");
  expect_error("@ARR%(11)", 207, "10");
  expect_error("@ARR%(-1)", 207, "10");
  // Never dimensioned: the bound is -1 and every index is outside.
  expect_error("@ARR&(0)", 207, "-1");
  expect_error("@ARR!(0)", 207, "-1");
  expect_error("@ARR$(0)", 207, "-1");
  core::error_registers().mode = -1;
  check_registers(value("@ARR%(11)"), {"", core::kInt, 0, 0, 0.0, "10"});
}

TEST_F(Arrays, AreaReads) {
  declare_area("A#", 10, std::string("\x34\x12\xFF\xFF\x00\x00\x01\x00", 8));
  declare_area("T#", 4, std::string("AB\0C\0", 5));
  const Expect table[] = {
      {"@AREAWORD(A#,0)", core::kLong, 4660, 4660, 4660.0},
      {"@AREAWORD(A#,2)", core::kLong, -1, -1, -1.0},
      {"@AREALONG(A#,4)", core::kLong, 0, 65536, 65536.0},
      {"@AREABYTE(A#,2)", core::kLong, 255, 255, 255.0},
      {"@AREABYTE(A#,10)", core::kLong, 0, 0, 0.0},
      {"@AREAWORD(A#,9)", core::kLong, 0, 0, 0.0},
      {"@AREALONG(A#,7)", core::kLong, 0, 0, 0.0},
      // The name is trimmed and upper-cased, and so is the text after its comma.
      {"@AREABYTE( a# , 1)", core::kLong, 18, 18, 18.0},
      {"@AREASTR$(T#,0)", core::kString, 0, 0, 0.0, "AB"},
      {"@AREASTR$(T#,3)", core::kString, 3, 3, 3.0, "C"},
      {"@AREASTR$(T#,2)", core::kString, 2, 2, 2.0, ""},
      // Two reads of the same variable in one argument list.
      {"@ADD(@AREABYTE(A#,0),@AREABYTE(A#,1))", core::kFloat, 70, 70, 70.0},
  };
  for (const Expect& e : table) check_registers(value(e.expr), e);
}

TEST_F(Arrays, AreaTextStopsAtTheEndOfTheBlock) {
  declare_area("F#", 3, "WXYZ");  // no zero byte: offsets 0..3 are all text
  EXPECT_EQ(value("@AREASTR$(F#,1)").s.str(), "XYZ");
  // The newest variable of a name is the one read.
  declare_area("F#", 1, "Q");
  EXPECT_EQ(value("@AREASTR$(F#,0)").s.str(), "Q");
}

TEST_F(Arrays, AreaErrors) {
  declare_area("A#", 10);
  declare_area("E#", -1);
  expect_error("@AREABYTE(A#,11)", 207);
  expect_error("@AREAWORD(A#,10)", 207);
  expect_error("@AREALONG(A#,8)", 207);
  expect_error("@AREASTR$(A#,11)", 207);
  expect_error("@AREABYTE(A,0)", 121);
  expect_error("@AREABYTE(B#,0)", 215, "B#");
  expect_error("@AREAWORD(E#,0)", 243);
  // The offset is unsigned: -1 is 65535.
  expect_error("@AREABYTE(A#,-1)", 207);
  // In error mode -1 a failed read goes on with 0 or the empty text.
  core::error_registers().mode = -1;
  check_registers(value("@AREALONG(A#,8)"), {"", core::kLong, 0, 0, 0.0});
  EXPECT_EQ(core::error_registers().last_number, 207);
  check_registers(value("@AREASTR$(E#,0)"), {"", core::kString, 0, 0, 0.0, ""});
  EXPECT_EQ(core::error_registers().last_number, 243);
}

}  // namespace
}  // namespace zintar::test

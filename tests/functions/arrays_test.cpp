// Array elements and area-variable reads.
#include <cstring>

#include "core/api.h"
#include "core/state.h"
#include "tests/functions/fixture.h"

namespace zintar::test {
namespace {

using core::g_core;

class Arrays : public FunctionTest {
 protected:
  template <typename T>
  static void dimension(core::Array<T>& a, int bound) {
    a.bound = bound;
    a.elements.assign(static_cast<size_t>(bound) + 1, T{});
  }
  // Declares an area variable; with size >= 0 it gets a block of size + 1 bytes holding
  // `bytes` from offset 0.
  static void declare_area(const char* name, int size, const std::string& bytes = "") {
    auto& t = g_core.areas;
    ++t.count;
    t.e[t.count].name.set(reinterpret_cast<const uint8_t*>(name), static_cast<int>(std::strlen(name)));
    t.e[t.count].value = core::AreaVar{};
    if (size < 0) return;
    uint16_t h = g_core.area_memory.allocate(static_cast<uint32_t>(size) + 1);
    std::memcpy(g_core.area_memory.data(h), bytes.data(), bytes.size());
    t.e[t.count].value = core::AreaVar{h, static_cast<uint16_t>(size)};
  }
};

TEST_F(Arrays, ElementsAndTheOtherRegisters) {
  dimension(g_core.int_array, 10);
  dimension(g_core.long_array, 5);
  dimension(g_core.float_array, 3);
  dimension(g_core.string_array, 2);
  g_core.int_array.elements[10] = -5;
  g_core.long_array.elements[1] = 70000;
  g_core.float_array.elements[2] = 2.75;
  g_core.float_array.elements[3] = 3e10;
  g_core.string_array.elements[2] = Text("zwei");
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
  dimension(g_core.int_array, 10);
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
